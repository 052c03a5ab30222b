// The rule for rows: which breaks end a row, in UTF-8 and code page 932
// bytes and in UTF-16, for a whole text and for a text read block by block.
#include "row_breaks.h"

#include <utf8.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace mitoka;

struct RowsCase {
    const char *name;
    std::u16string text;
    std::vector<std::u16string> rows;
};

void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<RowsCase> Texts = {
    {"Empty", u"", {}},
    {"NoBreak", u"1200", {u"1200"}},
    {"OnlyLf", u"\n", {u""}},
    {"FinalLf", u"1200\n", {u"1200"}},
    {"FinalCrLf", u"1200\r\n", {u"1200"}},
    {"FinalLoneCr", u"1200\r", {u"1200"}},
    {"EmptyRowBeforeTheEnd", u"a\n\nb\n\n", {u"a", u"", u"b", u""}},
    {"LoneCrs", u"100\r200\r300\r", {u"100", u"200", u"300"}},
    {"CrBeforeCrLf", u"7\r\r\n8", {u"7", u"", u"8"}},
    {"LfCr", u"a\n\rb", {u"a", u"", u"b"}},
    {"MixedBreaks", u"1\r\n2\n3\r4\u20285\u20296", {u"1", u"2", u"3", u"4", u"5", u"6"}},
    {"FinalLineSeparator", u"合計\u2028", {u"合計"}},
    {"ParagraphSeparatorsOnly", u"\u2029\u2029", {u"", u""}},
    // Characters that share bytes with the separators in UTF-8 (E2 80 xx)
    // are no breaks.
    {"NearSeparators", u"\u2026\u2027\u202a\u2030", {u"\u2026\u2027\u202a\u2030"}},
    {"JapaneseRows", u"書き方例\r\n700円が3人\r\n", {u"書き方例", u"700円が3人"}},
};

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        mitoka::utf8::append(out, c);
    }
    return out;
}

std::vector<std::string> utf8Rows(const std::vector<std::u16string> &rows)
{
    std::vector<std::string> out;
    for (const std::u16string &row : rows)
        out.push_back(utf8(row));
    return out;
}

template <typename View> auto owned(const std::vector<View> &views)
{
    std::vector<std::basic_string<typename View::value_type>> out;
    for (const View &view : views)
        out.emplace_back(view);
    return out;
}

// Rows found the way a stream reader finds them: `blockSize` bytes at a
// time, carrying what findRowBreak leaves undecided over to the next block.
std::vector<std::string> streamedRows(std::string_view text, std::size_t blockSize,
                                      ByteEncoding encoding)
{
    std::vector<std::string> rows;
    std::string row;     // the current row's bytes so far
    std::string pending; // bytes read and not yet assigned
    for (std::size_t read = 0; read < text.size();) {
        const std::size_t n = std::min(blockSize, text.size() - read);
        pending.append(text.substr(read, n));
        read += n;
        const bool moreFollows = read < text.size();
        for (;;) {
            const RowBreak found = findRowBreak(pending, encoding, moreFollows);
            row.append(pending, 0, found.rowEnd);
            if (!found.found()) {
                pending.erase(0, found.rowEnd);
                break;
            }
            rows.push_back(std::move(row));
            row.clear();
            pending.erase(0, found.nextRow());
        }
    }
    // The end of the text ends a row that has begun; the empty row after a
    // final break is no row.
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

class RowsOf : public testing::TestWithParam<RowsCase> {};

TEST_P(RowsOf, Utf16)
{
    EXPECT_EQ(owned(splitRows(std::u16string_view(GetParam().text))), GetParam().rows);
}

TEST_P(RowsOf, Utf8Bytes)
{
    EXPECT_EQ(owned(splitRows(utf8(GetParam().text), ByteEncoding::Utf8)),
              utf8Rows(GetParam().rows));
}

TEST_P(RowsOf, Utf8BytesInEveryBlockSize)
{
    const std::string text = utf8(GetParam().text);
    for (std::size_t blockSize = 1; blockSize <= text.size() + 1; ++blockSize)
        EXPECT_EQ(streamedRows(text, blockSize, ByteEncoding::Utf8), utf8Rows(GetParam().rows))
            << "blocks of " << blockSize;
}

INSTANTIATE_TEST_SUITE_P(Texts, RowsOf, testing::ValuesIn(Texts),
                         [](const auto &info) { return std::string(info.param.name); });

struct Cp932Case {
    const char *name;
    std::string_view bytes;
    std::vector<std::string_view> rows;
};

void PrintTo(const Cp932Case &c, std::ostream *os)
{
    *os << c.name;
}

class Cp932RowsOf : public testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932RowsOf, AreSplitAtLineBreaksOnly)
{
    const Cp932Case &c = GetParam();
    EXPECT_EQ(splitRows(c.bytes, ByteEncoding::Cp932), c.rows);
    for (std::size_t blockSize = 1; blockSize <= c.bytes.size() + 1; ++blockSize)
        EXPECT_EQ(
            owned(std::vector<std::string>(streamedRows(c.bytes, blockSize, ByteEncoding::Cp932))),
            owned(c.rows))
            << "blocks of " << blockSize;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RowsOf,
    testing::Values(
        Cp932Case{"LoneCrsAndCrLf", "100\r200\r\n300\n", {"100", "200", "300"}},
        // E2 80 A8 is a double-byte character and a byte in code page 932,
        // not a line separator.
        Cp932Case{"E280A8IsNoBreak", "\xE2\x80\xA8|\xE2\x80\xA9", {"\xE2\x80\xA8|\xE2\x80\xA9"}},
        Cp932Case{
            "DoubleByteRows", "\x8d\x87\x8c\x76\r\n\x89\x7e\r", {"\x8d\x87\x8c\x76", "\x89\x7e"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The units a stream reader may not yet assign to the row: those that
// could still become part of a break.
TEST(FindRowBreak, LeavesAPossibleBreakAtTheEndUndecided)
{
    const struct {
        std::string_view bytes;
        std::size_t rowEnd;
    } cases[] = {{"12\r", 2}, {"12\xE2", 2}, {"12\xE2\x80", 2}, {"12\xE2\x81", 4}, {"12", 2}};
    for (const auto &c : cases) {
        const RowBreak found = findRowBreak(c.bytes, ByteEncoding::Utf8, true);
        EXPECT_FALSE(found.found()) << c.bytes;
        EXPECT_EQ(found.rowEnd, c.rowEnd) << c.bytes;
    }
    // In code page 932 only the CR waits.
    EXPECT_EQ(findRowBreak("12\xE2\x80", ByteEncoding::Cp932, true).rowEnd, 4u);
    EXPECT_EQ(findRowBreak("12\r", ByteEncoding::Cp932, true).rowEnd, 2u);
    EXPECT_EQ(findRowBreak(u"12\r", true).rowEnd, 2u);
    // At the end of the text a CR is a break of its own.
    EXPECT_EQ(findRowBreak(u"12\r", false).length, 1u);
}

TEST(IsRowBreak, HoldsForTheFourBreakCharacters)
{
    for (char32_t c = 0; c < 0x3000; ++c)
        EXPECT_EQ(isRowBreak(c), c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029)
            << std::uint32_t(c);
}

} // namespace
