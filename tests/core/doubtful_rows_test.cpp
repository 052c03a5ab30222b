// Rows that look like money but are not counted as written, and why: one
// table of rows (UTF-8 here, code page 932 for the rule) with their verdict,
// the edge cases decided with them.
#include "doubtful_rows.h"

#include "calculation.h"
#include "code_page_932.h"
#include "sample_memo.h"
#include "vector_rows.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

using mitoka::Doubt;

struct DoubtCase {
    std::string row; // UTF-8
    Doubt doubt;
};

void PrintTo(const DoubtCase &c, std::ostream *os)
{
    *os << '"' << c.row << "\" " << int(c.doubt);
}

std::string cp932(std::string_view utf8)
{
    std::string out;
    mitoka::cp932::encodeUtf8Prefix(utf8, std::numeric_limits<std::size_t>::max(), out);
    return out;
}

class Doubtful : public testing::TestWithParam<DoubtCase> {};

TEST_P(Doubtful, RowHasItsVerdict)
{
    const std::string row = cp932(GetParam().row);
    EXPECT_EQ(mitoka::doubtOf(row), GetParam().doubt);
    // Every verdict but none has a reason to show.
    EXPECT_EQ(mitoka::doubtText(GetParam().doubt).empty(), GetParam().doubt == Doubt::None);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Doubtful,
    testing::Values(
        // Counted as written, or no digit at all: never doubtful.
        DoubtCase{"1200", Doubt::None}, DoubtCase{"700*3", Doubt::None},
        DoubtCase{"35000*1 田中 一郎", Doubt::None}, DoubtCase{"300+200", Doubt::None},
        DoubtCase{"0", Doubt::None}, DoubtCase{"  800", Doubt::None},
        DoubtCase{"35 0", Doubt::None}, DoubtCase{"-500", Doubt::None},
        DoubtCase{"-999999999", Doubt::None}, DoubtCase{"$FFFFFFFF", Doubt::None},
        DoubtCase{"700*3人", Doubt::None}, DoubtCase{"1234567890", Doubt::None},
        DoubtCase{"2147483647", Doubt::None}, DoubtCase{"田中", Doubt::None},
        DoubtCase{"", Doubt::None}, DoubtCase{"↓", Doubt::None}, DoubtCase{"kinosase", Doubt::None},
        // A sign alone holds no digit.
        DoubtCase{"-", Doubt::None}, DoubtCase{"+", Doubt::None},
        // A sum followed by a note: the join keeps both terms, the note
        // holds no digit.
        DoubtCase{"300+200 田中", Doubt::None}, DoubtCase{"300+200円", Doubt::None},
        // Digits that count nothing.
        DoubtCase{"1,200", Doubt::NotAnAmount}, DoubtCase{"1200円", Doubt::NotAnAmount},
        DoubtCase{"¥1,200", Doubt::NotAnAmount}, DoubtCase{"￥1200", Doubt::NotAnAmount},
        DoubtCase{"１２００", Doubt::NotAnAmount}, DoubtCase{"田中 1200", Doubt::NotAnAmount},
        DoubtCase{"1200 田中", Doubt::NotAnAmount}, DoubtCase{"田中\t1200", Doubt::NotAnAmount},
        DoubtCase{"700円が3人", Doubt::NotAnAmount},
        DoubtCase{"2026年12月 手当", Doubt::NotAnAmount}, DoubtCase{"$1G", Doubt::NotAnAmount},
        // A full-width digit far in a long note.
        DoubtCase{"田中さんの立替分の精算は来月の１日", Doubt::NotAnAmount},
        // Only digits, out of range.
        DoubtCase{"3000000000", Doubt::OutOfRange}, DoubtCase{"2147483648", Doubt::OutOfRange},
        DoubtCase{"30000000000000", Doubt::OutOfRange},
        // The number goes on after the first ten bytes.
        DoubtCase{"12345678901", Doubt::CutAfter10Bytes},
        // Eleven bytes: "-214748364" is read, and counted.
        DoubtCase{"-2147483648", Doubt::CutAfter10Bytes},
        DoubtCase{"1000*123456", Doubt::CutAfter10Bytes},
        DoubtCase{"1 2 3 4 5 6", Doubt::CutAfter10Bytes},
        // A sum past its first twenty bytes.
        DoubtCase{"1234567890+123456789012", Doubt::CutAfter20Bytes},
        // More than two terms.
        DoubtCase{"1000+2000+3000", Doubt::DroppedTerm},
        DoubtCase{"1000+2000+3000+4000+5000+6000", Doubt::DroppedTerm},
        DoubtCase{"100+200+          300", Doubt::DroppedTerm},
        // The amount read, other digits not.
        DoubtCase{"田中300+200", Doubt::DigitsLeftOut},
        DoubtCase{"300+200円 2人", Doubt::DigitsLeftOut},
        DoubtCase{"35000*1 田中 3人目", Doubt::DigitsLeftOut},
        DoubtCase{"700*3人 2回目", Doubt::DigitsLeftOut},
        DoubtCase{"700*3 田中 ２", Doubt::DigitsLeftOut},
        // A multiplier of 0 or below, or none after the "*".
        DoubtCase{"700*0", Doubt::NoTimes}, DoubtCase{"700*-2", Doubt::NoTimes},
        DoubtCase{"700*", Doubt::NoTimes}, DoubtCase{"700*人", Doubt::NoTimes}));

