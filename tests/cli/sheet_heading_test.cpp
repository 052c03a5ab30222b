// --title and --date head the sheet: the title escaped and shown as text in
// both encodings, the date only when it is a day of the calendar; any other
// value is a clear error with exit status 2 and nothing written.
#include "calc_process.h"

#include <gtest/gtest.h>

#include <code_page_932.h>

#include <ostream>

namespace {

const QString Sheet = QStringLiteral("--sheet");

struct BadDateCase {
    const char *name;
    QStringList arguments;
};

void PrintTo(const BadDateCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadHeading : public testing::TestWithParam<BadDateCase> {};

TEST_P(BadHeading, FailsWithAMessageAndNoOutput)
{
    const CalcRun run = runCalc(GetParam().arguments, "1200\n");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    EXPECT_TRUE(run.err.contains("mitoka-calc: ")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("--help")) << run.err.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadHeading,
    testing::Values(BadDateCase{"NotALeapYear", {Sheet, QStringLiteral("--date=2026-02-29")}},
                    BadDateCase{"Month13", {Sheet, QStringLiteral("--date=2026-13-01")}},
                    BadDateCase{"April31", {Sheet, QStringLiteral("--date=2026-04-31")}},
                    BadDateCase{"ShortForm", {Sheet, QStringLiteral("--date=26-1-1")}},
                    BadDateCase{"Empty", {Sheet, QStringLiteral("--date=")}},
                    BadDateCase{"EmptyNextArgument", {Sheet, QStringLiteral("--date"), QString()}},
                    BadDateCase{"Missing", {Sheet, QStringLiteral("--date")}},
                    BadDateCase{"Slashes", {Sheet, QStringLiteral("--date=2026/12/25")}},
                    BadDateCase{"TitleWithoutSheet", {QStringLiteral("--title=12月分")}},
                    BadDateCase{"DateWithCsv",
                                {QStringLiteral("--csv"), QStringLiteral("--date=2026-12-25")}}),
    [](const testing::TestParamInfo<BadDateCase> &info) { return std::string(info.param.name); });

TEST(BadHeading, NamesTheDateGivenAndTheFormWanted)
{
    const CalcRun run = runCalc({Sheet, QStringLiteral("--date=2026-02-29")}, "1200\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("Invalid date '2026-02-29' in --date")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("YYYY-MM-DD")) << run.err.constData();
    // A value with an escape sequence is shown escaped, as every value is.
    const CalcRun escaped = runCalc({Sheet, QString::fromUtf8("--date=\x1b[2J")}, "1200\n");
    EXPECT_EQ(escaped.exitCode, 2);
    EXPECT_TRUE(escaped.err.contains("'\\e[2J'")) << escaped.err.constData();
    EXPECT_FALSE(escaped.err.contains("\x1b"));
}

TEST(SheetHeadingOptions, HeadTheSheetWithTheTitleAndAValidDate)
{
    // Both ways of giving a value; 2024 is a leap year.
    const QByteArray page =
        calcOutput({Sheet, QStringLiteral("--title"), QStringLiteral("12月分 給与"),
                    QStringLiteral("--date=2024-02-29")},
                   "1200\n");
    EXPECT_TRUE(page.contains("<title>12月分 給与 金種表</title>")) << page.constData();
    EXPECT_TRUE(page.contains("<h1><bdi class=\"title\">12月分 給与</bdi>　金種表</h1>\n"
                              "<p class=\"date\">日付 <time datetime=\"2024-02-29\">"
                              "2024年2月29日（木）</time></p>"));
    EXPECT_TRUE(page.contains("検算：金種の合計 1,200円 ＝ 封筒の合計 1,200円　一致"));
    // Without them the sheet is headed by its name alone.
    const QByteArray plain = calcOutput({Sheet}, "1200\n");
    EXPECT_TRUE(plain.contains("<h1>金種表</h1>\n<p>封筒 1通"));
    EXPECT_FALSE(plain.contains("<time"));
}

TEST(SheetHeadingOptions, TheTitleIsTextThatCannotActOnThePage)
{
    const QString title =
        QString::fromUtf8("<script>alert(1)</script> \u202E0009 \u2067給与\u2069 \"&\"");
    const QByteArray page = calcOutput({Sheet, QStringLiteral("--title=") + title}, "1200\n");
    const QByteArray shown = "&lt;script&gt;alert(1)&lt;/script&gt; [U+202E]0009 "
                             "[U+2067]給与[U+2069] &quot;&amp;&quot;";
    EXPECT_TRUE(page.contains("<title>" + shown + " 金種表</title>")) << page.constData();
    EXPECT_TRUE(page.contains("<bdi class=\"title\">" + shown + "</bdi>"));
    EXPECT_FALSE(page.contains("<script"));
    EXPECT_FALSE(page.contains("\u202E"));
    EXPECT_FALSE(page.contains("\u2067"));
}

TEST(SheetHeadingOptions, ALongTitleIsCutAtACharacter)
{
    const QString title = QString(500, QChar(0x7D66)); // 500 times 給
    const QByteArray page = calcOutput({Sheet, QStringLiteral("--title=") + title}, "1200\n");
    const QByteArray shown = QString(100, QChar(0x7D66)).toUtf8() + "…";
    EXPECT_TRUE(page.contains("<bdi class=\"title\">" + shown + "</bdi>")) << page.constData();
    EXPECT_FALSE(page.contains(QString(101, QChar(0x7D66)).toUtf8()));
}

// The title is given in UTF-8 and written in the sheet's encoding.
TEST(SheetHeadingOptions, TheTitleIsWrittenInCodePage932WhenTheSheetIs)
{
    const QByteArray page = calcOutput(
        {Sheet, QStringLiteral("--encoding=cp932"), QStringLiteral("--title=12月分 給与")},
        "1200\n");
    const std::string text = mitoka::cp932::decodeToUtf8(page.toStdString());
    EXPECT_NE(text.find("<h1><bdi class=\"title\">12月分 給与</bdi>　金種表</h1>"),
              std::string::npos)
        << text;
    EXPECT_FALSE(page.contains("給与")); // not left in UTF-8
}

} // namespace
