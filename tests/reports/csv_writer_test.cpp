// CSV records of the envelope table: quoting, records and the totals.
#include "csv_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace mitoka;
using namespace mitoka::reports;

// One text and the exact field expected for it, enclosing quotes included. Both ways of writing a
// field, whole and in pieces, are held to the same expectation.
struct QuotingCase {
    const char *name;
    std::string text;
    std::string field;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure;
// otherwise it would dump the struct's bytes.
void PrintTo(const QuotingCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvQuoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(CsvQuoting, EnclosesTextAndDoublesQuotes)
{
    const QuotingCase &c = GetParam();
    std::string whole;
    csv::appendQuoted(whole, c.text);
    EXPECT_EQ(whole, c.field);

    // Written a byte at a time, the field comes out the same.
    std::string pieces;
    // The calls must come in this order: the start and the end write the enclosing quotes, the
    // parts what lies between them. An empty text makes no part call and still has to give a pair
    // of quotes.
    csv::appendQuotedStart(pieces);
    // Single bytes are the hardest split: each quote arrives alone and has to be doubled without
    // sight of its neighbours, and multi-byte characters are cut in the middle. The view points at
    // the loop variable, so it holds just for that call.
    for (const char byte : c.text)
        csv::appendQuotedPart(pieces, std::string_view(&byte, 1));
    csv::appendQuotedEnd(pieces);
    EXPECT_EQ(pieces, c.field);
}

// In OnlyQuotes the two quotes are doubled to four and enclosed by two more, six in all. Plain
// shows that a CSV text is quoted even when nothing in it calls for it.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvQuoting,
    testing::Values(QuotingCase{"Plain", "1200", "\"1200\""}, QuotingCase{"Empty", "", "\"\""},
                    QuotingCase{"Comma", "700*3,Tanaka", "\"700*3,Tanaka\""},
                    QuotingCase{"Quote", "500 \"Sato\"", "\"500 \"\"Sato\"\"\""},
                    QuotingCase{"OnlyQuotes", "\"\"", "\"\"\"\"\"\""},
                    QuotingCase{"LoneCarriageReturn", "300\rnote", "\"300\rnote\""},
                    QuotingCase{"LeadingAndTrailingSpaces", "  800 ", "\"  800 \""},
                    QuotingCase{"Utf8", "700*3人", "\"700*3人\""},
                    // ソ and 表 in code page 932 end in 0x5C, a backslash
                    // in ASCII; no byte of them is a quote.
                    QuotingCase{"Cp932TrailBytes", "1*2\x83\x5C\x95\x5C",
                                "\"1*2\x83\x5C\x95\x5C\""}),
    [](const testing::TestParamInfo<QuotingCase> &info) { return info.param.name; });

// The nine columns after times set the order in which records and totals list their counts,
// largest face first. The 2000 note has no column here.
TEST(CsvRecords, HeaderNamesTheNineDenominations)
{
    std::string out;
    csv::appendHeader(out);
    EXPECT_EQ(out, "row,text,amount,times,10000,5000,1000,500,100,50,10,5,1\r\n");
}

// The amount is that of one envelope and times says how many such envelopes there are; the record
// shows both and never their product.
struct RecordCase {
    const char *name;
    std::size_t row;
    std::string text;
    std::int64_t amount;
    Count times;
    std::string record;
};

void PrintTo(const RecordCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvRecord : public testing::TestWithParam<RecordCase> {};

// For 700 times 3 the counts are one 500 and two 100s, the pieces of a single envelope, not the
// three and six that the whole row needs. Multiplying by times is left to the tally.
TEST_P(CsvRecord, HoldsRowTextAmountTimesAndOneEnvelopesPieces)
{
    const RecordCase &c = GetParam();
    std::string out;
    csv::appendRecord(out, c.row, c.text, c.amount, c.times);
    EXPECT_EQ(out, c.record);
}

// Largest checks the split at the top of the 32-bit range: 214748 x 10000 leaves 3647, which is 3
// x 1000 + 500 + 100 + 4 x 10 + 5 + 2 x 1. Smallest is its mirror with one more 1 yen piece, and
// each nonzero count takes the sign of the amount. Hexadecimal texts stay as typed while the
// amount is written in decimal.
INSTANTIATE_TEST_SUITE_P(
    Rows, CsvRecord,
    testing::Values(
        RecordCase{"Products", 11, "700*3", 700, 3, "11,\"700*3\",700,3,0,0,0,1,2,0,0,0,0\r\n"},
        RecordCase{"EveryPiece", 1, "9999", 9999, 1, "1,\"9999\",9999,1,0,1,4,1,4,1,4,1,4\r\n"},
        // No 2000 note: two 1000 notes.
        RecordCase{"TwoThousand", 2, "2000", 2000, 1, "2,\"2000\",2000,1,0,0,2,0,0,0,0,0,0\r\n"},
        // The text starts like a formula: it is guarded; the numbers are not.
        RecordCase{"Negative", 3, "-1200", -1200, 1,
                   "3,\"'-1200\",-1200,1,0,0,-1,0,-2,0,0,0,0\r\n"},
        RecordCase{"Zero", 4, "0", 0, 1, "4,\"0\",0,1,0,0,0,0,0,0,0,0,0\r\n"},
        RecordCase{"Largest", 5, "$7FFFFFFF", 2147483647, 1,
                   "5,\"$7FFFFFFF\",2147483647,1,214748,0,3,1,1,0,4,1,2\r\n"},
        RecordCase{"Smallest", 6, "$80000000*$FFFFFFF", -2147483648LL, 268435455,
                   "6,\"$80000000*$FFFFFFF\",-2147483648,268435455,"
                   "-214748,0,-3,-1,-1,0,-4,-1,-3\r\n"}),
    [](const testing::TestParamInfo<RecordCase> &info) { return info.param.name; });

// Says whether the text must gain an apostrophe; the expected field is built from this flag in the
// test.
struct GuardCase {
    const char *name;
    std::string text;
    bool guarded;
};

void PrintTo(const GuardCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvFormulaGuard : public testing::TestWithParam<GuardCase> {};

// A text that a spreadsheet would read as a formula gets a leading "'";
// every other text, one that only holds such a byte later included, is
// written as it is.
TEST_P(CsvFormulaGuard, GuardsOnlyTextsThatStartLikeAFormula)
{
    const GuardCase &c = GetParam();
    EXPECT_EQ(csv::startsLikeFormula(c.text), c.guarded);
    // Row number 1 is a single digit, so "1," takes two characters and the text field starts at
    // index 2. A longer row number would shift the comparison below.
    std::string record;
    csv::appendRecord(record, 1, c.text, 1, 1);
    std::string field;
    // The apostrophe is put in front before quoting, so it belongs inside the quotes: =1+1 becomes
    // "'=1+1".
    csv::appendQuoted(field, (c.guarded ? "'" : "") + c.text);
    EXPECT_EQ(record.substr(2, field.size()), field) << record;
}

// The first byte decides. A quote or a space before the minus is enough to leave the text alone,
// and the full-width minus is a multi-byte character that does not begin with the ASCII sign.
INSTANTIATE_TEST_SUITE_P(
    LeadingCharacters, CsvFormulaGuard,
    testing::Values(GuardCase{"Equals", "=1+1", true}, GuardCase{"Plus", "+1*1+cmd", true},
                    GuardCase{"Minus", "-500 返金", true}, GuardCase{"At", "@SUM(A1)", true},
                    GuardCase{"Tab", "\t=1", true}, GuardCase{"CarriageReturn", "\r=1", true},
                    GuardCase{"QuoteThenMinus", "\"-1\"", false},
                    GuardCase{"SpaceThenMinus", " -500", false}, GuardCase{"Digit", "500-1", false},
                    GuardCase{"Dollar", "$1F4", false}, GuardCase{"FullWidthMinus", "－500", false},
                    GuardCase{"Apostrophe", "'500", false}, GuardCase{"Empty", "", false}),
    [](const testing::TestParamInfo<GuardCase> &info) { return info.param.name; });

// 1200 + 3 x 700 - 500 = 2800 in 1 + 3 + 1 = 5 envelopes. The counts are net: 500s are 3 - 1 = 2
// and 100s are 2 + 3 x 2 = 8. The row column stays empty, so the line begins with a comma.
TEST(CsvRecords, TotalsHoldLabelTotalEnvelopesAndCounts)
{
    Tally tally;
    AddBreakdown(tally, 1200);
    AddBreakdown(tally, 700, 3);
    AddBreakdown(tally, -500);
    std::string out;
    csv::appendTotals(out, csv::TotalLabelUtf8, tally, 5);
    EXPECT_EQ(out, ",\"合計\",2800,5,0,0,1,2,8,0,0,0,0\r\n");

    // The label's bytes pass through unchanged, so the caller has to supply it in the encoding of
    // the rest of the output. An empty tally gives zeros, not blank columns.
    std::string cp932;
    csv::appendTotals(cp932, "\x8D\x87\x8C\x76", Tally{}, 0);
    EXPECT_EQ(cp932, ",\"\x8D\x87\x8C\x76\",0,0,0,0,0,0,0,0,0,0,0\r\n");
}

} // namespace
