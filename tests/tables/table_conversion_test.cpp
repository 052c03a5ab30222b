#include "table_conversion.h"

#include "calculation.h"
#include "code_page_932.h"
#include "doubtful_rows.h"
#include "vector_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mitoka::tables {
namespace {

using Rows = std::vector<std::string>;

TableOptions utf8Rows()
{
    TableOptions options;
    options.output = ByteEncoding::Utf8;
    return options;
}

Rows rowsOf(const ConvertedTable &converted)
{
    Rows rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = converted.rows.find('\n', start);
        rows.push_back(converted.rows.substr(start, end - start));
        if (end == std::string::npos)
            return rows;
        start = end + 1;
    }
}

Rows convertedRows(std::string_view table, const TableOptions &options = utf8Rows())
{
    const ConvertedTable converted = convertTable(table, options);
    EXPECT_FALSE(converted.error) << converted.error->message;
    return rowsOf(converted);
}

std::string cp932Of(std::string_view utf8Text)
{
    std::string out;
    cp932::encodeUtf8Prefix(utf8Text, utf8Text.size(), out);
    return out;
}

// What the memo's Calculate command counts for code page 932 rows.
Count memoTotal(const Rows &rows)
{
    test::VectorRows memo(rows);
    return grandTotal(calculate(memo));
}

