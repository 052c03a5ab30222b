// Writes a table's record as one memo row, checked against the memo's own
// reading rule (calculation.h): an amount row counts exactly its amount and
// count, a note row counts nothing and is never joined as a sum.
#pragma once

#include "calculation.h"
#include "row_breaks.h"
#include "table_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::tables {

// Whether a memo row is "<amount>*<count>", optionally followed by a space
// and a rest, in a form whose reading is known without reading it: the
// amount one to nine digits after an optional "-", the count one to nine
// digits that do not start with 0, the two at most 10 bytes together, and a
// rest without a "+" and without a digit (0 to 9, or ０ to ９ in `encoding`).
// Such a row counts its amount its count times, is never joined as a sum
// and is not doubtful, in either encoding: neither reading passes the
// count's last digit, the rest's characters in code page 932 hold no digit
// and no "+", and its bytes from the 11th on hold no digit. Checked
// against the memo's own readers on many generated rows by the tests.
// The amount and count of such a row, as the memo reads them; nothing for
// any other row.
std::optional<AmountLine> plainAmountRow(std::string_view row, ByteEncoding encoding);
inline bool isPlainAmountRow(std::string_view row, ByteEncoding encoding)
{
    return plainAmountRow(row, encoding).has_value();
}

// What stands between two cells in a row: a space. A tab would be shown as
// a wide gap that makes a row wrap in a window's memo, where every shown
// line is a row of its own and a wrapped tail of digits would count.
inline constexpr char CellSeparator = ' ';

class MemoRowWriter {
public:
    MemoRowWriter(ByteEncoding cells, ByteEncoding rows) : cells_(cells), rows_(rows) {}

    // "<amount>*<count> <rest>", where the rest is the name cell, then the
    // other cells that hold something (neither the amount's nor the count's),
    // separated by CellSeparator. When the name would change the reading (a digit right
    // after the count, a "+" among the first 20 bytes) or "<amount>*1" takes
    // more than the 10 bytes the memo reads, the row is spaced out so the
    // memo reads it right: the rest then starts at byte 21. False, and
    // nothing written, when no such row counts `amount` `count` times.
    bool amountRow(std::int64_t amount, std::int64_t count, const Record &record,
                   std::optional<std::size_t> name, std::optional<std::size_t> amountColumn,
                   std::optional<std::size_t> countColumn, std::string &out);

    // The record's cells as they were, separated by CellSeparator, the empty cells at the
    // end left out. A note that the memo would read as an amount or join as a
    // sum ("$12", "3+4") is moved past the 20 bytes the memo reads by spaces
    // before it, so that it counts nothing.
    void noteRow(const Record &record, std::string &out);

    // The amount line of the row the last amountRow() wrote, when that row
    // is of the plain form (plainAmountRow()); nothing otherwise.
    const std::optional<AmountLine> &plainRow() const { return plainRow_; }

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
    std::optional<AmountLine> plainRow_;
};

} // namespace mitoka::tables
