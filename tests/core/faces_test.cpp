// The breakdown from other sets of faces: the 2000 note paid out, faces left
// out. Every breakdown must be the fewest pieces that pay the amount.
#include "calculation.h"
#include "fewest_pieces.h"
#include "vector_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace mitoka;

constexpr FaceSet facesOf(std::initializer_list<std::int32_t> values)
{
    FaceSet faces = 0;
    for (const std::int32_t value : values)
        faces |= faceBit(*denominationIndex(value));
    return payableFaces(faces);
}

constexpr FaceSet With2000 = DefaultFaces | facesOf({2000});

constexpr FaceSet without(FaceSet faces, std::initializer_list<std::int32_t> values)
{
    return static_cast<FaceSet>(faces & ~facesOf(values)) | faceBit(SmallestFace);
}

// Every set a clerk can choose: any of the faces but the 1-yen coin left
// out or in.
std::vector<FaceSet> everyFaceSet()
{
    std::vector<FaceSet> sets;
    for (FaceSet faces = 0; faces <= AllFaces; ++faces)
        if (pays(faces, SmallestFace))
            sets.push_back(faces);
    return sets;
}

Count pieceCount(const Pieces &pieces)
{
    Count count = 0;
    for (const Count c : pieces)
        count += c < 0 ? -c : c;
    return count;
}

Count valueOf(const Pieces &pieces)
{
    Count value = 0;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        value += pieces[i] * Denominations[i].face;
    return value;
}

bool onlyFrom(const Pieces &pieces, FaceSet faces)
{
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (pieces[i] != 0 && !pays(faces, i))
            return false;
    return true;
}

// The fewest pieces for every amount up to `limit`, counted the plain way:
// one more piece than the fewest for the amount less one face.
std::vector<std::uint32_t> plainFewestCounts(FaceSet faces, std::size_t limit)
{
    std::vector<std::uint32_t> fewest(limit + 1, 0);
    for (std::size_t amount = 1; amount <= limit; ++amount) {
        std::uint32_t best = UINT32_MAX;
        for (std::size_t i = 0; i < DenominationCount; ++i) {
            const auto face = static_cast<std::size_t>(Denominations[i].face);
            if (pays(faces, i) && face <= amount)
                best = std::min(best, fewest[amount - face] + 1);
        }
        fewest[amount] = best;
    }
    return fewest;
}

// The fewest pieces for one amount of any size, by a search over how many of
// each face to take, largest first, that drops every branch which cannot
// beat the best found so far.
struct Search {
    std::vector<std::int64_t> faces; // largest first
    std::int64_t best = INT64_MAX;

    void run(std::size_t k, std::int64_t rest, std::int64_t pieces)
    {
        const std::int64_t face = faces[k];
        if (k + 1 == faces.size()) { // the 1-yen coin
            best = std::min(best, pieces + rest);
            return;
        }
        const std::int64_t next = faces[k + 1];
        for (std::int64_t taken = rest / face; taken >= 0; --taken) {
            const std::int64_t left = rest - taken * face;
            // Fewer of this face only ever raise the least that can follow.
            if (pieces + taken + (left + next - 1) / next >= best)
                break;
            run(k + 1, left, pieces + taken);
        }
    }
};

std::int64_t searchedFewest(FaceSet faces, std::int64_t amount)
{
    Search search;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (pays(faces, i))
            search.faces.push_back(Denominations[i].face);
    search.run(0, amount, 0);
    return search.best;
}

// Largest face first, one division after another: the rule the default
// faces keep.
Pieces greedy(std::int64_t amount)
{
    Pieces pieces{};
    for (std::size_t i = 0; i < DenominationCount; ++i) {
        if (!pays(DefaultFaces, i))
            continue;
        pieces[i] = amount / Denominations[i].face;
        amount %= Denominations[i].face;
    }
    return pieces;
}

TEST(Faces, EveryBreakdownUpTo100000IsTheFewestPieces)
{
    constexpr std::size_t Limit = 100000;
    for (const FaceSet faces : everyFaceSet()) {
        const std::vector<std::uint32_t> fewest = plainFewestCounts(faces, Limit);
        for (std::size_t amount = 0; amount <= Limit; ++amount) {
            const auto value = static_cast<std::int64_t>(amount);
            const Pieces pieces = breakdownOf(value, faces);
            if (valueOf(pieces) != value || !onlyFrom(pieces, faces) ||
                pieceCount(pieces) != fewest[amount]) {
                FAIL() << "faces " << faces << ", amount " << amount << ": " << pieceCount(pieces)
                       << " pieces, the fewest are " << fewest[amount];
            }
        }
    }
}

