// mitoka-calc --table counts the rows a table converts to without reading
// the plain amount rows again: every output mode must give, byte for byte,
// what it gives for the same rows typed into the memo, on tables with every
// kind of cell in random order, in both encodings.
#include "calc_process.h"
#include "code_page_932.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A table of `records` records, tab-separated, a header first: names with
// digits, "+" and full-width digits among plain ones; amounts of every form
// the conversion reads, and some it keeps as notes; counts of every width.
std::string generatedTable(unsigned seed, int records)
{
    const std::vector<std::string> names = {
        "田中 一郎", "鈴木", "佐藤 美咲",   "高橋12",      "伊藤+", "渡辺３",
        "3+4",       "$12",  "ｻﾄｳ",         "小林 ５郎",   "x",     "",
        "+",         "7",    "山本 (東京)", "加藤\u3000恵"};
    const std::vector<std::string> amounts = {
        "1200", "-1200",     "35,000",     "¥251,000", "▲1,200", "35,000円", "",
        "未定", "999999999", "1234567890", "0",        "-0",     "7",        "123456789"};
    const std::vector<std::string> counts = {"1",  "2",         "3",      "0", "",
                                             "10", "999999999", "123456", "01"};
    std::mt19937 random(seed);
    std::string table = "氏名\t金額\t人数\n";
    for (int i = 0; i < records; ++i) {
        table += names[random() % names.size()] + '\t' + amounts[random() % amounts.size()] + '\t' +
                 counts[random() % counts.size()] + '\n';
    }
    return table;
}

QByteArray cp932Of(const std::string &utf8)
{
    return QByteArray::fromStdString(
        mitoka::cp932::encode(QString::fromStdString(utf8).toStdU16String()));
}

TEST(TableRowsCounting, EveryModeCountsTheTableAsItsTypedRows)
{
    for (const bool cp932 : {false, true}) {
        const std::string utf8Table = generatedTable(cp932 ? 11 : 5, 4000);
        const QByteArray table = cp932 ? cp932Of(utf8Table) : QByteArray::fromStdString(utf8Table);
        const QStringList encoding = {cp932 ? "--encoding=cp932" : "--encoding=utf-8"};
        const QByteArray rows = calcOutput(encoding + QStringList{"--table", "--rows"}, table);
        ASSERT_GT(rows.count('\n'), 4000);
        for (const QStringList &mode :
             {QStringList{}, QStringList{"--json"}, QStringList{"--csv"}, QStringList{"--column"},
              QStringList{"--with-2000"}, QStringList{"--strict", "--json"}}) {
            SCOPED_TRACE((encoding + mode).join(' ').toStdString());
            const CalcRun fromTable = runCalc(encoding + QStringList{"--table"} + mode, table);
            const CalcRun typed = runCalc(encoding + mode, rows);
            ASSERT_TRUE(fromTable.finished && typed.finished);
            EXPECT_EQ(fromTable.exitCode, typed.exitCode);
            EXPECT_EQ(fromTable.out, typed.out);
            EXPECT_EQ(fromTable.err, typed.err);
        }
    }
}

} // namespace
