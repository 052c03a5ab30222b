// The tally of an endless stream of rows: it holds every sum exactly, and
// stops, instead of wrapping around, before one could leave 64 bits.
#include "checked_tally.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace mitoka;

constexpr std::int64_t Largest = 2147483647;
constexpr std::int64_t Smallest = -2147483648LL;

// The largest line there can be adds almost 2^62: two fit, the third would
// pass 2^63. The total of the two is exact, and so is every counter.
TEST(CheckedTally, TakesLinesUntilTheTotalCouldLeave64Bits)
{
    CheckedTally checked;
    const AmountLine largest{Largest, Largest};
    ASSERT_TRUE(checked.add(largest));
    ASSERT_TRUE(checked.add(largest));
    const Tally before = checked.tally();
    EXPECT_EQ(grandTotal(before), 2 * Largest * Largest);

    EXPECT_FALSE(checked.add(largest));
    EXPECT_TRUE(checked.full());
    EXPECT_EQ(checked.tally(), before);
    // Once full it takes nothing more, not even a line that would fit.
    EXPECT_FALSE(checked.add(AmountLine{1, 1}));
    EXPECT_EQ(checked.tally(), before);
}

// Negative amounts count by their magnitude: a counter can grow while the
// total stays small, and the counter must not wrap either.
TEST(CheckedTally, CountsNegativeAmountsByTheirMagnitude)
{
    CheckedTally checked;
    ASSERT_TRUE(checked.add(AmountLine{Largest, Largest}));
    ASSERT_TRUE(checked.add(AmountLine{Smallest, Largest}));
    EXPECT_EQ(grandTotal(checked.tally()), -Largest);
    EXPECT_FALSE(checked.add(AmountLine{Smallest, Largest}));
}

struct LimitCase {
    const char *name;
    std::uint64_t volumeUsed;
    AmountLine line;
    bool taken;
};

class CheckedTallyLimit : public testing::TestWithParam<LimitCase> {};

// Right at the limit: a line that reaches it exactly is taken, one yen more
// is not; lines that add nothing never fill the tally.
TEST_P(CheckedTallyLimit, TakesExactlyWhatFits)
{
    const LimitCase &c = GetParam();
    CheckedTally checked(c.volumeUsed);
    EXPECT_EQ(checked.add(c.line), c.taken);
    EXPECT_EQ(checked.full(), !c.taken);
    EXPECT_EQ(grandTotal(checked.tally()),
              c.taken && c.line.multiplier > 0 ? c.line.amount * c.line.multiplier : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckedTallyLimit,
    testing::Values(LimitCase{"ReachesTheLimit", CheckedTally::Limit - 1200, {1200, 1}, true},
                    LimitCase{"PassesItByOne", CheckedTally::Limit - 1199, {1200, 1}, false},
                    LimitCase{"NegativePassesIt", CheckedTally::Limit - 1199, {-1200, 1}, false},
                    LimitCase{"ProductPassesIt", CheckedTally::Limit - 2099, {700, 3}, false},
                    LimitCase{"ZeroTimesAddsNothing", CheckedTally::Limit, {700, 0}, true},
                    LimitCase{"NegativeTimesAddsNothing", CheckedTally::Limit, {700, -3}, true},
                    LimitCase{"ZeroAmount", CheckedTally::Limit, {0, 5}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Below the limit it is the plain tally: the same counters as addAmountLine.
TEST(CheckedTally, AddsAsThePlainTallyDoes)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::int64_t> amount(Smallest, Largest);
    std::uniform_int_distribution<std::int64_t> times(-2, 1000);
    CheckedTally checked;
    Tally plain;
    ResetTally(plain);
    for (int i = 0; i < 10000; ++i) {
        const AmountLine line{amount(random), times(random)};
        ASSERT_TRUE(checked.add(line));
        addAmountLine(plain, line);
    }
    EXPECT_EQ(checked.tally(), plain);
    EXPECT_FALSE(checked.full());
}

// Long runs of the usual lines, whose pieces below 10000 yen the tally
// keeps packed, sixteen bits a face, until it adds them to the counters:
// lines with every count at its largest (4444, 9999) and the largest packed
// multiplier fill those bits to the brim, and mixed runs cross from packed
// to plain lines and back. Whatever the run, the counters are addAmountLine's.
struct RunCase {
    const char *name;
    FaceSet faces;
    std::int64_t lowestAmount, highestAmount;
    std::int64_t fewestTimes, mostTimes;
    int lines;
};

class CheckedTallyRun : public testing::TestWithParam<RunCase> {};

TEST_P(CheckedTallyRun, AddsAsThePlainTallyDoes)
{
    const RunCase &c = GetParam();
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> amount(c.lowestAmount, c.highestAmount);
    std::uniform_int_distribution<std::int64_t> times(c.fewestTimes, c.mostTimes);
    CheckedTally checked(c.faces);
    Tally plain;
    plain.faces = c.faces;
    ResetTally(plain);
    for (int i = 0; i < c.lines; ++i) {
        const AmountLine line{amount(random), times(random)};
        ASSERT_TRUE(checked.add(line));
        addAmountLine(plain, line);
        if (i % 25000 == 24999) // the counters read between lines, too
            ASSERT_EQ(checked.tally(), plain) << "after line " << i;
    }
    EXPECT_EQ(checked.tally(), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CheckedTallyRun,
    testing::Values(RunCase{"EveryCountFour", DefaultFaces, 4444, 4444, 1, 1, 70000},
                    RunCase{"LargestCountsLargestPackedTimes", DefaultFaces, 9999, 9999, 255, 255,
                            3000},
                    RunCase{"PackedAndPlainTimes", DefaultFaces, 0, 99999, 200, 300, 20000},
                    RunCase{"UsualLines", DefaultFaces, 0, 60000, 1, 3, 100000},
                    RunCase{"NegativeAndPositive", DefaultFaces, -20000, 20000, -1, 5, 50000},
                    RunCase{"With2000", DefaultFaces | faceBit(TwoThousandNote), 0, 99999,
                            1, 3, 20000}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
