// The amount pass, the join pass and the Calculate command over rows of
// code page 932 bytes.
#include "byte_text.h"
#include "calculation.h"
#include "integer_text.h"

#include "sample_memo.h"
#include "vector_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace mitoka;

using test::VectorRows;

// Code page 932 bytes of the Japanese texts used below.
#define YEN "\x89~"   // 円
#define NIN "\x90l"   // 人
#define GA "\x82\xaa" // が

const std::vector<std::string> &SampleRows = test::SampleMemoRows;

struct AmountCase {
    std::string row;
    std::int64_t amount; // what one AddBreakdown call adds
    Count times;         // how many calls; 0 when the row adds nothing
};

void PrintTo(const AmountCase &c, std::ostream *os)
{
    *os << '"' << c.row << '"';
}

class AmountPass : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountPass, AddsTheRowsAmountMultiplierTimes)
{
    const AmountCase &c = GetParam();
    Tally actual;
    TallyLine(actual, c.row);
    Tally expected;
    AddBreakdown(expected, c.amount, c.times);
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AmountPass,
    testing::Values(
        AmountCase{"1200", 1200, 1}, AmountCase{"35 0", 350, 1}, AmountCase{"  800", 800, 1},
        AmountCase{"700*3", 700, 3}, AmountCase{"1 000 000", 1000000, 1},
        // Only the first 10 bytes count, spaces included.
        AmountCase{"   1 000 000", 10000, 1}, AmountCase{"12345678901", 1234567890, 1},
        AmountCase{"-2147483648", -214748364, 1}, AmountCase{"2147483648", 0, 0},
        AmountCase{"$10", 16, 1}, AmountCase{"x1F", 31, 1}, AmountCase{"0x10*2", 16, 2},
        AmountCase{"$FFFFFFFF", -1, 1}, AmountCase{"-500", -500, 1}, AmountCase{"0", 0, 1},
        AmountCase{"*5", 0, 0}, AmountCase{"*", 0, 0}, AmountCase{"5*", 0, 0},
        AmountCase{"700*3" NIN, 700, 3}, AmountCase{"700*2.5", 700, 2}, AmountCase{"5*x2", 5, 2},
        AmountCase{"2*3*4", 2, 3}, AmountCase{"5**2", 0, 0}, AmountCase{"700*0", 0, 0},
        AmountCase{"700*-2", 0, 0}, AmountCase{"700" YEN, 0, 0}, AmountCase{"700" YEN "*2", 0, 0},
        AmountCase{"500\t", 0, 0}, AmountCase{"", 0, 0}, AmountCase{"700" YEN GA "3" NIN, 0, 0},
        // The largest multiplier costs one call's time.
        AmountCase{"1*$FFFFFFF", 1, 268435455}, AmountCase{"9*$FFFFFFF", 9, 268435455}));

struct JoinCase {
    std::string row;
    std::optional<std::string> joined; // nothing: the row stays untouched
};

void PrintTo(const JoinCase &c, std::ostream *os)
{
    *os << '"' << c.row << '"';
}

