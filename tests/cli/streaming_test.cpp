// mitoka-calc reads its input block by block and writes as it goes: rows
// longer than any block, inputs far larger than the memory it may use, and
// inputs without an end.
#include "calc_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Longer than the block the calculator reads at a time, several times over.
constexpr qsizetype LongRow = 300'000;

QJsonObject json(const CalcRun &run)
{
    return QJsonDocument::fromJson(run.out).object();
}

TEST(LongRows, AreJoinedFromTheirFirstBytesAndTheRestIsDropped)
{
    const QByteArray input = "1+2" + QByteArray(LongRow, 'x') + "\r\n5\r\n";
    const CalcRun run = runCalcOk({QStringLiteral("--join")}, input);
    EXPECT_EQ(run.out, QByteArray("3\r\n5\r\n"));
}

TEST(LongRows, PassThroughWholeInEitherEncoding)
{
    // Multi-byte characters all along, so that blocks end inside them.
    const QByteArray utf8 = QStringLiteral("あ").repeated(LongRow / 3).toUtf8() + "\n1200";
    const QByteArray cp932 = QByteArray("\x81\x60").repeated(LongRow / 2) + "\r1200\r";
    const struct {
        QStringList arguments;
        QByteArray input;
    } runs[] = {{{QStringLiteral("--join")}, utf8},
                {{QStringLiteral("--join"), QStringLiteral("--encoding=cp932")}, cp932}};
    for (const auto &[arguments, input] : runs) {
        const CalcRun run = runCalcOk(arguments, input);
        EXPECT_TRUE(run.out == input) << "output of " << run.out.size() << " bytes differs";
    }

    const CalcRun run = runCalcOk({QStringLiteral("--json")}, utf8);
    const QJsonArray rows = json(run)[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toString(), QStringLiteral("あ").repeated(LongRow / 3));
    EXPECT_EQ(json(run)[u"total"].toInteger(), 1200);
}

TEST(LongRows, AnInvalidByteFarIntoARowNamesTheRow)
{
    const QByteArray input = "1200\n" + QByteArray(LongRow, 'x') + "\xff" + "\n300\n";
    const CalcRun run = runCalc({QStringLiteral("--column")}, input);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains("line 2 is not valid UTF-8")) << run.err.constData();
}

// Memory stays the same whatever the input's size: 60 MB of rows within an
// address space of 128 MiB, which holding the input would exceed.
TEST(LargeInput, IsCalculatedWithinAFixedMemoryLimit)
{
    const QString limit = !SanitizedBuild ? QStringLiteral("ulimit -v 131072 && ") : QString();
    const CalcRun run =
        runCalcInShell(limit + QStringLiteral("yes 1 | head -c 60000000 | \"$CALC\" --column"));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.endsWith("\r\n30000000")) << run.out.right(40).constData();
}

TEST(LargeInput, ForTheSheetUpToItsRowLimitIsPrinted)
{
    // Rows that do not count do not use up the limit.
    const CalcRun run = runCalcInShell(
        QStringLiteral("yes 'note' | head -n 5000 > rows; yes 1 | head -n 10000 >> rows; "
                       "\"$CALC\" --sheet rows; rm rows"));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.contains("合計 10,000円"));
    // The last row is number 15,000, the last that counts.
    EXPECT_TRUE(run.out.contains("<tr><td class=\"n\">15,000</td>"));
}

} // namespace