TEST(TableConversion, EachRecordBecomesTheRowTheMemoReads)
{
    struct Case {
        std::string table;
        Rows rows;
    };
    const Case cases[] = {
        // A header names the columns; it stays as a note row.
        {"氏名\t金額\n田中 一郎\t35,000\n鈴木\t¥1,200\n佐藤\t▲500\n高橋\t(2,000)\n",
         {"氏名 金額", "35000*1 田中 一郎", "1200*1 鈴木", "-500*1 佐藤", "-2000*1 高橋"}},
        // The amount column by its header, a count column, other cells after the name.
        {"社員番号\t氏名\t支給額\t差引支給額\t人数\n"
         "1001\t田中\t300,000\t251,000円\t1\n"
         "1002\t鈴木\t700\t700\t3人\n",
         {"社員番号 氏名 支給額 差引支給額 人数", "251000*1 田中 1001 300,000",
          "700*3 鈴木 1002 700"}},
        // A title row before the header stays a note, as does the header.
        {"2024年4月分 給与\n\n氏名\t人数\t支給額\n田中\t2\t1,000\n",
         {"2024年4月分 給与", "", "氏名 人数 支給額", "1000*2 田中"}},
        // No header: the rightmost amount column, the first text column.
        {"1\t田中\t１，２００\n2\t鈴木\t￥800\n", {"1200*1 田中 1", "800*1 鈴木 2"}},
        // Names that would change the reading are moved past the bytes read.
        {"氏名\t金額\n5号\t35,000\nA+1\t1,200\n",
         {"氏名 金額", "35000*1             5号", "1200*1              A+1"}},
        // "*1" has no room after nine digits: the amount alone counts once.
        {"氏名\t金額\n田中\t123,456,789\n", {"氏名 金額", "123456789           田中"}},
        // What cannot be counted stays as its cells, as they were.
        {"氏名\t金額\n田中\t\n鈴木\t未定\n佐藤\t3,000,000,000\n\t\n",
         {"氏名 金額", "田中", "鈴木 未定", "佐藤 3,000,000,000", ""}},
        // A note the memo would count or join is moved past the bytes read.
        {"金額\n$12\n3+4\n1,200\n",
         {"金額", "                    $12", "                    3+4", "1200*1"}},
        // Quoted cells with a tab and a line break keep to one row.
        {"氏名\t金額\n\"田中\t一郎\"\t\"35,000\"\n\"東京\n支店\"\t500\n",
         {"氏名 金額", "35000*1 田中 一郎", "500*1 東京 支店"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(convertedRows(c.table), c.rows);
    }
}

TEST(TableConversion, CountsWhatTheAmountColumnAddsUpTo)
{
    // Payroll as a program exports it: formatted amounts, negatives, counts.
    const std::string table = "氏名,差引支給額,人数\r\n"
                              "田中 一郎,\"35,000\",1\r\n"
                              "鈴木,\"1,2\",1\r\n" // not an amount: a note
                              "佐藤,\"▲1,200\",2\r\n"
                              "高橋,\"￥123,456,789\",1\r\n"
                              "伊藤,\"1,234,567\",3\r\n"
                              "渡辺,0,5\r\n";
    TableOptions options;
    options.output = ByteEncoding::Cp932;
    const ConvertedTable converted = convertTable(table, options);
    ASSERT_FALSE(converted.error);
    EXPECT_EQ(converted.summary.separator, ',');
    EXPECT_TRUE(converted.summary.header);
    EXPECT_EQ(converted.summary.amountRows, 5u);
    EXPECT_EQ(memoTotal(rowsOf(converted)), 35000 - 1200 * 2 + 123456789 + 1234567 * 3 + 0);
}

TEST(TableConversion, RowsThatCannotBeCountedShowAsDoubtful)
{
    const std::string table = "氏名\t金額\t人数\n"
                              "田中\t3,000,000,000\t1\n"
                              "鈴木\t123,456,789\t12\n"
                              "佐藤\t12,345,678,901,234,567,890\t1\n"
                              "高橋\t1200\t\n";
    TableOptions options;
    const ConvertedTable converted = convertTable(table, options);
    ASSERT_FALSE(converted.error);
    const Rows rows = rowsOf(converted);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(converted.summary.uncountable, 3u);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_NE(doubtOf(rows[i]), Doubt::None) << i;
        test::VectorRows one({rows[i]});
        EXPECT_EQ(grandTotal(calculate(one)), 0) << i; // never a wrong amount
    }
    EXPECT_EQ(rows[4], "1200*1 " + cp932Of("高橋")); // an empty count is one
    EXPECT_EQ(memoTotal(rows), 1200);
}

TEST(TableConversion, NothingIsLost)
{
    const std::vector<std::vector<std::string>> records = {
        {"社員番号", "氏名", "所属", "金額"},
        {"A-1", "田中 一郎", "営業部", "35,000"},
        {"A-2", "鈴木", "", "未定"},
        {"A-3", "佐藤", "経理部", ""},
        {"A-4", "高橋", "総務,人事", "▲1,200"},
        {"A-5", "伊藤", "\"本社\"", "99,999,999,999"},
    };
    std::string table;
    for (const auto &record : records) {
        for (std::size_t j = 0; j < record.size(); ++j) {
            if (j > 0)
                table += ',';
            std::string quoted = "\"";
            for (const char c : record[j])
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            table += quoted + "\"";
        }
        table += "\r\n";
    }
    const Rows rows = convertedRows(table);
    ASSERT_EQ(rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = 0; j < records[i].size(); ++j) {
            std::string shown = records[i][j];
            if (i == 1 && j == 3)
                shown = "35000*1";
            if (i == 4 && j == 3)
                shown = "-1200*1";
            EXPECT_NE(rows[i].find(shown), std::string::npos)
                << "record " << i << " cell " << j << ": " << rows[i];
        }
    }
}

TEST(TableConversion, ReadsUtf8AndCodePage932WithAndWithoutAByteOrderMark)
{
    const std::string utf8Table = "氏名,金額\r\n田中,\"１，２００円\"\r\n鈴木,△300\r\n";
    const Rows expected = {cp932Of("氏名 金額"), "1200*1 " + cp932Of("田中"),
                           "-300*1 " + cp932Of("鈴木")};
    TableOptions detect;
    TableOptions cp932Input;
    cp932Input.input = ByteEncoding::Cp932;
    TableOptions utf8Input;
    utf8Input.input = ByteEncoding::Utf8;
    EXPECT_EQ(convertedRows(utf8Table, detect), expected);
    EXPECT_EQ(convertedRows("\xEF\xBB\xBF" + utf8Table, detect), expected);
    EXPECT_EQ(convertedRows("\xEF\xBB\xBF" + utf8Table, cp932Input), expected);
    EXPECT_EQ(convertedRows(cp932Of(utf8Table), detect), expected);
    EXPECT_EQ(convertedRows(cp932Of(utf8Table), cp932Input), expected);
    const ConvertedTable wrong = convertTable(cp932Of(utf8Table), utf8Input);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->kind, TableError::Kind::InvalidBytes);
    EXPECT_EQ(wrong.error->line, 1u);
    EXPECT_TRUE(wrong.rows.empty());
}

