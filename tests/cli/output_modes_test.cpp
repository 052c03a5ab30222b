// Each output mode of mitoka-calc, end to end, on the entry memo's sample
// text and on the amounts of the worked examples.
#include "calc_process.h"
#include "sample_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

// Runs mitoka-calc on fixed input and compares the table, column and join output byte for byte,
// and the JSON output member by member. JSON goes through parseJson and then integers or strings,
// which report an element of the wrong type before the values are compared. The expected figures
// rest on one rule: each amount is broken into faces on its own, and the counts are then added up.
struct ModeCase {
    const char *name;
    QStringList arguments;
    QByteArray expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the case's name
// and not a dump of the struct.
void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}

class OutputModeOnSample : public testing::TestWithParam<ModeCase> {};

TEST_P(OutputModeOnSample, PrintsExactly)
{
    const ModeCase &c = GetParam();
    const CalcRun run = runCalcOk(c.arguments, sampleUtf8());
    EXPECT_EQ(run.out, c.expected);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OutputModeOnSample,
    testing::Values(ModeCase{"Table", {}, SampleTable},
                    ModeCase{"Column", {QStringLiteral("--column")}, SampleColumn},
                    // No row of the sample holds a "+": the join pass changes
                    // nothing, and every row comes back as it was.
                    ModeCase{"Join", {QStringLiteral("--join")}, sampleUtf8()}),
    [](const testing::TestParamInfo<ModeCase> &info) { return info.param.name; });

// Uses EXPECT, since ASSERT cannot be used in a function that returns a value. After a parse error
// the object is empty, so the caller's comparisons go on and fail as well.
QJsonObject parseJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// toInteger gives 0 for a value that is not a number, which could pass for a real zero count; the
// isDouble check tells the two apart.
std::vector<qint64> integers(const QJsonArray &array)
{
    std::vector<qint64> values;
    for (const QJsonValue &value : array) {
        EXPECT_TRUE(value.isDouble()) << "not a number";
        values.push_back(value.toInteger());
    }
    return values;
}

QStringList strings(const QJsonArray &array)
{
    QStringList texts;
    for (const QJsonValue &value : array) {
        EXPECT_TRUE(value.isString()) << "not a string";
        texts.append(value.toString());
    }
    return texts;
}

// In the order of "faces", which has no 2000. The seventeen 100s are 2 from 1200, 3 from 350, 3
// from 300, 3 from 800 and 6 from 700*3; breaking up the total 4750 instead would give four 1000s.
const std::vector<qint64> SampleCounts = {0, 0, 1, 4, 17, 1, 0, 0, 0};

TEST(JsonOutput, HoldsRowsCountsColumnAndTotalOfTheSample)
{
    const CalcRun run = runCalcOk({QStringLiteral("--json")}, sampleUtf8());
    const QJsonObject json = parseJson(run.out);
    EXPECT_EQ(strings(json[u"rows"].toArray()), sampleRows());
    EXPECT_EQ(integers(json[u"counts"].toArray()), SampleCounts);
    EXPECT_EQ(strings(json[u"column"].toArray()).join(QStringLiteral("\r\n")).toLatin1(),
              SampleColumn);
    EXPECT_EQ(json[u"total"].toInteger(), 4750);
    EXPECT_EQ(integers(json[u"faces"].toArray()),
              std::vector<qint64>({10000, 5000, 1000, 500, 100, 50, 10, 5, 1}));
    // Its one row that looks like money but counts nothing.
    const QJsonArray doubtful = json[u"doubtful"].toArray();
    ASSERT_EQ(doubtful.size(), 1);
    EXPECT_EQ(doubtful[0].toObject()[u"row"].toInteger(), 9);
    EXPECT_EQ(doubtful[0].toObject()[u"text"].toString(), QStringLiteral("700円が3人"));
    EXPECT_EQ(doubtful[0].toObject()[u"reason"].toString(), QStringLiteral("金額として読めません"));
    EXPECT_EQ(json[u"doubtful_count"].toInteger(), 1);
    EXPECT_EQ(json.size(), 7);
}

