/*
 * Drives the calculation state that lives in namespace scope: CalculateRows fills the tally,
 * UpdateGrandTotal then derives the total from it, stores it and returns it as text. The total is
 * stale until that second call.
 */
#include "tally_state.h"
#include "vector_rows.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the state of a fresh run.
class TallyState : public testing::Test {
protected:
    void SetUp() override
    {
        // ResetTally leaves GrandTotal alone, so it is cleared separately.
        calculation::ResetTally();
        calculation::GrandTotal = 0;
    }
};

TEST_F(TallyState, CalculateJoinsTheSumsThenCountsEveryRowAfresh)
{
    // If this survived, the total would be 70000 too high. The rows give 500 + 2100 + 1200 = 3800.
    calculation::Tally.counters[0] = 7; // left from an earlier calculation
    mitoka::test::VectorRows rows({"山田", "300+200", "700*3", "1200"});
    calculation::CalculateRows(rows);

    EXPECT_EQ(rows.rows()[1], "500");
    EXPECT_EQ(calculation::UpdateGrandTotal(), "3800");
    EXPECT_EQ(calculation::GrandTotal, 3800);
    EXPECT_EQ(calculation::Tally.counters[0], 0); // no 10000 note
}

TEST_F(TallyState, ResetKeepsTheLastGrandTotal)
{
    mitoka::test::VectorRows rows({"10000"});
    calculation::CalculateRows(rows);
    calculation::UpdateGrandTotal();
    calculation::ResetTally();

    EXPECT_EQ(calculation::Tally, mitoka::Tally{});
    EXPECT_EQ(calculation::GrandTotal, 10000);
    EXPECT_EQ(calculation::UpdateGrandTotal(), "0");
}

TEST_F(TallyState, NegativeTotalIsWrittenWithItsSign)
{
    mitoka::test::VectorRows rows({"-1500", "500"});
    calculation::CalculateRows(rows);
    EXPECT_EQ(calculation::UpdateGrandTotal(), "-1000");
}

} // namespace
