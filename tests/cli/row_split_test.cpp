// Splitting input text into rows, over bytes and over characters alike.
#include "row_split.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <string_view>
#include <vector>

namespace {

using mitoka::cli::splitRows;

// Checks splitRows with one table of texts, once over bytes and once over UTF-16 characters, so
// both forms must agree on every case. A separate test checks that the returned rows are views
// into the text and not copies.
struct SplitCase {
    const char *name;
    std::string_view text;
    std::vector<std::string_view> rows;
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class SplitRows : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitRows, OfBytes)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(splitRows(c.text), c.rows);
}

// Latin-1 turns each byte into exactly one character, so the expected rows can be converted in the
// same way as the text.
TEST_P(SplitRows, OfCharactersMatchesBytes)
{
    const SplitCase &c = GetParam();
    const QString text = QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size()));
    std::vector<QString> rows;
    // The views refer to the local text, which therefore has to outlive this loop.
    for (const QStringView row : splitRows(QStringView(text)))
        rows.push_back(row.toString());
    std::vector<QString> expected;
    for (const std::string_view row : c.rows)
        expected.push_back(QString::fromLatin1(row.data(), static_cast<qsizetype>(row.size())));
    EXPECT_EQ(rows, expected);
}

// A break ends a row and does not open another: "" has no rows, "\n" has one empty row.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitRows,
    testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"OnlyLineFeed", "\n", {""}},
        SplitCase{"OnlyCrLf", "\r\n", {""}}, SplitCase{"TwoLineFeeds", "\n\n", {"", ""}},
        SplitCase{"NoLineBreak", "1200", {"1200"}}, SplitCase{"FinalLineFeed", "1200\n", {"1200"}},
        SplitCase{"FinalCrLf", "1200\r\n", {"1200"}},
        SplitCase{"EmptyRowBeforeEnd", "a\n\nb\n\n", {"a", "", "b", ""}},
        SplitCase{"CrLfBetween", "a\r\nb", {"a", "b"}},
        // Only the CR right before an LF belongs to the break.
        SplitCase{"LoneCrInRow", "a\rb\n", {"a\rb"}}, SplitCase{"FinalLoneCr", "a\r", {"a\r"}},
        SplitCase{"CrBeforeCrLf", "a\r\r\n", {"a\r"}},
        SplitCase{"LineFeedCr", "a\n\rb", {"a", "\rb"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SplitRowsViews, PointIntoTheText)
{
    const std::string_view text = "12\r\n34\n";
    const auto rows = splitRows(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].data(), text.data());
    // Offset 4 is the two digits plus CR and LF.
    EXPECT_EQ(rows[1].data(), text.data() + 4);
}

} // namespace