TEST(Faces, LargeAmountsTakeTheFewestPiecesAndNegativesMirrorThem)
{
    const std::vector<FaceSet> sets = everyFaceSet();
    std::mt19937_64 random(19);
    std::uniform_int_distribution<std::size_t> anySet(0, sets.size() - 1);
    std::uniform_int_distribution<std::int64_t> anyAmount(-2147483648LL, 2147483647LL);
    for (int i = 0; i < 3000; ++i) {
        const FaceSet faces = sets[anySet(random)];
        // Every third amount lies past the 32-bit range, as a product does.
        const std::int64_t amount = anyAmount(random) * (i % 3 == 0 ? 268435 : 1);
        const Pieces pieces = breakdownOf(amount, faces);
        ASSERT_EQ(valueOf(pieces), amount) << faces;
        ASSERT_TRUE(onlyFrom(pieces, faces)) << faces << " " << amount;
        const std::int64_t magnitude = amount < 0 ? -amount : amount;
        ASSERT_EQ(pieceCount(pieces), searchedFewest(faces, magnitude)) << faces << " " << amount;

        Pieces mirrored = breakdownOf(-amount, faces);
        for (Count &count : mirrored)
            count = -count;
        ASSERT_EQ(pieces, mirrored) << faces << " " << amount;

        Tally tally;
        tally.faces = faces;
        AddBreakdown(tally, amount, 3);
        for (std::size_t d = 0; d < DenominationCount; ++d)
            ASSERT_EQ(tally.counters[d], 3 * pieces[d]) << faces << " " << amount;
        ASSERT_EQ(grandTotal(tally), 3 * amount);
    }
}

// The default faces keep taking the largest first, and the general search
// picks the same breakdown where that is among the fewest.
TEST(Faces, DefaultFacesTakeTheLargestFirst)
{
    const FewestPieces general(DefaultFaces);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> anyAmount(-2147483648LL, 2147483647LL);
    for (std::int64_t i = 0; i < 200000; ++i) {
        const std::int64_t amount = i < 100000 ? i : anyAmount(random);
        const Pieces pieces = breakdownOf(amount);
        ASSERT_EQ(pieces, greedy(amount)) << amount;
        const std::int64_t magnitude = amount < 0 ? -amount : amount;
        const auto counts = general.piecesOf(static_cast<std::uint64_t>(magnitude));
        for (std::size_t d = 0; d < DenominationCount; ++d)
            ASSERT_EQ(amount < 0 ? -pieces[d] : pieces[d], static_cast<Count>(counts[d])) << amount;
    }
}

struct FacesCase {
    const char *name;
    FaceSet faces;
    std::int64_t amount;
    std::vector<std::pair<std::int32_t, Count>> pieces; // face, count
};

class FacesBreakdown : public testing::TestWithParam<FacesCase> {};

TEST_P(FacesBreakdown, PaysWithTheFacesInUse)
{
    const FacesCase &c = GetParam();
    Pieces expected{};
    for (const auto &[face, count] : c.pieces)
        expected[*denominationIndex(face)] = count;
    EXPECT_EQ(breakdownOf(c.amount, c.faces), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FacesBreakdown,
    testing::Values(
        FacesCase{"SevenThousandWith2000", With2000, 7000, {{5000, 1}, {2000, 1}}},
        FacesCase{"SixThousandWith2000", With2000, 6000, {{5000, 1}, {1000, 1}}},
        FacesCase{"FourThousandWith2000", With2000, 4000, {{2000, 2}}},
        FacesCase{"NineThousandWith2000", With2000, 9000, {{5000, 1}, {2000, 2}}},
        FacesCase{"Without10000", without(DefaultFaces, {10000}), 35000, {{5000, 7}}},
        // Largest first would take one 5000 note and ten 100 coins.
        FacesCase{"GreedyWouldTakeEleven", without(With2000, {1000, 500}), 6000, {{2000, 3}}},
        FacesCase{"NegativeWith2000", With2000, -7003, {{5000, -1}, {2000, -1}, {1, -3}}},
        FacesCase{"OnlyOneYen", faceBit(SmallestFace), 1234, {{1, 1234}}}),
    [](const testing::TestParamInfo<FacesCase> &info) { return info.param.name; });

TEST(Faces, ResultColumnShowsTheFacesInUse)
{
    Tally tally;
    tally.faces = without(With2000, {10000});
    AddBreakdown(tally, 27000);
    const ResultColumn column = resultColumn(tally);
    // 10000 is left out: its row keeps its start-up text.
    EXPECT_EQ(column[resultRowOf(*denominationIndex(10000))], "0000");
    EXPECT_EQ(column[resultRowOf(*denominationIndex(5000))], "25000");
    EXPECT_EQ(column[resultRowOf(TwoThousandNote)], "2000");
    EXPECT_EQ(column[TotalRow], "27000");

    // A 2000 row of no pieces shows its zero suffix, as every other row does.
    Tally none;
    none.faces = With2000;
    EXPECT_EQ(resultColumn(none)[resultRowOf(TwoThousandNote)], "000");
}

TEST(Faces, CalculatePaysFromTheFacesAsked)
{
    test::VectorRows rows({"7000", "3000+4000", "note"});
    const Tally tally = calculate(rows, With2000);
    EXPECT_EQ(tally.faces, With2000);
    EXPECT_EQ(tally.counters[*denominationIndex(5000)], 2);
    EXPECT_EQ(tally.counters[TwoThousandNote], 2);
    EXPECT_EQ(grandTotal(tally), 14000);
}

} // namespace
