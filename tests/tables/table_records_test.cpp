#include "table_records.h"

#include <gtest/gtest.h>

#include <random>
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

// Whole records in one block are read at once, records cut by a block's end
// byte by byte: both must give the same cells, lines and end, whatever the
// records hold.
TEST(TableRecords, RecordsReadAtOnceMatchRecordsReadByteByByte)
{
    const std::vector<std::string> cells = {"田中 一郎",
                                            "",
                                            "35000",
                                            "a\"b",
                                            "\"x,y\"",
                                            "\"言う\"\"はい\"\"\"",
                                            "\"東京\n支店\"",
                                            "\"東京\r\n支店\"",
                                            "\"cr\rcr\"",
                                            "\"after\"tail",
                                            "\"\"",
                                            "\"1,200円\"",
                                            " ",
                                            "\"open"};
    const std::vector<std::string> lineEnds = {"\n", "\r\n", "\r", "\n", "\n"};
    std::mt19937 random(20251231);
    for (int table = 0; table < 300; ++table) {
        std::string text;
        for (unsigned record = random() % 12; record > 0; --record) {
            for (unsigned cell = random() % 4; cell > 0; --cell) {
                const std::string &piece = cells[random() % cells.size()];
                // An open quote swallows the rest of the table: seldom.
                if (piece == "\"open" && random() % 8 != 0)
                    continue;
                text += piece;
                if (cell > 1)
                    text += ',';
            }
            text += lineEnds[random() % lineEnds.size()];
        }
        if (random() % 4 == 0)
            text += "last,5";
        SCOPED_TRACE(text);
        bool wholeFinished = false;
        const Collected whole = readAll(text, ',', text.size() + 1, &wholeFinished);
        for (const std::size_t block : {std::size_t(1), std::size_t(5)}) {
            bool finished = false;
            const Collected pieces = readAll(text, ',', block, &finished);
            EXPECT_EQ(pieces.records, whole.records) << "block " << block;
            EXPECT_EQ(pieces.lines, whole.lines) << "block " << block;
            EXPECT_EQ(finished, wholeFinished) << "block " << block;
        }
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace mitoka::tables
