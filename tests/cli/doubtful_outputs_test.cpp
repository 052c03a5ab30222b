// The rows that look like money but are not counted as written, in every
// output of mitoka-calc that names them: --json, the table's last line,
// --sheet and --strict, in both encodings, and in bounded memory.
#include "calc_process.h"
#include "qt_code_page_932.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// A memo with a row of each kind the clerk meets, and rows that count.
const QByteArray Memo = "田中 一郎\n"
                        "35000*1 田中 一郎\n"
                        "1,200\n"
                        "1200円\n"
                        "１２００\n"
                        "田中\t1200\n"
                        "3000000000\n"
                        "12345678901\n"
                        "1000+2000+3000\n"
                        "300+200\n"
                        "700*0\n";

struct Listed {
    qint64 row;
    const char *text;
    const char *reason;
};
const std::vector<Listed> Expected = {
    {3, "1,200", "金額として読めません"},
    {4, "1200円", "金額として読めません"},
    {5, "１２００", "金額として読めません"},
    {6, "田中\t1200", "金額として読めません"},
    {7, "3000000000", "金額が大きすぎます"},
    {8, "12345678901", "先頭の10バイトより後ろの数字は読まれません"},
    {9, "1000+2000+3000", "足し算は2つの項までです (3つ目からは足されません)"},
    {11, "700*0", "人数が読めないか0以下なので数えません"},
};

void expectListed(const QJsonObject &json)
{
    const QJsonArray doubtful = json[u"doubtful"].toArray();
    ASSERT_EQ(std::size_t(doubtful.size()), Expected.size());
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        const QJsonObject entry = doubtful[qsizetype(i)].toObject();
        EXPECT_EQ(entry[u"row"].toInteger(), Expected[i].row);
        EXPECT_EQ(entry[u"text"].toString(), QString::fromUtf8(Expected[i].text));
        EXPECT_EQ(entry[u"reason"].toString(), QString::fromUtf8(Expected[i].reason));
    }
    EXPECT_EQ(json[u"doubtful_count"].toInteger(), qint64(Expected.size()));
    // Nothing changes what counts: 35000 + 1234567890 + 3000 + 500.
    EXPECT_EQ(json[u"total"].toInteger(), 1234606390);
}

TEST(DoubtfulRows, JsonListsThemInBothEncodings)
{
    expectListed(QJsonDocument::fromJson(calcOutput({QStringLiteral("--json")}, Memo)).object());
    const QByteArray cp932 = mitoka::cp932::encode(QString::fromUtf8(Memo));
    const QByteArray out =
        calcOutput({QStringLiteral("--json"), QStringLiteral("--encoding=cp932")}, cp932);
    // From code page 932 the JSON is ASCII, every other character escaped.
    EXPECT_TRUE(
        std::all_of(out.begin(), out.end(), [](char c) { return c > 0 && c < 0x7F || c == '\n'; }));
    expectListed(QJsonDocument::fromJson(out).object());
}

TEST(DoubtfulRows, JsonListsTheFirstThousandAndCountsThemAll)
{
    QByteArray memo;
    for (int i = 0; i < 1500; ++i)
        memo += i == 1200 ? "1200\n" : "1,200\n";
    // A text longer than what is kept of it ends in "…".
    memo += QByteArray(600, 'a') + "1\n";
    const QJsonObject json =
        QJsonDocument::fromJson(calcOutput({QStringLiteral("--json")}, memo)).object();
    const QJsonArray doubtful = json[u"doubtful"].toArray();
    EXPECT_EQ(doubtful.size(), 1000);
    EXPECT_EQ(doubtful[999].toObject()[u"row"].toInteger(), 1000);
    EXPECT_EQ(json[u"doubtful_count"].toInteger(), 1500);

    const QJsonObject longRow = QJsonDocument::fromJson(calcOutput({QStringLiteral("--json")},
                                                                   QByteArray(600, 'a') + "1\n"))
                                    .object()[u"doubtful"]
                                    .toArray()[0]
                                    .toObject();
    EXPECT_EQ(longRow[u"text"].toString(), QString(512, QLatin1Char('a')) + QStringLiteral("…"));
}