TEST(JsonOutput, AmountsOfTheSampleAloneGiveTheSameTally)
{
    const CalcRun run = runCalcOk({QStringLiteral("--json")}, "1200\n35 0\n300\n  800\n700*3\n");
    const QJsonObject json = parseJson(run.out);
    EXPECT_EQ(json[u"total"].toInteger(), 4750);
    EXPECT_EQ(integers(json[u"counts"].toArray()), SampleCounts);
    EXPECT_EQ(strings(json[u"rows"].toArray()),
              QStringList({"1200", "35 0", "300", "  800", "700*3"}));
}

// Only the first two terms of a row are joined: "1+2+3" becomes 3, not 6, and the total is 500 +
// 3.
TEST(JsonOutput, ShowsRowsAfterTheJoinPass)
{
    const CalcRun run = runCalcOk({QStringLiteral("--json")}, "300+200\nnote\n1+2+3\n");
    const QJsonObject json = parseJson(run.out);
    EXPECT_EQ(strings(json[u"rows"].toArray()), QStringList({"500", "note", "3"}));
    EXPECT_EQ(json[u"total"].toInteger(), 503);
}

// The words of the table line that starts with `label`.
QList<QByteArray> tableLine(const QByteArray &table, const QByteArray &label)
{
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // Compares the whole first word, so "5" does not match the rows of 50, 500 or 5000. The
        // empty piece after the last LF still splits into one empty word, which keeps constFirst
        // valid.
        if (words.constFirst() == label)
            return words;
    }
    return {};
}

// One row whose amount, counted out, passes 2^31: nothing may wrap around.
TEST(Totals, AreExactBeyondThirtyTwoBits)
{
    const QByteArray input = "9*$FFFFFFF\n"; // 9 yen, 268435455 times
    // 64 bits wide so that 9 * times below does not overflow. Each 9 is one 5 and four 1s; both
    // rows' amounts still fit in 31 bits, and only their sum, 2415919095, does not.
    const qint64 times = 268435455;

    const CalcRun json = runCalcOk({QStringLiteral("--json")}, input);
    const QJsonObject result = parseJson(json.out);
    EXPECT_EQ(integers(result[u"counts"].toArray()),
              std::vector<qint64>({0, 0, 0, 0, 0, 0, 0, times, 4 * times}));
    EXPECT_EQ(result[u"total"].toInteger(), 9 * times);
    // The total is the last of twelve entries: an empty one, ten rows including 2000, then the
    // total.
    EXPECT_EQ(strings(result[u"column"].toArray()).at(11), QStringLiteral("2415919095"));

    const CalcRun table = runCalcOk({}, input);
    EXPECT_EQ(tableLine(table.out, "5"), QList<QByteArray>({"5", "268435455", "1342177275"}));
    EXPECT_EQ(tableLine(table.out, "1"), QList<QByteArray>({"1", "1073741820", "1073741820"}));
    EXPECT_EQ(tableLine(table.out, "合計"), QList<QByteArray>({"合計", "2415919095"}));
}

struct ColumnCase {
    const char *name;
    QByteArray input;
    QByteArray column;
};

void PrintTo(const ColumnCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColumnOutput : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnOutput, IsTheResultColumnJoinedByCrLf)
{
    const ColumnCase &c = GetParam();
    const CalcRun run = runCalcOk({QStringLiteral("--column")}, c.input);
    EXPECT_EQ(run.out, c.column);
}

// A row's number is its amount, not its count: two 100s show as 200. The fourth entry, for 2000,
// stays 000 even for 9999, whose 4000 is made up of 1000s.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ColumnOutput,
    testing::Values(
        ColumnCase{"Single1200", "1200\n",
                   "\r\n0000\r\n000\r\n000\r\n1000\r\n00\r\n200\r\n0\r\n0\r\n\r\n\r\n1200"},
        // Without amounts every row holds its zero suffix and the total is 0.
        ColumnCase{"NoAmount", "",
                   "\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n0"},
        ColumnCase{"Negative", "-1200\n",
                   "\r\n0000\r\n000\r\n000\r\n-1000\r\n00\r\n-200\r\n0\r\n0\r\n\r\n\r\n-1200"},
        ColumnCase{"EveryCoin", "9999\n",
                   "\r\n0000\r\n5000\r\n000\r\n4000\r\n500\r\n400\r\n50\r\n40\r\n5\r\n4\r\n9999"}),
    [](const testing::TestParamInfo<ColumnCase> &info) { return info.param.name; });

} // namespace
