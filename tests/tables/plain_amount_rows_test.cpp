// The plain form of an amount row, which the table writer and mitoka-calc
// take without reading it: every row it accepts must read, in code page
// 932, as its amount and count (the ones plainAmountRow gives, which
// mitoka-calc counts), join as no sum and be no doubtful row, exactly as
// the memo's own readers tell.
#include "memo_row_writer.h"

#include "calculation.h"
#include "code_page_932.h"
#include "doubtful_rows.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace mitoka::tables {
namespace {

// UTF-8 to code page 932, "?" for a character it has no code for.
std::string cp932Of(std::string_view utf8Text)
{
    std::string out;
    for (std::size_t i = 0; i < utf8Text.size();) {
        const utf8::CodePoint c = utf8::decodeAt(utf8Text, i);
        cp932::appendEncoded(out, c.value);
        i += c.length;
    }
    return out;
}

// The amount and count a row shows before its first space.
AmountLine shownLine(std::string_view row)
{
    const std::size_t star = row.find('*');
    AmountLine line{0, 0};
    std::from_chars(row.data(), row.data() + star, line.amount);
    std::from_chars(row.data() + star + 1, row.data() + row.size(), line.multiplier);
    return line;
}

// What the memo's readers make of a code page 932 row.
void expectReadAsShown(const std::string &utf8Row, const std::string &cp932Row)
{
    SCOPED_TRACE(utf8Row);
    EXPECT_EQ(readAmountLine(cp932Row), shownLine(cp932Row));
    EXPECT_FALSE(joinedRow(cp932Row).has_value());
    EXPECT_EQ(doubtOf(cp932Row), Doubt::None);
}

TEST(PlainAmountRows, AcceptedRowsReadAsTheyShowInBothEncodings)
{
    // Pieces of names and notes, the troublesome ones among them: digits of
    // every width and script, signs the readers take, characters that code
    // page 932 lacks or holds as two bytes, and half-width kana (one byte).
    const std::vector<std::string> pieces = {
        "田中", "一郎", " ",  "  ", "\t",     "x",      "X",  "$",  "a", "F",      "-",
        "*",    "+",    "+1", "０", "９",     "５",     "①",  "²",  "¹", "½",      "Ⅻ",
        "ﾃ",    "ｽ",    "é",  "🍣",  "\u00a0", "\u3000", "?",  "7",  "0", "(東京)", "¥",
        "\\",   "＋",   "－", "〇", "零",     "十",     "壱", "ｘ", "＄"};
    const std::vector<std::string> prefixes = {"1",  "0",         "-",  "00",        "9",
                                               "12", "123456789", "-1", "1234567890"};
    std::mt19937 random(4242);
    std::size_t accepted = 0;
    std::size_t refused = 0;
    for (int n = 0; n < 200000; ++n) {
        std::string row = prefixes[random() % prefixes.size()];
        for (unsigned d = random() % 4; d > 0; --d)
            row += static_cast<char>('0' + random() % 10);
        if (random() % 16 != 0)
            row += '*';
        for (unsigned d = random() % 6; d > 0; --d)
            row += static_cast<char>('0' + random() % 10);
        if (random() % 8 != 0)
            row += random() % 16 == 0 ? "" : " ";
        for (unsigned k = random() % 7; k > 0; --k)
            row += pieces[random() % pieces.size()];
        const std::string cp932Row = cp932Of(row);
        if (const auto line = plainAmountRow(row, ByteEncoding::Utf8)) {
            ++accepted;
            expectReadAsShown(row, cp932Row);
            EXPECT_EQ(line, readAmountLine(cp932Row)) << row;
        } else {
            ++refused;
        }
        if (const auto line = plainAmountRow(cp932Row, ByteEncoding::Cp932)) {
            expectReadAsShown(row, cp932Row);
            EXPECT_EQ(line, readAmountLine(cp932Row)) << row;
        }
        if (HasFailure())
            return;
    }
    // Both ways are taken often: the check above is not vacuous.
    EXPECT_GT(accepted, 20000u);
    EXPECT_GT(refused, 20000u);
}

TEST(PlainAmountRows, FormsThatNeedReadingAreRefused)
{
    const std::vector<std::string> accepted = {
        "35000*1", "35000*1 田中 一郎", "-1200*2 鈴木", "12345678*1", "1*2 ", "1*2  (東京) x"};
    for (const std::string &row : accepted)
        EXPECT_TRUE(isPlainAmountRow(row, ByteEncoding::Utf8)) << row;
    const std::vector<std::string> refused = {
        "",             // no amount
        "35000",        // no count
        "1*0 田中",     // no times
        "1*01 田中",    // a count with a leading zero
        "1*2 3",        // a digit the count would take
        "1*2 田中2",    // a digit past the count
        "1*2 田中+",    // a "+" the join pass sees
        "1*2 ５",       // a full-width digit
        "1*2田中",      // no space after the count
        "1*2\t田中",    // a tab is no space
        "12345*12345",  // past 10 bytes
        "123456789*1",  // 11 bytes: the count is cut off
        "1234567890*1", // ten digits of amount
        "-123456789*1", // 11 bytes with the sign
        "+1*2",         // a sign the form does not take
        "$1*2",         // a hexadecimal amount
        " 1*2",         // a space before the amount
        "1**2",         // two stars
    };
    for (const std::string &row : refused)
        EXPECT_FALSE(isPlainAmountRow(row, ByteEncoding::Utf8)) << row;
    // In code page 932 a full-width digit is 82 4F to 82 58; a trail byte
    // 4F to 58 after another lead byte is no digit.
    EXPECT_FALSE(isPlainAmountRow("1*2 \x82\x54", ByteEncoding::Cp932));
    EXPECT_TRUE(isPlainAmountRow("1*2 \x83\x54\x93\x63", ByteEncoding::Cp932));
}

} // namespace
} // namespace mitoka::tables
