// The window commands over a small fake toolkit: an entry memo of rows in a
// vector, a result column of twelve rows, and a log of what the commands
// asked of the toolkit, in order.
#include "tally_state.h"
#include "vector_rows.h"
#include "window_commands.h"
#include "window_reports.h"

#include <sheet_writer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mitoka::ResultColumn;

// The result column as the design gives it at start-up and after 計算 of
// the single amount 1200.
const ResultColumn Startup = {"", "0000", "000", "000", "000", "00", "00", "0", "0", "", "", ""};
const ResultColumn After1200 = {"",    "0000", "000", "000", "1000", "00",
                                "200", "0",    "0",   "",    "",     "1200"};

class FakeWindow : public mitoka::frontend::WindowCommands {
public:
    mitoka::test::VectorRows entry{{}};
    ResultColumn result = Startup;
    std::vector<std::string> log;
    // The column each outermost edit said was coming.
    std::vector<ResultColumn> coming;
    // What was announced, in order, with the log's length when it was.
    std::vector<std::string> announced;
    std::vector<std::size_t> announcedAt;

    void setEntry(std::vector<std::string> rows)
    {
        entry = mitoka::test::VectorRows(std::move(rows));
    }

private:
    void editEntryRows(const std::function<void(mitoka::RowList &)> &pass) override
    {
        log.push_back("edit entry");
        pass(entry);
    }
    void readEntryRows(const std::function<void(const mitoka::RowList &)> &read) override
    {
        log.push_back("read entry");
        read(entry);
    }
    void clearEntry() override
    {
        log.push_back("clear entry");
        entry = mitoka::test::VectorRows({});
    }
    void focusEntry() override { log.push_back("focus entry"); }
    void beginResultEdit(const ResultColumn *column) override
    {
        EXPECT_FALSE(m_open) << "an edit begun inside another";
        m_open = true;
        log.push_back(column ? "begin with coming" : "begin");
        if (column)
            coming.push_back(*column);
    }
    void writeResultRow(std::size_t row, std::string_view text) override
    {
        EXPECT_TRUE(m_open) << "row " << row << " written outside an edit";
        ASSERT_LT(row, result.size());
        result[row] = text;
        log.push_back("write " + std::to_string(row));
    }
    void endResultEdit() override
    {
        EXPECT_TRUE(m_open);
        m_open = false;
        log.push_back("end");
    }
    void calculated() override { log.push_back("calculated"); }
    void facesChanged() override { log.push_back("faces changed"); }
    void announce(std::string_view utf8) override
    {
        EXPECT_FALSE(m_open) << "announced inside an edit";
        announced.emplace_back(utf8);
        announcedAt.push_back(log.size());
    }

    bool m_open = false;
};

// The log with the row writes folded into one "write ..." entry each run.
std::vector<std::string> folded(const std::vector<std::string> &log)
{
    std::vector<std::string> out;
    for (const std::string &entry : log) {
        const bool write = entry.starts_with("write ");
        if (write && !out.empty() && out.back() == "write ...")
            continue;
        out.push_back(write ? "write ..." : entry);
    }
    return out;
}

class WindowCommands : public testing::Test {
protected:
    void SetUp() override
    {
        mitoka::tally::ResetTally();
        mitoka::tally::Faces = mitoka::DefaultFaces;
    }
    void TearDown() override { mitoka::tally::Faces = mitoka::DefaultFaces; }

    FakeWindow window;
};

TEST_F(WindowCommands, CalculateJoinsCountsAndWritesTheColumnAsOneEditThenFocusesTheMemo)
{
    window.setEntry({"山田", "700+500", "メモ"});
    window.Calculate();

    EXPECT_EQ(window.entry.rows()[1], "1200");
    EXPECT_EQ(window.result, After1200);
    const std::vector<std::string> expected = {"edit entry", "begin with coming", "write ...",
                                               "end",        "calculated",        "focus entry"};
    EXPECT_EQ(folded(window.log), expected);
    // The column said to be coming is the one written.
    ASSERT_EQ(window.coming.size(), 1u);
    EXPECT_EQ(window.coming[0], After1200);
}