TEST(DoubtfulRows, TheTableEndsWithHowManyAndTheFirstFew)
{
    const QByteArray out = calcOutput({}, Memo);
    EXPECT_TRUE(
        out.endsWith("数えていない行が 8 行あります: 3行目「1,200」金額として読めません、"
                     "4行目「1200円」金額として読めません、5行目「１２００」金額として読めません、"
                     "ほか 5 行\n"))
        << out.constData();
    // None: the table ends with its total, as before.
    EXPECT_TRUE(calcOutput({}, "1200\n田中\n").endsWith(" 合計        1200\n"));
}

TEST(DoubtfulRows, TheSheetShowsThemFirst)
{
    const QByteArray page = calcOutput({QStringLiteral("--sheet")}, Memo);
    const qsizetype section = page.indexOf("<h2>数えていない行</h2>");
    ASSERT_GE(section, 0) << page.constData();
    EXPECT_LT(section, page.indexOf("<h2>銀行で用意するお金</h2>"));
    EXPECT_TRUE(
        page.contains("<td class=\"n\">9</td><td class=\"text\"><bdi>1000+2000+3000</bdi></td>"
                      "<td>足し算は2つの項までです (3つ目からは足されません)</td>"));
    EXPECT_TRUE(page.contains("書かれたとおりには数えていない行が 8 行あります"));
}

TEST(DoubtfulRows, StrictNamesEachOnStandardErrorAndEndsWithStatus1)
{
    const CalcRun run = runCalc({QStringLiteral("--strict"), QStringLiteral("--column")}, Memo);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.endsWith("\r\n1234606390")); // the output is written whole
    QByteArrayList lines = run.err.split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(std::size_t(lines.size()), Expected.size());
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        QByteArray text(Expected[i].text);
        text.replace('\t', "\\t"); // a control character, shown escaped
        EXPECT_EQ(lines[qsizetype(i)], "row " + QByteArray::number(Expected[i].row) + ": \"" +
                                           text + "\": " + Expected[i].reason);
    }
    // From code page 932, the messages are UTF-8 all the same.
    const CalcRun cp932 = runCalc({QStringLiteral("--strict"), QStringLiteral("--encoding=cp932")},
                                  mitoka::cp932::encode(QStringLiteral("700円が3人\n")));
    EXPECT_EQ(cp932.exitCode, 1);
    EXPECT_EQ(cp932.err, "row 1: \"700円が3人\": 金額として読めません\n");
}

TEST(DoubtfulRows, StatusStaysAsItWasWithoutStrictOrWithBadInput)
{
    const CalcRun plain = runCalc({QStringLiteral("--column")}, Memo);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.err.isEmpty());
    const CalcRun none = runCalc({QStringLiteral("--strict")}, "1200\n田中\n");
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.err.isEmpty());
    // Bad input is status 2, doubtful rows before it or not.
    const CalcRun bad = runCalc({QStringLiteral("--strict")}, "1,200\n\xff\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.out.isEmpty());
}

// 200 MB of rows that are all doubtful, of every kind, long ones among
// them: the list stays bounded, and so does the memory. (The sanitized
// build, which neither measures memory nor runs at full speed, reads a
// tenth of it.)
TEST(DoubtfulRows, AnyNumberOfThemTakesBoundedMemory)
{
    const long cycles = SanitizedBuild ? 300000 : 3000000; // 64 bytes each
    const CalcRun run = runCalcInShell(
        QStringLiteral(
            "long=$(head -c 40000 /dev/zero | tr '\\0' a); "
            "{ yes \"$(printf '1,200\\n１２００\\n1000+2000+3000\\n12345678901\\n700*0\\n"
            "田中 1200')\" | head -n %1; yes \"${long}1\" | head -n 120; } "
            "| \"$CALC\" --json | tail -c 40")
            .arg(6 * cycles));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(
        run.out.endsWith("\"doubtful_count\":" + QByteArray::number(6 * cycles + 120) + "}\n"))
        << run.out.constData();
    if (SanitizedBuild)
        return;
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 16 * 1024) << "KiB at most, of mitoka-calc and the shell's tools";
}

} // namespace