class JoinPass : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinPass, ReplacesSumRowsWithTheirSum)
{
    EXPECT_EQ(joinedRow(GetParam().row), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JoinPass,
    testing::Values(
        JoinCase{"300+200", "500"}, JoinCase{"1 + 2", "3"}, JoinCase{"-500+200", "-300"},
        JoinCase{"500+-200", "300"}, JoinCase{"1+2+3", "3"}, JoinCase{"1000+2000+3000", "3000"},
        JoinCase{"+500", "500"}, JoinCase{"500+", "500"}, JoinCase{"+", std::nullopt},
        JoinCase{"700" YEN "+300", "1000"}, JoinCase{"700" YEN "+300" YEN, std::nullopt},
        JoinCase{"1,000+500", "501"}, JoinCase{"-12a+5", "17"}, JoinCase{"a+b", std::nullopt},
        JoinCase{"4*2+3", "7"}, JoinCase{"3+4*2", "7"}, JoinCase{"10000*3+1", "10001"},
        JoinCase{"1000+2000 for the bus", "3000"}, JoinCase{"no plus here", std::nullopt},
        JoinCase{"", std::nullopt},
        // A "+" past the 20th byte is not seen.
        JoinCase{"12345678901234567890+1", std::nullopt},
        // Spaces count toward the 20 bytes before they are deleted.
        JoinCase{"                   1+2", std::nullopt}, JoinCase{"                  1+2", "1"},
        // Sums past the 32-bit range are written exactly.
        JoinCase{"2147483647+1", "2147483648"}, JoinCase{"-2147483648+-1", "-2147483649"},
        JoinCase{"2147483649x+1", "2147483650"}));

TEST(Passes, SampleTextGives4750AndChangesNoRow)
{
    VectorRows rows(SampleRows);
    const Tally tally = calculate(rows);
    EXPECT_EQ(rows.rows(), SampleRows);
    EXPECT_TRUE(rows.replaced.empty());
    // Faces 10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1.
    EXPECT_EQ(tally.counters, (Pieces{0, 0, 0, 1, 4, 17, 1, 0, 0, 0}));
    EXPECT_EQ(grandTotal(tally), 4750);
}

TEST(Passes, CalculateReadsRowsTheJoinPassRewrote)
{
    VectorRows rows({"700" YEN "+300", "note", "1+2+3", "0x10*2"});
    const Tally tally = calculate(rows);
    EXPECT_EQ(rows.rows(), (std::vector<std::string>{"1000", "note", "3", "0x10*2"}));
    EXPECT_EQ(rows.replaced, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(grandTotal(tally), 1000 + 3 + 32);
}

TEST(Passes, CalculateTwiceGivesTheSameTally)
{
    VectorRows rows(SampleRows);
    const Tally first = calculate(rows);
    EXPECT_EQ(calculate(rows), first);
}

// Counts how often the row count is asked for: a wrapped memo's count can
// change when a row is replaced, so the join pass must take it once.
class CountingRows : public VectorRows {
public:
    using VectorRows::VectorRows;
    std::size_t countCalls = 0;
    std::size_t count() const override
    {
        ++const_cast<CountingRows *>(this)->countCalls;
        return VectorRows::count();
    }
};

TEST(Passes, JoinPassTakesTheRowCountOnce)
{
    CountingRows rows({"1+1", "2+2", "x"});
    EXPECT_EQ(joinSums(rows), 2u);
    EXPECT_EQ(rows.countCalls, 1u);
    EXPECT_EQ(rows.rows(), (std::vector<std::string>{"2", "4", "x"}));
}

TEST(Passes, AmountPassAddsToTheTallyItIsGivenAndWritesNoRow)
{
    CountingRows rows({"1200", "1+2", "700*3", "note"});
    Tally tally;
    AddBreakdown(tally, 50);
    tallyRows(tally, rows);
    // "1+2" is no amount: only the join pass would make it one.
    EXPECT_EQ(grandTotal(tally), 50 + 1200 + 2100);
    EXPECT_EQ(rows.countCalls, 1u);
    EXPECT_TRUE(rows.replaced.empty());
}

} // namespace

namespace {

using namespace mitoka;

// The amount pass's reading of a row, step by step as the rule says: the
// first ten bytes, every space deleted, split at the first "*", the amount
// read whole, the multiplier with its partial value.
std::optional<AmountLine> amountLineByTheRule(std::string_view row)
{
    std::string text(row.substr(0, TallyTextCapacity));
    deleteSpaces(text);
    const std::size_t star = text.find('*');
    const IntegerReading amount = readInteger(std::string_view(text).substr(0, star));
    if (!amount.readWhole())
        return std::nullopt;
    if (star == std::string::npos)
        return AmountLine{amount.value, 1};
    return AmountLine{amount.value, readInteger(std::string_view(text).substr(star + 1)).value};
}

} // namespace

// Every row of up to five bytes from an alphabet of the bytes that matter
// (digits, space, "*", signs, hexadecimal marks, a lead byte, a letter),
// and longer rows at random: readAmountLine, with its quick way for plain
// digits, reads each one as the rule does.
TEST(AmountLine, ReadsEveryRowAsTheRuleDoes)
{
    constexpr std::string_view Alphabet = "190 *x$-\x89"
                                          "a";
    std::string row;
    const auto check = [&] {
        ASSERT_EQ(readAmountLine(row), amountLineByTheRule(row)) << '"' << row << '"';
    };
    std::function<void(std::size_t)> every = [&](std::size_t left) {
        check();
        if (left == 0)
            return;
        for (const char c : Alphabet) {
            row.push_back(c);
            every(left - 1);
            row.pop_back();
        }
    };
    every(5);

    std::mt19937 random(7);
    constexpr std::string_view Digits = "0123456789";
    for (int i = 0; i < 200000; ++i) {
        row.clear();
        const std::size_t length = random() % 16;
        for (std::size_t k = 0; k < length; ++k) {
            // Mostly digits, so that long runs of them come up.
            const bool digit = random() % 4 != 0;
            row.push_back(digit ? Digits[random() % Digits.size()]
                                : Alphabet[random() % Alphabet.size()]);
        }
        check();
    }
}
