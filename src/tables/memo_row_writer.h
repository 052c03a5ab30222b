// Writes a table's record as one memo row, checked against the memo's own
// reading rule (calculation.h): an amount row counts exactly its amount and
// count, a note row counts nothing and is never joined as a sum.
#pragma once

#include "row_breaks.h"
#include "table_records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mitoka::tables {

class MemoRowWriter {
public:
    MemoRowWriter(ByteEncoding cells, ByteEncoding rows) : cells_(cells), rows_(rows) {}

    // "<amount>*<count> <rest>", where the rest is the name cell, then the
    // other cells that hold something (neither the amount's nor the count's),
    // tab-separated. When the name would change the reading (a digit right
    // after the count, a "+" among the first 20 bytes) or "<amount>*1" takes
    // more than the 10 bytes the memo reads, the row is spaced out so the
    // memo reads it right: the rest then starts at byte 21. False, and
    // nothing written, when no such row counts `amount` `count` times.
    bool amountRow(std::int64_t amount, std::int64_t count, const Record &record,
                   std::optional<std::size_t> name, std::optional<std::size_t> amountColumn,
                   std::optional<std::size_t> countColumn, std::string &out);

    // The record's cells as they were, tab-separated, the empty cells at the
    // end left out. A note that the memo would read as an amount or join as a
    // sum ("$12", "3+4") is moved past the 20 bytes the memo reads by spaces
    // before it, so that it counts nothing.
    void noteRow(const Record &record, std::string &out);

private:
    // The code page 932 bytes the memo reads of a row: its first 20.
    std::string_view readBytes(std::string_view row);
    bool countsExactly(std::string_view row, std::int64_t amount, std::int64_t count);
    bool countsNothing(std::string_view row);

    ByteEncoding cells_;
    ByteEncoding rows_;
    std::string rest_;
    std::string candidate_;
    std::string readBytes_;
};

} // namespace mitoka::tables
