#include "tally_state.h"
#include "vector_rows.h"
#include "window_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "山田" and "合計" in code page 932, as the memo holds them.
const std::string Yamada = "\x8E\x52\x93\x63";
const std::string Total = "\x8D\x87\x8C\x76";

class WindowReports : public testing::Test {
protected:
    void TearDown() override { mitoka::tally::Faces = mitoka::DefaultFaces; }

    mitoka::Tally calculate(mitoka::test::VectorRows &rows)
    {
        mitoka::tally::CalculateRows(rows);
        return mitoka::tally::Tally;
    }
};

// Piece columns are for one envelope, while the last line multiplies by times. For the 500 column
// that is 1 + 1*3 - 1 = 3, for the 100 column 2*3 = 6, and the amount is 500 + 2100 - 500 = 2100.
// A text that starts with a minus gets an apostrophe in front; its amount does not.
TEST_F(WindowReports, EnvelopeTableIsTabSeparatedInTheMemosBytes)
{
    mitoka::test::VectorRows rows({Yamada, "300+200", "700*3", "-500", "note"});
    const mitoka::Tally tally = calculate(rows);
    EXPECT_EQ(mitoka::frontend::envelopeTableCp932(rows, tally),
              "row\ttext\tamount\ttimes\t10000\t5000\t1000\t500\t100\t50\t10\t5\t1\r\n"
              "2\t500\t500\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\r\n"
              "3\t700*3\t700\t3\t0\t0\t0\t1\t2\t0\t0\t0\t0\r\n"
              "4\t'-500\t-500\t1\t0\t0\t0\t-1\t0\t0\t0\t0\t0\r\n"
              "\t" +
                  Total + "\t2100\t5\t0\t0\t0\t3\t6\t0\t0\t0\t0\r\n");
}

TEST_F(WindowReports, EnvelopeTableFollowsTheFacesInUse)
{
    mitoka::tally::Faces = mitoka::DefaultFaces | mitoka::faceBit(mitoka::TwoThousandNote);
    mitoka::test::VectorRows rows({"7000"});
    const std::string table = mitoka::frontend::envelopeTableCp932(rows, calculate(rows));
    EXPECT_NE(table.find("\t2000\t"), std::string::npos) << table;
    EXPECT_NE(table.find("1\t7000\t7000\t1\t0\t1\t1\t0"), std::string::npos) << table;
}

TEST_F(WindowReports, SheetIsAUtf8PageOfTheCountedRows)
{
    mitoka::test::VectorRows rows({Yamada, "1200", "700*3"});
    const std::string page =
        mitoka::frontend::sheetPage(rows, calculate(rows), mitoka::tally::Doubtful);
    EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos);
    EXPECT_NE(page.find("合計"), std::string::npos);
    EXPECT_NE(page.find("700*3"), std::string::npos);
    EXPECT_NE(page.find("3,300"), std::string::npos);
    EXPECT_EQ(page.find(Yamada), std::string::npos); // a note is no envelope
}

// The rows 計算 found doubtful come first on the sheet, as the clerk wrote
// them (before the join), with why.
TEST_F(WindowReports, SheetListsTheRowsThatAreNotCountedAsWritten)
{
    mitoka::test::VectorRows rows({"1000+2000+3000", "1200", "1,200"});
    const std::string page =
        mitoka::frontend::sheetPage(rows, calculate(rows), mitoka::tally::Doubtful);
    const std::size_t section = page.find("<h2>数えていない行</h2>");
    ASSERT_NE(section, std::string::npos) << page;
    EXPECT_LT(section, page.find("<h2>銀行で用意するお金</h2>"));
    EXPECT_NE(page.find("書かれたとおりには数えていない行が 2 行あります"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">1</td><td class=\"text\"><bdi>1000+2000+3000</bdi></td>"
                        "<td>足し算は2つの項までです (3つ目からは足されません)</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">3</td><td class=\"text\"><bdi>1,200</bdi></td>"
                        "<td>金額として読めません</td>"),
              std::string::npos);

    mitoka::test::VectorRows counted({"1200", "700*3"});
    EXPECT_EQ(mitoka::frontend::sheetPage(counted, calculate(counted), mitoka::tally::Doubtful)
                  .find("数えていない行"),
              std::string::npos);
}

TEST_F(WindowReports, SheetRefusesMoreRowsThanItHolds)
{
    std::vector<std::string> many(10'000, "1");
    mitoka::test::VectorRows fits(many);
    EXPECT_NO_THROW(mitoka::frontend::sheetPage(fits, calculate(fits), mitoka::tally::Doubtful));
    many.push_back("1");
    mitoka::test::VectorRows tooMany(many);
    EXPECT_THROW(mitoka::frontend::sheetPage(tooMany, calculate(tooMany), mitoka::tally::Doubtful),
                 mitoka::frontend::SheetTooLong);
}

// The title and date a window asks for head its sheet, escaped as the
// command line's --title and --date head its own.
TEST_F(WindowReports, SheetIsHeadedWithTheTitleAndDateGiven)
{
    mitoka::test::VectorRows rows({"1200"});
    const std::string page =
        mitoka::frontend::sheetPage(rows, calculate(rows), mitoka::tally::Doubtful,
                                    {"12月分 <給与>", mitoka::reports::CalendarDate{2026, 12, 25}});
    EXPECT_NE(page.find("<h1><bdi class=\"title\">12月分 &lt;給与&gt;</bdi>　金種表</h1>\n"
                        "<p class=\"date\">日付 <time datetime=\"2026-12-25\">"
                        "2026年12月25日（金）</time></p>"),
              std::string::npos)
        << page;
    EXPECT_NE(mitoka::frontend::sheetPage(rows, calculate(rows), mitoka::tally::Doubtful)
                  .find("<h1>金種表</h1>"),
              std::string::npos);
}

// "5*0" reads as an amount but has no envelopes, so it is left out like a note. Row 4 keeps its
// place in the memo as its number.
TEST_F(WindowReports, RowsThatAreNotCountedStayOutButKeepTheirNumbers)
{
    mitoka::test::VectorRows rows({"memo", "5*0", "", "10"});
    const std::string table = mitoka::frontend::envelopeTableCp932(rows, calculate(rows));
    EXPECT_NE(table.find("\r\n4\t10\t10\t1\t"), std::string::npos) << table;
    EXPECT_EQ(table.find("\r\n2\t"), std::string::npos) << table;
}

} // namespace