// A long row read in parts: the head and what the tail holds give the same
// verdict as the whole row.
TEST(DoubtfulParts, HeadAndTailAgreeWithTheWholeRow)
{
    for (const std::string utf8 :
         {"1234567890+1234567890123", "12345678901234567890123", "1000+2000+3000+4000+5000+6000",
          "35000*1 田中 一郎 いつもありがとうございます", "35000*1 田中 一郎 2回目のお支払いです",
          "田中さんの立替分の精算は来月の１日", "1000+2000            0"}) {
        const std::string row = cp932(utf8);
        const std::string_view rest =
            std::string_view(row).substr(std::min<std::size_t>(20, row.size()));
        mitoka::RowTail tail;
        tail.startsWithDigit = !rest.empty() && rest.front() >= '0' && rest.front() <= '9';
        tail.holdsDigit = mitoka::holdsDigitCp932(std::string(rest));
        EXPECT_EQ(mitoka::doubtOf(std::string_view(row).substr(0, 20), tail), mitoka::doubtOf(row))
            << utf8;
    }
}

// Nothing that counts as written is doubtful, and nothing doubtful of the
// kinds that count nothing adds anything: the verdict agrees with the
// passes on every row of the table.
TEST(DoubtfulParts, RowsThatCountNothingAreTheOnesSaidTo)
{
    for (const auto &c :
         {DoubtCase{"1,200", Doubt::NotAnAmount}, DoubtCase{"3000000000", Doubt::OutOfRange},
          DoubtCase{"700*0", Doubt::NoTimes}, DoubtCase{"１２００", Doubt::NotAnAmount}}) {
        mitoka::Tally tally;
        mitoka::TallyLine(tally, cp932(c.row));
        EXPECT_EQ(mitoka::grandTotal(tally), 0) << c.row;
    }
}

// The memo's doubtful rows as they were before the join pass rewrote them:
// in the sample memo only 「700円が3人」, a note that looks like money.
TEST(DoubtfulRows, AreFoundInTheMemoBeforeTheJoin)
{
    mitoka::test::VectorRows sample(mitoka::test::SampleMemoRows);
    const auto found = mitoka::findDoubtfulRows(sample).first;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].index, 8u);
    EXPECT_EQ(found[0].text, mitoka::test::SampleMemoRows[8]);
    EXPECT_EQ(found[0].doubt, Doubt::NotAnAmount);

    mitoka::test::VectorRows rows({"1000+2000+3000", "1200", "1,200", "300+200", "12345678901"});
    const std::vector<mitoka::DoubtfulRow> expected = {{0, "1000+2000+3000", Doubt::DroppedTerm},
                                                       {2, "1,200", Doubt::NotAnAmount},
                                                       {4, "12345678901", Doubt::CutAfter10Bytes}};
    EXPECT_EQ(mitoka::findDoubtfulRows(rows).first, expected);
    EXPECT_EQ(mitoka::findDoubtfulRows(rows).count, 3u);
    const mitoka::DoubtfulRows firstTwo = mitoka::findDoubtfulRows(rows, 2);
    EXPECT_EQ(firstTwo.first,
              std::vector<mitoka::DoubtfulRow>(expected.begin(), expected.begin() + 2));
    EXPECT_EQ(firstTwo.count, 3u);
    // The join pass then rewrites the first row; the verdict was taken
    // before, on the row as the clerk wrote it.
    mitoka::calculate(rows);
    EXPECT_EQ(rows.rows()[0], "3000");
}

} // namespace