TEST_F(WindowCommands, CalculateRewritesEveryShownRowAfresh)
{
    window.setEntry({"10000", "5"});
    window.Calculate();
    window.setEntry({"1200"});
    window.Calculate();
    EXPECT_EQ(window.result, After1200);
    EXPECT_EQ(mitoka::tally::GrandTotal, 1200);
}

TEST_F(WindowCommands, ClearAllEmptiesTheMemoAndPutsTheColumnBackToStartUp)
{
    window.setEntry({"1200"});
    window.Calculate();
    window.log.clear();
    window.coming.clear();

    window.ClearAll();
    EXPECT_EQ(window.entry.count(), 0u);
    EXPECT_EQ(window.result, Startup);
    EXPECT_EQ(mitoka::tally::Tally, mitoka::Tally{});
    const std::vector<std::string> expected = {"clear entry", "begin with coming", "write ...",
                                               "end"};
    EXPECT_EQ(folded(window.log), expected);
    ASSERT_EQ(window.coming.size(), 1u);
    EXPECT_EQ(window.coming[0], Startup);
    // The design's rows 0 and 3 are never written.
    for (const std::string &entry : window.log)
        EXPECT_TRUE(entry != "write 0" && entry != "write 3") << entry;

    // Twice is the same as once.
    window.ClearAll();
    EXPECT_EQ(window.result, Startup);
}

TEST_F(WindowCommands, JoinSumsRewritesTheMemoOnlyAndCountsNothing)
{
    window.setEntry({"300+200", "1200"});
    window.JoinSums();
    EXPECT_EQ(window.entry.rows(), (std::vector<std::string>{"500", "1200"}));
    EXPECT_EQ(window.entry.replaced, std::vector<std::size_t>{0});
    EXPECT_EQ(window.log, std::vector<std::string>{"edit entry"});
    EXPECT_EQ(window.result, Startup);
    EXPECT_EQ(mitoka::tally::Tally, mitoka::Tally{});
}

TEST_F(WindowCommands, AShowOnItsOwnIsAnEditOfItsOwn)
{
    window.ShowRow(4, 1, 3, "000");
    EXPECT_EQ(window.result[4], "3000");
    EXPECT_EQ(window.log, (std::vector<std::string>{"begin", "write 4", "end"}));
}

// The 2000 row: written while the note pays, back to its start-up text the
// moment it stops, and left alone by every other face's switch.
TEST_F(WindowCommands, TheFaceSwitchRestoresThe2000RowWhenTheNoteStopsPaying)
{
    const std::size_t note2000 = mitoka::TwoThousandNote;
    const std::size_t row2000 = mitoka::resultRowOf(note2000);
    window.SetFaceInUse(note2000, true);
    EXPECT_EQ(window.log, std::vector<std::string>{"faces changed"});
    window.setEntry({"2000"});
    window.Calculate();
    EXPECT_EQ(window.result[row2000], "2000");

    window.log.clear();
    window.SetFaceInUse(*mitoka::denominationIndex(10000), false);
    EXPECT_EQ(window.log, std::vector<std::string>{"faces changed"});
    EXPECT_EQ(window.result[row2000], "2000");

    window.SetFaceInUse(note2000, false);
    EXPECT_EQ(window.result[row2000], Startup[row2000]);
    EXPECT_EQ(window.log.back(), "end");

    window.Calculate();
    EXPECT_EQ(window.result[row2000], Startup[row2000]);
    EXPECT_EQ(window.result[mitoka::resultRowOf(*mitoka::denominationIndex(1000))], "2000");
}

TEST_F(WindowCommands, TheSmallestFaceCannotBeSwitchedOff)
{
    window.SetFaceInUse(mitoka::SmallestFace, false);
    EXPECT_TRUE(mitoka::pays(mitoka::tally::Faces, mitoka::SmallestFace));
    EXPECT_EQ(mitoka::tally::Faces, mitoka::DefaultFaces);
}

