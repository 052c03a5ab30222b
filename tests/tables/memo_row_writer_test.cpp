// The rows the table writer makes of records, against the memo's own
// reading rule in code page 932: an amount row counts exactly its amount and
// count (and gives its amount line when it is of the plain form), a note row
// counts nothing and is spaced out only when it would count otherwise, and a
// refused amount row leaves nothing behind.
#include "memo_row_writer.h"

#include "byte_text.h"
#include "calculation.h"
#include "code_page_932.h"
#include "table_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mitoka::tables {
namespace {

struct KeptRecord final : RecordSink {
    Record kept;
    void record(const Record &record) override { kept = record; }
};

// One record of `cells` (no comma, quote or line break in them).
Record recordOf(const std::vector<std::string> &cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? "," : "") + cells[i];
    line += '\n';
    RecordReader reader(',');
    KeptRecord sink;
    reader.read(line, sink);
    return sink.kept;
}

// The code page 932 bytes the memo reads of a row.
std::string readBytesOf(std::string_view row, ByteEncoding encoding)
{
    std::string bytes;
    if (encoding == ByteEncoding::Utf8)
        cp932::encodeUtf8Prefix(row, JoinTextCapacity, bytes);
    else
        bytes = row;
    return std::string(firstBytes(bytes, JoinTextCapacity));
}

std::string inEncoding(const std::string &utf8Text, ByteEncoding encoding)
{
    if (encoding == ByteEncoding::Utf8)
        return utf8Text;
    std::string bytes;
    cp932::encodeUtf8Prefix(utf8Text, utf8Text.size() * 2, bytes);
    return bytes;
}

// Names and notes, the troublesome ones among them: digits of both widths,
// signs and marks the readers take, spaces, characters beyond ASCII.
const std::vector<std::string> Pieces = {"田中", "一郎", " ",  "  ", "x",   "X",  "$",  "-",
                                         "*",    "+",    "+1", "０", "９",  "7",  "0",  "ﾃ",
                                         "é",    "¥",    "＋", "a",  "  5", "$1", "x7", "—"};

std::string pieceText(std::mt19937 &random)
{
    std::string text;
    for (unsigned k = random() % 4; k > 0; --k)
        text += Pieces[random() % Pieces.size()];
    return text;
}

std::vector<std::string> cellsOf(std::mt19937 &random, ByteEncoding encoding)
{
    std::vector<std::string> cells;
    for (unsigned k = 1 + random() % 4; k > 0; --k)
        cells.push_back(inEncoding(pieceText(random), encoding));
    return cells;
}

TEST(MemoRowWriter, AmountRowsCountExactlyTheirAmountAndCount)
{
    const std::vector<std::int64_t> amounts = {0,         1,           -1,         35000,
                                               999999999, -999999999,  1000000000, -1000000000,
                                               123456789, 99999999999, -5,         12345};
    const std::vector<std::int64_t> counts = {1, 2, 0, -1, 10, 999999999, 1000000000, 3};
    std::mt19937 random(31);
    std::size_t plain = 0;
    std::size_t other = 0;
    for (const ByteEncoding encoding : {ByteEncoding::Utf8, ByteEncoding::Cp932}) {
        MemoRowWriter writer(encoding, encoding);
        for (int n = 0; n < 40000; ++n) {
            std::vector<std::string> cells = cellsOf(random, encoding);
            const std::int64_t amount = amounts[random() % amounts.size()];
            const std::int64_t count = counts[random() % counts.size()];
            cells.insert(cells.begin() + 1, "amount");
            cells.insert(cells.begin() + 2, "count");
            const Record record = recordOf(cells);
            std::string out = "kept";
            const bool written = writer.amountRow(amount, count, record, 0, 1, 2, out);
            SCOPED_TRACE(out);
            ASSERT_TRUE(out.starts_with("kept"));
            const std::string row = out.substr(4);
            if (!written) {
                EXPECT_EQ(row, "");
                continue;
            }
            const std::string bytes = readBytesOf(row, encoding);
            EXPECT_FALSE(joinedRow(bytes).has_value());
            EXPECT_EQ(readAmountLine(bytes), (AmountLine{amount, count}));
            // The amount line handed on is there exactly for the plain form.
            EXPECT_EQ(writer.plainRow(), plainAmountRow(row, encoding));
            ++(writer.plainRow() ? plain : other);
            // The rest holds the name, unless it holds only spaces.
            if (cells[0].find_first_not_of(' ') != std::string::npos)
                EXPECT_NE(row.find(cells[0]), std::string::npos);
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(plain, 5000u);
    EXPECT_GT(other, 5000u);
}

TEST(MemoRowWriter, NotesCountNothingAndAreSpacedOutOnlyWhenTheyWouldCount)
{
    std::mt19937 random(32);
    std::size_t spaced = 0;
    std::size_t asTheyWere = 0;
    for (const ByteEncoding encoding : {ByteEncoding::Utf8, ByteEncoding::Cp932}) {
        MemoRowWriter writer(encoding, encoding);
        for (int n = 0; n < 60000; ++n) {
            const std::vector<std::string> cells = cellsOf(random, encoding);
            std::string joined;
            std::size_t kept = cells.size();
            while (kept > 0 && cells[kept - 1].empty())
                --kept;
            for (std::size_t i = 0; i < kept; ++i)
                joined += (i > 0 ? " " : "") + cells[i];
            const std::string bytes = readBytesOf(joined, encoding);
            const auto line = readAmountLine(bytes);
            const bool countsAsItIs =
                !joinedRow(bytes).has_value() && (!line || line->multiplier <= 0);
            std::string out;
            writer.noteRow(recordOf(cells), out);
            SCOPED_TRACE(joined);
            EXPECT_EQ(out, countsAsItIs ? joined : std::string(JoinTextCapacity, ' ') + joined);
            ++(countsAsItIs ? asTheyWere : spaced);
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(spaced, 5000u);
    EXPECT_GT(asTheyWere, 5000u);
}

TEST(MemoRowWriter, CellTextInRowsOfTheSameEncoding)
{
    // A cell can hold no line break of the memo: tabs, line breaks and in
    // UTF-8 U+2028 and U+2029 become spaces; every other byte stays.
    struct Case {
        std::string_view cell;
        ByteEncoding encoding;
        std::string_view text;
    };
    const Case cases[] = {
        {"田中\t一郎", ByteEncoding::Utf8, "田中 一郎"},
        {"a\r\nb\rc\nd", ByteEncoding::Utf8, "a b c d"},
        {"a\u2028b\u2029c", ByteEncoding::Utf8, "a b c"},
        {"\u2029", ByteEncoding::Utf8, " "},
        {"\xE2\u2028", ByteEncoding::Utf8, "\xE2 "},
        {"€ … —", ByteEncoding::Utf8, "€ … —"}, // E2 82 AC, E2 80 A6, E2 80 94
        {"a\xE2\x80", ByteEncoding::Utf8, "a\xE2\x80"},
        {"\xE2\x80\xA8", ByteEncoding::Cp932, "\xE2\x80\xA8"}, // kana and a trail byte
        {"\x93\x63\t\x92\x86", ByteEncoding::Cp932, "\x93\x63 \x92\x86"},
    };
    for (const Case &c : cases) {
        std::string out = "x";
        appendCellText(out, c.cell, c.encoding, c.encoding);
        EXPECT_EQ(out, "x" + std::string(c.text)) << c.cell;
    }
}

} // namespace
} // namespace mitoka::tables
