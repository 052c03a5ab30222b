#include "table_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mitoka::tables {
namespace {

using Cells = std::vector<std::string>;

struct Collected final : RecordSink {
    std::vector<Cells> records;
    std::vector<std::size_t> lines;
    void record(const Record &record) override
    {
        Cells cells;
        for (std::size_t i = 0; i < record.cellCount(); ++i)
            cells.emplace_back(record.cell(i));
        records.push_back(cells);
        lines.push_back(record.line());
    }
};

// Reads `text` in blocks of `block` bytes.
Collected readAll(std::string_view text, char separator, std::size_t block,
                  bool *finished = nullptr)
{
    Collected collected;
    RecordReader reader(separator);
    for (std::size_t i = 0; i < text.size(); i += block)
        reader.read(text.substr(i, block), collected);
    const bool ok = reader.finish(collected);
    if (finished)
        *finished = ok;
    return collected;
}

TEST(TableRecords, QuotedCellsHoldSeparatorsLineBreaksAndQuotes)
{
    const std::string text = "氏名\t備考\t金額\r\n"
                             "\"田中\t一郎\"\t\"東京\r\n支店\"\t35,000\r\n"
                             "\"言う\"\"はい\"\"\"\t\t\"1,200\"\r\n"
                             "last\tx\t5";
    const std::vector<Cells> expected = {
        {"氏名", "備考", "金額"},
        {"田中\t一郎", "東京\r\n支店", "35,000"},
        {"言う\"はい\"", "", "1,200"},
        {"last", "x", "5"},
    };
    // Whole, and one byte at a time: a block may end anywhere.
    for (const std::size_t block : {text.size(), std::size_t(1), std::size_t(3)}) {
        const Collected collected = readAll(text, '\t', block);
        EXPECT_EQ(collected.records, expected) << "block " << block;
        EXPECT_EQ(collected.lines, (std::vector<std::size_t>{1, 2, 4, 5})) << "block " << block;
    }
}

TEST(TableRecords, CsvAsRfc4180AndEveryLineBreak)
{
    const std::string text = "a,\"b,c\",d\n\"x\"\"y\",,\rlone\r\n\n,\n";
    const Collected collected = readAll(text, ',', 2);
    const std::vector<Cells> expected = {
        {"a", "b,c", "d"}, {"x\"y", "", ""}, {"lone"}, {""}, {"", ""}};
    EXPECT_EQ(collected.records, expected);
}

TEST(TableRecords, AnOpenQuoteAtTheEndIsAFaultAtItsLine)
{
    bool finished = true;
    const Collected collected = readAll("a,b\nc,\"open\nstill\n", ',', 4, &finished);
    EXPECT_FALSE(finished);
    EXPECT_EQ(collected.records, (std::vector<Cells>{{"a", "b"}}));
    RecordReader reader(',');
    Collected sink;
    reader.read("a,b\nc,\"open\nstill\n", sink);
    EXPECT_FALSE(reader.finish(sink));
    EXPECT_EQ(reader.quoteLine(), 2u);
}

} // namespace
} // namespace mitoka::tables
