// The envelope table as a window holds it: records of a memo's rows, and the
// whole table as CSV or as tab-separated text for the clipboard.
#include "envelope_records.h"
#include "tsv_writer.h"
#include "vector_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace mitoka;
using namespace mitoka::reports;

using Rows = test::VectorRows;

// A row whose text runs past the ten bytes that count keeps all of it.
const std::vector<std::string> Memo = {"Tanaka",
                                       "1200",
                                       "700*3 Sato, \"Ko\"\tJr",
                                       "700*0",
                                       "-500",
                                       "",
                                       "=1+2",
                                       "300+200",
                                       "35000*1 "
                                       "\xE7\x94\xB0\xE4\xB8\xAD"};

// Six of the nine rows count. The name, the empty row and the product with zero envelopes leave no
// record, but they still take up a row number.
TEST(EnvelopeRecords, HoldEveryCountedRowWithItsWholeText)
{
    Rows rows(Memo);
    // This has to come before the records are taken: it writes the sums back into rows, which is
    // why the texts below read 2 and 500 and not the sums as typed.
    calculate(rows); // the join pass first, as Calculate runs it
    const std::vector<EnvelopeRecord> records = envelopeRecords(rows);
    // Fatal on a mismatch, because the lines below index up to records[5].
    ASSERT_EQ(records.size(), 6u);
    // Row numbers count from one over the whole memo: the first record is Memo[1], so row 2.
    EXPECT_EQ(records[0].rowNumber, 2u);
    EXPECT_EQ(records[1].text, "700*3 Sato, \"Ko\"\tJr");
    // Amount and times are kept apart, not multiplied to 2100.
    EXPECT_EQ(records[1].line, (AmountLine{700, 3}));
    EXPECT_EQ(records[2].line, (AmountLine{-500, 1})); // 700*0 adds nothing
    EXPECT_EQ(records[3].text, "2");                   // "=1+2": the left side stops at once, 0 + 2
    EXPECT_EQ(records[4].text, "500");
    EXPECT_EQ(records[5].rowNumber, 9u);
}

// Row 4 starts with a word, not an amount, and so has no line. Row 2 is quoted for its tab and
// quotes, while the guarded -500 needs no quotes and its amount column keeps the plain number.
TEST(EnvelopeTable, TabSeparatedKeepsEachTextInOneCell)
{
    Rows rows({"1200", "700*3 Sato, \"Ko\"\tJr", "-500", "@home 1"});
    Tally tally = calculate(rows);
    const std::string table =
        envelopeTable(envelopeRecords(rows), tally, RecordFormat::Tsv, "Total");
    EXPECT_EQ(table, "row\ttext\tamount\ttimes\t10000\t5000\t1000\t500\t100\t50\t10\t5\t1\r\n"
                     "1\t1200\t1200\t1\t0\t0\t1\t0\t2\t0\t0\t0\t0\r\n"
                     "2\t\"700*3 Sato, \"\"Ko\"\"\tJr\"\t700\t3\t0\t0\t0\t1\t2\t0\t0\t0\t0\r\n"
                     "3\t'-500\t-500\t1\t0\t0\t0\t-1\t0\t0\t0\t0\t0\r\n"
                     "\tTotal\t2800\t5\t0\t0\t1\t2\t8\t0\t0\t0\t0\r\n");
}

TEST(EnvelopeTable, CsvIsTheCommandLinesRecordsWithTheFacesInUse)
{
    Rows rows({"7000", "note", "6000*2"});
    const FaceSet with2000 = DefaultFaces | faceBit(TwoThousandNote);
    const Tally tally = calculate(rows, with2000);
    EXPECT_EQ(envelopeTable(envelopeRecords(rows), tally, RecordFormat::Csv, "Total"),
              "row,text,amount,times,10000,5000,2000,1000,500,100,50,10,5,1\r\n"
              "1,\"7000\",7000,1,0,1,1,0,0,0,0,0,0,0\r\n"
              "3,\"6000*2\",6000,2,0,1,0,1,0,0,0,0,0,0\r\n"
              ",\"Total\",19000,3,0,3,1,2,0,0,0,0,0,0\r\n");
}

// The cell is the exact output, with quotes just where the text needs them, unlike a CSV field.
struct TextCase {
    const char *name;
    std::string text;
    std::string cell;
};

class TsvText : public testing::TestWithParam<TextCase> {};

TEST_P(TsvText, StaysOneCellOfText)
{
    std::string out;
    tsv::appendText(out, GetParam().text);
    EXPECT_EQ(out, GetParam().cell);
}

// The guard goes on before the quoting, so LeadingTab has its apostrophe inside the quotes. A
// comma does not separate cells here and stays bare. In Quote, both quotes are doubled and the
// whole is enclosed, three quotes on either side of the x.
INSTANTIATE_TEST_SUITE_P(
    Texts, TsvText,
    testing::Values(TextCase{"Plain", "1200 Tanaka", "1200 Tanaka"},
                    TextCase{"Comma", "700*3,Sato", "700*3,Sato"},
                    TextCase{"Tab", "a\tb", "\"a\tb\""},
                    TextCase{"Quote", "\"x\"", "\"\"\"x\"\"\""},
                    TextCase{"LineFeed", "a\nb", "\"a\nb\""},
                    TextCase{"Formula", "=SUM(A1)", "'=SUM(A1)"}, TextCase{"Plus", "+500", "'+500"},
                    TextCase{"At", "@x", "'@x"}, TextCase{"LeadingTab", "\t5", "\"'\t5\""},
                    TextCase{"Cp932TrailBytes", "\x83\x5C", "\x83\x5C"}),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.name; });

} // namespace
