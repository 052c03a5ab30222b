#include "amount_cells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mitoka::tables {
namespace {

struct AmountCase {
    std::u32string cell;
    std::optional<std::int64_t> amount; // nothing: no amount
};

TEST(AmountCells, ReadsTheWaysSpreadsheetsShowAmounts)
{
    const AmountCase cases[] = {
        {U"1200", 1200},
        {U"1,200", 1200},
        {U"1，200", 1200},
        {U"¥1,200", 1200},
        {U"￥1,200", 1200},
        {U"\\1,200", 1200},
        {U"1,200円", 1200},
        {U"1,200 円", 1200},
        {U"1,200円也", 1200},
        {U"１，２００", 1200},
        {U"  35,000  ", 35000},
        {U"\u3000３５０００\u3000", 35000},
        {U"-1,200", -1200},
        {U"−1,200", -1200},
        {U"(1,200)", -1200},
        {U"（1,200）", -1200},
        {U"△1,200", -1200},
        {U"▲1,200", -1200},
        {U"-¥1,200", -1200},
        {U"¥-1,200", -1200},
        {U"▲ ¥1,200", -1200},
        {U"1,200.00", 1200},
        {U"1,234,567", 1234567},
        {U"0", 0},
        // No amounts: text, wrong grouping, fractions, two signs.
        {U"", std::nullopt},
        {U"   ", std::nullopt},
        {U"田中", std::nullopt},
        {U"1,20", std::nullopt},
        {U"1,2000", std::nullopt},
        {U",120", std::nullopt},
        {U"1200,", std::nullopt},
        {U"1,,200", std::nullopt},
        {U"1,200.50", std::nullopt},
        {U"1200.", std::nullopt},
        {U"--1200", std::nullopt},
        {U"(-1,200)", std::nullopt},
        {U"¥¥1200", std::nullopt},
        {U"1200円円", std::nullopt},
        {U"$1200", std::nullopt},
        {U"1200ドル", std::nullopt},
        {U"12:00", std::nullopt},
        {U"2024/04/25", std::nullopt},
    };
    for (const AmountCase &c : cases) {
        const auto amount = readAmountCell(c.cell);
        SCOPED_TRACE(testing::Message() << "cell " << (&c - cases));
        ASSERT_EQ(amount.has_value(), c.amount.has_value());
        if (amount) {
            EXPECT_EQ(amount->value, *c.amount);
            EXPECT_FALSE(amount->beyondRange);
        }
    }
}

TEST(AmountCells, TellsPlainFromFormattedAndKeepsHugeAmountsAsAmounts)
{
    EXPECT_FALSE(readAmountCell(U"1200")->formatted);
    EXPECT_FALSE(readAmountCell(U"-1200")->formatted);
    EXPECT_TRUE(readAmountCell(U"1,200")->formatted);
    EXPECT_TRUE(readAmountCell(U"１２００")->formatted);
    EXPECT_TRUE(readAmountCell(U"▲1200")->formatted);
    const auto huge = readAmountCell(U"12,345,678,901,234,567,890");
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->beyondRange);
    EXPECT_EQ(readAmountCell(U"123456789012345678")->value, 123456789012345678);
}

TEST(AmountCells, ReadsCounts)
{
    EXPECT_EQ(readCountCell(U""), 1);
    EXPECT_EQ(readCountCell(U"3"), 3);
    EXPECT_EQ(readCountCell(U"３"), 3);
    EXPECT_EQ(readCountCell(U" 3人 "), 3);
    EXPECT_EQ(readCountCell(U"12枚"), 12);
    EXPECT_EQ(readCountCell(U"1,000"), 1000);
    EXPECT_EQ(readCountCell(U"0"), 0);
    EXPECT_EQ(readCountCell(U"2.5"), std::nullopt);
    EXPECT_EQ(readCountCell(U"三人"), std::nullopt);
    EXPECT_EQ(readCountCell(U"-2"), std::nullopt);
}

} // namespace
} // namespace mitoka::tables
