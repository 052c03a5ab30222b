// How mitoka-calc turns its input into rows, end to end: line breaks, the
// empty last line, a byte order mark, and where the input comes from.
#include "calc_process.h"
#include "sample_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RowsCase {
    const char *name;
    QByteArray input;
    QStringList rows;
    qint64 total;
};

void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << c.name;
}

class InputRowsOf : public testing::TestWithParam<RowsCase> {};

TEST_P(InputRowsOf, AreItsLines)
{
    const RowsCase &c = GetParam();
    const CalcRun run = runCalcOk({QStringLiteral("--json")}, c.input);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QStringList rows;
    for (const QJsonValue &row : json[u"rows"].toArray())
        rows.append(row.toString());
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(json[u"total"].toInteger(), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputRowsOf,
    testing::Values(RowsCase{"Empty", "", {}, 0}, RowsCase{"OneLineBreak", "\n", {""}, 0},
                    RowsCase{"NoFinalLineBreak", "1200\n300", {"1200", "300"}, 1500},
                    // The empty line after the final line break is not a row, but an
                    // empty line before it is.
                    RowsCase{"FinalLineBreak", "1200\n", {"1200"}, 1200},
                    RowsCase{"EmptyLastRow", "1200\n\n", {"1200", ""}, 1200},
                    RowsCase{"CrLf",
                             "1200\r\n35 0\r\n300\r\n  800\r\n700*3\r\n",
                             {"1200", "35 0", "300", "  800", "700*3"},
                             4750},
                    RowsCase{"MixedBreaks", "1\r\n2\n3\r\n", {"1", "2", "3"}, 6},
                    // A lone CR ends a row as in the window's memo, and so do the
                    // line and paragraph separators.
                    RowsCase{"LoneCr", "12\r00\n5\n", {"12", "00", "5"}, 17},
                    RowsCase{"LoneCrsOnly", "100\r200\r300\r", {"100", "200", "300"}, 600},
                    RowsCase{"CrBeforeCrLf", "7\r\r\n", {"7", ""}, 7},
                    RowsCase{"Separators",
                             "100\xE2\x80\xA8"
                             "200\xE2\x80\xA9"
                             "300",
                             {"100", "200", "300"},
                             600},
                    RowsCase{"ByteOrderMark",
                             "\xEF\xBB\xBF"
                             "1200\n",
                             {"1200"},
                             1200}),
    [](const auto &info) { return std::string(info.param.name); });

class FileInput : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(file.open());
        file.write(sampleUtf8());
        file.flush();
    }
    QTemporaryFile file;
};

TEST_F(FileInput, ReadsTheNamedFile)
{
    const CalcRun run = runCalcOk({QStringLiteral("--column"), file.fileName()});
    EXPECT_EQ(run.out, SampleColumn);
}

TEST_F(FileInput, DashReadsStandardInputInstead)
{
    const CalcRun run = runCalcOk({QStringLiteral("--column"), QStringLiteral("-")}, "1200\n");
    EXPECT_TRUE(run.out.endsWith("\r\n1200")) << run.out.constData();
}

TEST_F(FileInput, OptionsMayFollowTheFile)
{
    const CalcRun run = runCalcOk({file.fileName(), QStringLiteral("--column")});
    EXPECT_EQ(run.out, SampleColumn);
}

} // namespace