TEST(TableConversion, StreamedInAnyBlocksAsConvertedWhole)
{
    std::string utf8Table = "氏名\t金額\t人数\r\n";
    for (int i = 0; i < 450; ++i)
        utf8Table += "名前" + std::to_string(i) + "\t\"￥" + std::to_string(i % 7) + "," +
                     std::to_string(100 + i % 900) + "\"\t" + std::to_string(1 + i % 3) +
                     (i % 50 == 0 ? "\n" : "\r\n");
    // Blocks that end inside characters of either encoding, and inside CR LF.
    for (const ByteEncoding encoding : {ByteEncoding::Utf8, ByteEncoding::Cp932}) {
        const std::string table = encoding == ByteEncoding::Utf8 ? utf8Table : cp932Of(utf8Table);
        TableOptions options;
        options.input = encoding;
        options.output = encoding;
        const ConvertedTable whole = convertTable(table, options);
        ASSERT_FALSE(whole.error);
        for (const std::size_t block : {std::size_t(1), std::size_t(7), std::size_t(4096)}) {
            struct Joined final : MemoRowSink {
                std::string text;
                void row(std::string_view row) override { text.append(row).append("\n"); }
            } joined;
            TableConverter converter(options);
            for (std::size_t i = 0; i < table.size(); i += block)
                ASSERT_FALSE(converter.feed(std::string_view(table).substr(i, block), joined));
            ASSERT_FALSE(converter.finish(joined));
            EXPECT_EQ(joined.text, whole.rows + "\n") << "block " << block;
            EXPECT_EQ(converter.summary().amountRows, 450u);
        }
    }
}

TEST(TableConversion, ColumnsChosenByNumberOrHeader)
{
    const std::string table = "番号\t受取人\t額面\t口数\n1\t田中\t1,000\t2\n2\t鈴木\t500\t1\n";
    TableOptions options = utf8Rows();
    options.columns.amount.text = "3";
    options.columns.name.text = "受取人";
    options.columns.count.text = "口数";
    EXPECT_EQ(convertedRows(table, options),
              (Rows{"番号 受取人 額面 口数", "1000*2 田中 1", "500*1 鈴木 2"}));
    options.columns.count.text = "枚数";
    const ConvertedTable unknown = convertTable(table, options);
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->kind, TableError::Kind::UnknownColumn);
}

TEST(TableConversion, MalformedTablesAreFaultsWithTheirLine)
{
    const ConvertedTable open = convertTable("氏名,金額\n田中,\"1,200\n鈴木,300\n");
    ASSERT_TRUE(open.error);
    EXPECT_EQ(open.error->kind, TableError::Kind::UnterminatedQuote);
    EXPECT_EQ(open.error->line, 2u);
    TableOptions utf8Input;
    utf8Input.input = ByteEncoding::Utf8;
    const ConvertedTable invalid = convertTable("氏名\t金額\n田中\t1\n\xFF\t2\n", utf8Input);
    ASSERT_TRUE(invalid.error);
    EXPECT_EQ(invalid.error->kind, TableError::Kind::InvalidBytes);
    EXPECT_EQ(invalid.error->line, 3u);
    const ConvertedTable nul = convertTable(std::string("a\t1\nb\0\t2\n", 10), utf8Input);
    ASSERT_TRUE(nul.error);
    EXPECT_EQ(nul.error->line, 2u);
}

TEST(TableConversion, TellsATableFromPlainMemoText)
{
    EXPECT_TRUE(convertTable("田中\t1,200\n鈴木\t800\n").holdsTable());
    EXPECT_TRUE(convertTable("¥1,200\n¥800\n").holdsTable()); // one column, formatted
    EXPECT_EQ(convertedRows("¥1,200\n¥800\n"), (Rows{"1200*1", "800*1"}));
    EXPECT_FALSE(convertTable("1200\n700\n").holdsTable());
    EXPECT_FALSE(convertTable("メモです\nもう一行\n").holdsTable());
    EXPECT_FALSE(convertTable("").holdsTable());
}

} // namespace
} // namespace mitoka::tables
