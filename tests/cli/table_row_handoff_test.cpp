// mitoka-calc --table hands the converter's rows to the calculator as rows:
// the awkward ones among them (a first cell that starts with a byte order
// mark, a row far longer than a block, rows before a fault in the table)
// must count and show as the same rows typed into the memo do.
#include "calc_process.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

struct HandoffCase {
    const char *name;
    std::string table;
};

// Amount rows around the awkward one, so that a row lost, doubled or
// counted wrongly changes the counts.
std::string amountRows(int from, int to)
{
    std::string rows;
    for (int i = from; i < to; ++i)
        rows += "名前\t" + std::to_string(1000 + 5 * i) + "\t" + std::to_string(1 + i % 3) + "\n";
    return rows;
}

TEST(TableRowHandoff, AwkwardRowsCountAsTheirTypedRows)
{
    const std::string longName(100000, 'x');
    const HandoffCase cases[] = {
        // The table's own mark is dropped; the first cell's U+FEFF stays,
        // and the memo reads it as the mark before its first row.
        {"mark in the first cell", "\xEF\xBB\xBF\xEF\xBB\xBF" + amountRows(0, 5)},
        {"mark alone in the first cell", "\xEF\xBB\xBF\xEF\xBB\xBF\n" + amountRows(0, 5)},
        {"a row longer than a block", amountRows(0, 300) + longName + "\t1200\t2\n\"" + longName +
                                          "\"\n" + amountRows(300, 600)},
        {"notes that look like money", "メモ\t金額\n3+4\t\n$12\t\n" + amountRows(0, 250) + "500\n"},
        {"an empty table", ""},
    };
    for (const HandoffCase &c : cases) {
        const QByteArray table = QByteArray::fromStdString(c.table);
        const QByteArray rows = calcOutput({"--table", "--rows"}, table);
        for (const QStringList &mode : {QStringList{}, QStringList{"--json"}, QStringList{"--csv"},
                                        QStringList{"--strict", "--json"}}) {
            SCOPED_TRACE(std::string(c.name) + " " + mode.join(' ').toStdString());
            const CalcRun fromTable = runCalc(QStringList{"--table"} + mode, table);
            const CalcRun typed = runCalc(mode, rows);
            ASSERT_TRUE(fromTable.finished && typed.finished);
            EXPECT_EQ(fromTable.exitCode, typed.exitCode);
            EXPECT_EQ(fromTable.out, typed.out);
            EXPECT_EQ(fromTable.err, typed.err);
        }
    }
}

// A fault in the table ends the run with its line; every doubtful row
// converted before it has been reported with --strict, also when the fault
// is in the same block of the table as they are (past the first 200
// records, which wait until the table's columns are told).
TEST(TableRowHandoff, DoubtfulRowsBeforeAFaultAreReportedThenTheFault)
{
    const QByteArray table =
        QByteArray::fromStdString("名前\t金額\t人数\n3+4\t\t\n" + amountRows(0, 10) + "$12\t\t\n" +
                                  amountRows(10, 250) + "x\t\"open\n" + amountRows(20, 30));
    const CalcRun run = runCalc({"--table", "--strict", "--json"}, table);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    const QStringList lines = QString::fromUtf8(run.err).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith("row 2: \"")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("row 13: \"")) << lines[1].toStdString();
    EXPECT_TRUE(
        lines[2].endsWith("line 254: a quoted cell starts here and is never closed by a '\"'."))
        << lines[2].toStdString();
}

} // namespace
