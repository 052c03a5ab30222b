// The amount and count cells read from their bytes: wherever that reading
// decides, it gives what the reading character by character gives.
#include "amount_cells.h"

#include "table_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mitoka::tables {
namespace {

// The pieces of generated cells: digits, separators of every width, signs,
// yen signs, units, blanks and fractions.
const std::vector<std::string> Pieces = {
    "0", "1",  "2",  "5", "9",   "00", "123", "999",  ",",  ",", "，",     "-",
    "▲", "△",  "−",  "¥", "￥",  "\\", "円",  "円也", "人", " ", "\u3000", "(",
    ")", "（", "）", ".", ".00", "+",  "１",  "０",   "a",  "x"};

std::string generatedCell(std::mt19937 &random)
{
    std::string cell;
    for (unsigned k = 1 + random() % 6; k > 0; --k)
        cell += Pieces[random() % Pieces.size()];
    return cell;
}

TEST(PlainCells, AmountsReadFromBytesAsCharacterByCharacter)
{
    std::mt19937 random(2026);
    std::size_t decided = 0;
    for (int n = 0; n < 200000; ++n) {
        const std::string cell = generatedCell(random);
        for (const ByteEncoding encoding : {ByteEncoding::Utf8, ByteEncoding::Cp932}) {
            AmountCell plain;
            if (!readPlainAmountCell(cell, encoding, plain))
                continue;
            ++decided;
            // Cells of ASCII alone read the same in code page 932.
            const auto expected = readAmountCell(cellCharacters(cell, ByteEncoding::Utf8));
            ASSERT_TRUE(expected.has_value()) << cell;
            EXPECT_EQ(plain.value, expected->value) << cell;
            EXPECT_EQ(plain.formatted, expected->formatted) << cell;
            EXPECT_FALSE(expected->beyondRange) << cell;
        }
    }
    EXPECT_GT(decided, 10000u);
    // The forms of a payroll export, and some the bytes do not decide.
    struct Case {
        std::string cell;
        bool decided;
        std::int64_t value;
        bool formatted;
    };
    const Case cases[] = {{"¥251,000", true, 251000, true},
                          {"￥1,200", true, 1200, true},
                          {"35,000円", true, 35000, true},
                          {"▲1,200", true, -1200, true},
                          {"△5", true, -5, true},
                          {"-1200", true, -1200, false},
                          {"1200", true, 1200, false},
                          {"1,20", false, 0, false},
                          {"¥1,200円", false, 0, false},
                          {" 1200", false, 0, false},
                          {"1200円也", false, 0, false},
                          {"1234567890123456789", false, 0, false},
                          {"", false, 0, false},
                          {"未定", false, 0, false}};
    for (const Case &c : cases) {
        AmountCell plain;
        EXPECT_EQ(readPlainAmountCell(c.cell, ByteEncoding::Utf8, plain), c.decided) << c.cell;
        if (c.decided) {
            EXPECT_EQ(plain.value, c.value) << c.cell;
            EXPECT_EQ(plain.formatted, c.formatted) << c.cell;
        }
    }
    // The marks are read in UTF-8 only.
    AmountCell plain;
    EXPECT_FALSE(readPlainAmountCell("¥1,200", ByteEncoding::Cp932, plain));
}

TEST(PlainCells, CountsReadFromBytesAsCharacterByCharacter)
{
    std::mt19937 random(7);
    std::size_t decided = 0;
    for (int n = 0; n < 100000; ++n) {
        const std::string cell = n % 50 == 0 ? std::string() : generatedCell(random);
        std::int64_t plain = 0;
        if (!readPlainCountCell(cell, plain))
            continue;
        ++decided;
        EXPECT_EQ(readCountCell(cellCharacters(cell, ByteEncoding::Utf8)), plain) << cell;
    }
    EXPECT_GT(decided, 5000u);
    std::int64_t count = 0;
    EXPECT_TRUE(readPlainCountCell("", count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(readPlainCountCell("12", count));
    EXPECT_EQ(count, 12);
    EXPECT_FALSE(readPlainCountCell("1,000", count));
    EXPECT_FALSE(readPlainCountCell("2人", count));
}

} // namespace
} // namespace mitoka::tables
