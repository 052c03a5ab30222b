// mitoka-calc --table: a table from a spreadsheet or a CSV file, converted
// into memo rows and counted by every output mode as typed rows are.
#include "calc_process.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

// A payroll list as a spreadsheet copies it: a header, formatted amounts,
// negatives, a count column and a record without an amount.
const QByteArray Payroll = "氏名\t差引支給額\t人数\r\n"
                           "田中 一郎\t¥35,000\t1\r\n"
                           "鈴木\t▲1,200\t2\r\n"
                           "\"佐藤\n(東京)\"\t1,234円\t3\r\n"
                           "高橋\t未定\t\r\n";
const QByteArray PayrollRows = "氏名 差引支給額 人数\n"
                               "35000*1 田中 一郎\n"
                               "-1200*2 鈴木\n"
                               "1234*3 佐藤 (東京)\n"
                               "高橋 未定\n";

TEST(TableInput, RowsAreTheConvertedRecords)
{
    EXPECT_EQ(calcOutput({"--table", "--rows"}, Payroll), PayrollRows);
    // The same rows in code page 932, from a code page 932 table.
    const CalcRun cp932 = runCalc({"--table", "--rows", "--encoding=cp932"},
                                  "\x8e\x81\x96\xbc,\x8b\xe0\x8a\x7a\r\n\x93\x63\x92\x86,\"\x81\x8f"
                                  "1,200\"\r\n");
    ASSERT_TRUE(cp932.finished);
    EXPECT_EQ(cp932.exitCode, 0) << cp932.err.constData();
    EXPECT_EQ(cp932.out,
              QByteArray("\x8e\x81\x96\xbc \x8b\xe0\x8a\x7a\n1200*1 \x93\x63\x92\x86\n"));
}

// Every output mode counts the table as it counts the rows it converts to.
TEST(TableInput, EveryOutputModeCountsTheConvertedRows)
{
    for (const char *mode : {"--column", "--json", "--csv", "--join"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(calcOutput({"--table", mode}, Payroll), calcOutput({mode}, PayrollRows));
    }
    EXPECT_EQ(calcOutput({"--table"}, Payroll), calcOutput({}, PayrollRows));
    const QByteArray column = calcOutput({"--table", "--column"}, Payroll);
    EXPECT_TRUE(column.endsWith("\r\n" + QByteArray::number(35000 - 2400 + 3702)))
        << column.constData();
    // The envelope table's text column is the converted row.
    EXPECT_TRUE(calcOutput({"--table", "--csv"}, Payroll).contains("\"35000*1 田中 一郎\""));
    EXPECT_TRUE(calcOutput({"--table", "--sheet"}, Payroll).contains("田中 一郎"));
}

TEST(TableInput, ColumnsChosenOnTheCommandLine)
{
    const QByteArray table = "番号,受取人,額面,口数\n1,田中,\"1,000\",2\n2,鈴木,500,1\n";
    EXPECT_EQ(calcOutput({"--table", "--rows", "--amount-column=3", "--name-column", "受取人",
                          "--count-column=口数"},
                         table),
              QByteArray("番号 受取人 額面 口数\n1000*2 田中 1\n500*1 鈴木 2\n"));
}

struct BadTable {
    QStringList arguments;
    QByteArray input;
    QByteArray mention;
};

TEST(TableInput, BadTablesAndOptionsFailWithTheLineAndNoOutput)
{
    const BadTable cases[] = {
        {{"--table"},
         "氏名,金額\n田中,\"1,200\n鈴木,300\n",
         "standard input: line 2: a quoted cell"},
        {{"--table", "--json"}, "氏名\t金額\n田中\t1\n\xFF\t2\n", "line 3 is not valid UTF-8"},
        {{"--table", "--rows"}, "氏名\t金額\n田中\t1\n\xFF\t2\n", "line 3 is not valid UTF-8"},
        {{"--table", "--count-column=枚数"}, "氏名\t金額\n田中\t1\n", "--count-column=枚数"},
        {{"--table", "--amount-column=0"}, "a\t1\n", "numbered from 1"},
        {{"--rows"}, "1200\n", "use it with --table"},
        {{"--amount-column=2"}, "1200\n", "use them with --table"},
        {{"--table", "--rows", "--json"}, "1200\n", "cannot be used with --json"},
    };
    for (const BadTable &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CalcRun run = runCalc(c.arguments, c.input);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
        EXPECT_TRUE(run.err.contains(c.mention)) << run.err.constData();
    }
}

// A table of any length is converted and counted in the same memory: 48 MB
// of records within an address space of 128 MiB.
TEST(TableInput, LargeTablesStreamWithinAFixedMemoryLimit)
{
    const QString limit = !SanitizedBuild ? QStringLiteral("ulimit -v 131072 && ") : QString();
    const CalcRun run = runCalcInShell(
        limit +
        QStringLiteral("{ echo '氏名,金額,人数'; yes '田中,\"¥1,000\",2'; } | head -n 2500001 | "
                       "\"$CALC\" --table --column"));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.endsWith("\r\n5000000000")) << run.out.right(40).constData();
}

} // namespace