// After each of the four commands, one sentence of the total the tally now
// holds and of the rows 計算 did not count, said after all the command did
// (the focus included).
TEST_F(WindowCommands, EachCommandAnnouncesTheTotalOnceAfterItsWork)
{
    window.setEntry({"山田", "700*3", "300+200", "1,200", "1200円"});
    window.Calculate();
    // 2100 + 500; "1,200" and "1200円" are not counted.
    EXPECT_EQ(window.announced, std::vector<std::string>{"合計 2,600円、数えていない行 2 行"});
    EXPECT_EQ(window.announcedAt.back(), window.log.size());
    EXPECT_EQ(window.log.back(), "focus entry");

    // The join changes the memo only: the same sentence again.
    window.setEntry({"9000+1000"});
    window.JoinSums();
    ASSERT_EQ(window.announced.size(), 2u);
    EXPECT_EQ(window.announced[1], window.announced[0]);

    // A face switched off counts nothing new until 計算; said all the same.
    window.SetFaceInUse(*mitoka::denominationIndex(10000), false);
    ASSERT_EQ(window.announced.size(), 3u);
    EXPECT_EQ(window.announced[2], window.announced[0]);
    window.SetFaceInUse(mitoka::TwoThousandNote, true);
    window.SetFaceInUse(mitoka::TwoThousandNote, false); // restores a row
    ASSERT_EQ(window.announced.size(), 5u);
    EXPECT_EQ(window.announcedAt.back(), window.log.size());
    EXPECT_EQ(window.log.back(), "end");

    // 消去 says 0 with nothing uncounted, though GrandTotal keeps the last.
    window.Clear();
    ASSERT_EQ(window.announced.size(), 6u);
    EXPECT_EQ(window.announced[5], "合計 0円");
    EXPECT_EQ(mitoka::tally::GrandTotal, 2600);
    EXPECT_EQ(window.log.back(), "focus entry");
    EXPECT_EQ(window.announcedAt.back(), window.log.size());
    EXPECT_EQ(window.entry.count(), 0u);
    EXPECT_EQ(window.result, Startup);

    // ClearAll on its own (終了) and the row writes say nothing.
    window.ClearAll();
    window.ShowTally();
    window.ShowGrandTotal();
    EXPECT_EQ(window.announced.size(), 6u);

    // Large totals grouped; a 計算 with nothing doubtful says no count.
    window.setEntry({"10000*1234"});
    window.SetFaceInUse(*mitoka::denominationIndex(10000), true);
    window.Calculate();
    EXPECT_EQ(window.announced.back(), "合計 12,340,000円");
}

TEST_F(WindowCommands, TheReportsCalculateFirst)
{
    window.setEntry({"山田", "300+200"});
    const std::string table = window.CalculatedEnvelopeTable();
    EXPECT_EQ(window.entry.rows()[1], "500");
    EXPECT_NE(table.find("\r\n2\t500\t500\t1\t"), std::string::npos) << table;
    EXPECT_EQ(window.result[mitoka::TotalRow], "500");
    EXPECT_EQ(window.log.back(), "read entry");

    window.setEntry({"300+200+400", "1,200"});
    const std::string page = window.CalculatedSheetPage();
    EXPECT_EQ(window.entry.rows()[0], "500"); // the join takes two terms
    EXPECT_EQ(mitoka::tally::Doubtful.count, 2u);
    EXPECT_NE(page.find("<html"), std::string::npos);
}

TEST_F(WindowCommands, ASheetTooLongThrowsAfterTheCalculation)
{
    window.setEntry(std::vector<std::string>(mitoka::reports::SheetRowLimit + 1, "1"));
    EXPECT_THROW(window.CalculatedSheetPage(), mitoka::frontend::SheetTooLong);
    EXPECT_EQ(window.result[mitoka::TotalRow], std::to_string(mitoka::reports::SheetRowLimit + 1));
}

} // namespace
