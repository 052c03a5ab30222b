#include "doubtful_list.h"
#include "tally_state.h"
#include "vector_rows.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the state of a fresh run.
class TallyState : public testing::Test {
protected:
    void SetUp() override
    {
        mitoka::tally::ResetTally();
        mitoka::tally::GrandTotal = 0;
    }
};

TEST_F(TallyState, CalculateJoinsTheSumsThenCountsEveryRowAfresh)
{
    mitoka::tally::Tally.counters[0] = 7; // left from an earlier calculation
    mitoka::test::VectorRows rows({"山田", "300+200", "700*3", "1200"});
    mitoka::tally::CalculateRows(rows);

    EXPECT_EQ(rows.rows()[1], "500");
    EXPECT_EQ(mitoka::tally::UpdateGrandTotal(), "3800");
    EXPECT_EQ(mitoka::tally::GrandTotal, 3800);
    EXPECT_EQ(mitoka::tally::Tally.counters[0], 0); // no 10000 note
}

// The doubtful rows are those of the memo as the clerk wrote it, before the
// join rewrote "1000+2000+3000"; the next calculation finds them afresh.
TEST_F(TallyState, CalculateKeepsTheDoubtfulRowsAsTheyWereBeforeTheJoin)
{
    mitoka::test::VectorRows rows({"1000+2000+3000", "1200", "1,200"});
    mitoka::tally::CalculateRows(rows);
    EXPECT_EQ(rows.rows()[0], "3000");
    const std::vector<mitoka::DoubtfulRow> expected = {
        {0, "1000+2000+3000", mitoka::Doubt::DroppedTerm},
        {2, "1,200", mitoka::Doubt::NotAnAmount}};
    EXPECT_EQ(mitoka::tally::Doubtful.first, expected);
    EXPECT_EQ(mitoka::tally::Doubtful.count, 2u);

    mitoka::test::VectorRows counted({"1200"});
    mitoka::tally::CalculateRows(counted);
    EXPECT_TRUE(mitoka::tally::Doubtful.first.empty());
    EXPECT_EQ(mitoka::tally::Doubtful.count, 0u);

    // Clear forgets them with the memo.
    mitoka::tally::CalculateRows(rows);
    mitoka::tally::ResetTally();
    EXPECT_TRUE(mitoka::tally::Doubtful.first.empty());
    EXPECT_EQ(mitoka::tally::Doubtful.count, 0u);
}

// A long list keeps only the first rows it lists, and counts them all.
TEST_F(TallyState, CalculateListsAtMostTheRowsAWindowShows)
{
    std::vector<std::string> notes(mitoka::frontend::ListedDoubtfulRows + 5, "1,200");
    mitoka::test::VectorRows rows(notes);
    mitoka::tally::CalculateRows(rows);
    EXPECT_EQ(mitoka::tally::Doubtful.first.size(), mitoka::frontend::ListedDoubtfulRows);
    EXPECT_EQ(mitoka::tally::Doubtful.count, notes.size());
}

TEST_F(TallyState, ResetKeepsTheLastGrandTotal)
{
    mitoka::test::VectorRows rows({"10000"});
    mitoka::tally::CalculateRows(rows);
    mitoka::tally::UpdateGrandTotal();
    mitoka::tally::ResetTally();

    EXPECT_EQ(mitoka::tally::Tally, mitoka::Tally{});
    EXPECT_EQ(mitoka::tally::GrandTotal, 10000);
    EXPECT_EQ(mitoka::tally::UpdateGrandTotal(), "0");
}

TEST_F(TallyState, NegativeTotalIsWrittenWithItsSign)
{
    mitoka::test::VectorRows rows({"-1500", "500"});
    mitoka::tally::CalculateRows(rows);
    EXPECT_EQ(mitoka::tally::UpdateGrandTotal(), "-1000");
}

} // namespace
