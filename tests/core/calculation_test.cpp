// The tally: breakdown of amounts, the result column's row texts and the total.
#include "calculation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace mitoka;

// The counters of the default faces, in the order 10000, 5000, 1000, 500,
// 100, 50, 10, 5, 1.
using Counters = std::array<Count, 9>;

Counters defaultCounters(const Tally &tally)
{
    Counters counters{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (pays(DefaultFaces, i))
            counters[next++] = tally.counters[i];
    return counters;
}

constexpr std::size_t TwoThousand = 2; // the position of the 2000 note

struct BreakdownCase {
    const char *name;
    std::vector<std::int64_t> amounts;
    Counters counters;
};

class Breakdown : public testing::TestWithParam<BreakdownCase> {};

TEST_P(Breakdown, AddsEachAmountOnItsOwn)
{
    const BreakdownCase &c = GetParam();
    Tally tally;
    std::int64_t sum = 0;
    for (std::int64_t amount : c.amounts) {
        AddBreakdown(tally, amount);
        sum += amount;
    }
    EXPECT_EQ(defaultCounters(tally), c.counters);
    EXPECT_EQ(tally.counters[TwoThousand], 0); // the 2000 note pays only when asked for
    EXPECT_EQ(grandTotal(tally), sum);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, Breakdown,
    testing::Values(
        BreakdownCase{"None", {}, {}}, BreakdownCase{"One", {1}, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        BreakdownCase{"Mixed", {12345}, {1, 0, 2, 0, 3, 0, 4, 1, 0}},
        BreakdownCase{"AllButTenThousand", {9999}, {0, 1, 4, 1, 4, 1, 4, 1, 4}},
        // There is no 2000 counter: 2000 is two 1000 notes.
        BreakdownCase{"TwoThousand", {2000}, {0, 0, 2, 0, 0, 0, 0, 0, 0}},
        BreakdownCase{"FourThousand", {4000}, {0, 0, 4, 0, 0, 0, 0, 0, 0}},
        // Each amount is broken down on its own, not their sum.
        BreakdownCase{"EachOnItsOwn", {300, 800}, {0, 0, 0, 1, 6, 0, 0, 0, 0}},
        BreakdownCase{"SumAtOnce", {1100}, {0, 0, 1, 0, 1, 0, 0, 0, 0}},
        BreakdownCase{"Negative", {-1200}, {0, 0, -1, 0, -2, 0, 0, 0, 0}},
        BreakdownCase{"NotNetted", {1000, -500}, {0, 0, 1, -1, 0, 0, 0, 0, 0}},
        BreakdownCase{"Largest", {2147483647}, {214748, 0, 3, 1, 1, 0, 4, 1, 2}},
        BreakdownCase{"Smallest", {-2147483648LL}, {-214748, 0, -3, -1, -1, 0, -4, -1, -3}},
        BreakdownCase{
            "SampleText", {1200, 350, 300, 800, 700, 700, 700}, {0, 0, 1, 4, 17, 1, 0, 0, 0}}),
    [](const testing::TestParamInfo<BreakdownCase> &info) { return info.param.name; });

TEST(Breakdown, TimesEqualsRepeatedCalls)
{
    for (std::int64_t amount : {0LL, 1LL, 9999LL, 700LL, -1234LL, 2147483647LL}) {
        Tally once;
        AddBreakdown(once, amount, 7);
        Tally repeated;
        for (int i = 0; i < 7; ++i)
            AddBreakdown(repeated, amount);
        EXPECT_EQ(once, repeated) << amount;
    }
}

// The breakdown of one amount, for amounts spread over the whole 32-bit
// range: its pieces pay the amount exactly, take each denomination below
// 10000 no more often than the greedy rule allows, and a negative amount
// gives the negated pieces of its absolute value.
TEST(Breakdown, PiecesOfOneAmountPayItExactly)
{
    // Each denomination's most pieces in one breakdown: 5000, 500, 50 and 5
    // at most once, 1000, 100, 10 and 1 at most four times, 2000 never.
    constexpr Pieces MostPieces = {0, 1, 0, 4, 1, 4, 1, 4, 1, 4};
    std::mt19937 random(13);
    std::uniform_int_distribution<std::int64_t> amounts(-2147483648LL, 2147483647LL);
    for (int i = 0; i < 10000; ++i) {
        // Every other amount is small, where every denomination takes part.
        const std::int64_t amount = amounts(random) % (i % 2 == 0 ? 100000 : 2147483648LL);
        const Pieces pieces = breakdownOf(amount);
        Count paid = 0;
        for (std::size_t d = 0; d < pieces.size(); ++d) {
            paid += pieces[d] * Denominations[d].face;
            if (d > 0) {
                EXPECT_LE(std::abs(pieces[d]), MostPieces[d]) << amount;
            }
            EXPECT_TRUE(pieces[d] == 0 || (pieces[d] < 0) == (amount < 0)) << amount;
        }
        EXPECT_EQ(paid, amount);
        Pieces negated = breakdownOf(-amount);
        for (Count &count : negated)
            count = -count;
        EXPECT_EQ(pieces, negated) << amount;

        Tally tally;
        AddBreakdown(tally, amount, 3);
        for (std::size_t d = 0; d < pieces.size(); ++d)
            EXPECT_EQ(tally.counters[d], 3 * pieces[d]) << amount;
    }
}

TEST(Breakdown, NeverWrapsAround)
{
    // 2147483647 added 268435455 times: far past the 32-bit range.
    Tally tally;
    AddBreakdown(tally, 2147483647, 268435455);
    EXPECT_EQ(tally.counters[0], Count{214748} * 268435455);
    EXPECT_EQ(grandTotal(tally), Count{2147483647} * 268435455);
}

TEST(Breakdown, ResetClearsEveryCounter)
{
    Tally tally;
    AddBreakdown(tally, 9999, 3);
    ResetTally(tally);
    EXPECT_EQ(tally, Tally{});
}

struct RowTextCase {
    Count count;
    Count faceMultiplier;
    std::string zeroSuffix;
    std::string text;
};

class RowTexts : public testing::TestWithParam<RowTextCase> {};

TEST_P(RowTexts, ShowCountTimesFaceValue)
{
    const RowTextCase &c = GetParam();
    EXPECT_EQ(rowText(c.count, c.faceMultiplier, c.zeroSuffix), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowTexts,
    testing::Values(RowTextCase{3, 1, "0000", "30000"}, RowTextCase{1, 5, "000", "5000"},
                    RowTextCase{2, 5, "000", "10000"}, RowTextCase{4, 1, "000", "4000"},
                    RowTextCase{7, 1, "00", "700"}, RowTextCase{3, 5, "", "15"},
                    RowTextCase{4, 1, "", "4"}, RowTextCase{-1, 1, "000", "-1000"},
                    // A count of zero shows the suffix alone.
                    RowTextCase{0, 1, "0000", "0000"}, RowTextCase{0, 5, "", ""},
                    RowTextCase{0, 1, "00", "00"},
                    // Past the 32-bit range the product is still exact.
                    RowTextCase{429496730, 5, "000", "2147483650000"},
                    // The suffix keeps its first 10 bytes.
                    RowTextCase{1, 1, "000000000000", "10000000000"}));

TEST(ResultColumn, StartupRowsMatchAZeroTally)
{
    const ResultColumn startup = startupResultColumn();
    ResultColumn zero = resultColumn(Tally{});
    EXPECT_EQ(zero[TotalRow], "0");
    zero[TotalRow] = "";
    EXPECT_EQ(zero, startup);
}

TEST(ResultColumn, SampleTextGives4750)
{
    Tally tally;
    for (std::int64_t amount : {1200, 350, 300, 800})
        AddBreakdown(tally, amount);
    AddBreakdown(tally, 700, 3);
    const ResultColumn expected = {"",     "0000", "000", "000", "1000", "2000",
                                   "1700", "50",   "0",   "",    "",     "4750"};
    EXPECT_EQ(resultColumn(tally), expected);
}

TEST(ResultColumn, SmallestAmountShowsFullNegativeTotal)
{
    Tally tally;
    AddBreakdown(tally, -2147483648LL);
    const ResultColumn column = resultColumn(tally);
    EXPECT_EQ(column[1], "-2147480000");
    EXPECT_EQ(column[10], "-3");
    EXPECT_EQ(column[TotalRow], "-2147483648");
}

TEST(ResultColumn, CopyTextJoinsRowsWithCrLf)
{
    EXPECT_EQ(columnText(startupResultColumn()),
              "\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n");
    EXPECT_EQ(columnText(startupResultColumn()).size(), 41u);

    Tally tally;
    AddBreakdown(tally, 1200);
    EXPECT_EQ(columnText(resultColumn(tally)),
              "\r\n0000\r\n000\r\n000\r\n1000\r\n00\r\n200\r\n0\r\n0\r\n\r\n\r\n1200");
}

} // namespace
