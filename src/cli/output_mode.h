// One output mode of mitoka-calc. The calculation streams: it hands every
// row to the mode as soon as the row is decided, then the totals once at
// the end, and the mode writes its output as it goes.
#pragma once

#include "calculation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::cli {

struct DoubtfulList;

// What the passes made of one row.
struct RowOutcome {
    std::size_t index = 0; // 0 for the first row
    // The row's new text when the join pass replaced it: the decimal text of
    // the sum, ASCII.
    std::optional<std::string_view> joined;
    // The row's amount line (after the join), when it is one.
    std::optional<AmountLine> amountLine;
};

class OutputMode {
public:
    virtual ~OutputMode() = default;

    // Bytes of the input before its first row that belong to no row: a
    // UTF-8 byte order mark, or nothing.
    virtual void start(std::string_view prefix) { static_cast<void>(prefix); }

    // One row: beginRow, then (unless the row was joined) its bytes as read,
    // in the input's encoding, in one or more pieces that each end at a
    // character boundary, then endRow with the line break as read (empty
    // for a last row without one).
    virtual void beginRow(const RowOutcome &row) { static_cast<void>(row); }
    virtual void rowBytes(std::string_view piece) { static_cast<void>(piece); }
    virtual void endRow(std::string_view lineBreak) { static_cast<void>(lineBreak); }

    // A row read whole, in one call instead of three: what most rows are.
    // Its bytes are followed in memory by at least words::PaddingBytes
    // readable bytes, as RowHandler::row() has them.
    virtual void wholeRow(const RowOutcome &row, std::string_view bytes, std::string_view lineBreak)
    {
        beginRow(row);
        if (!row.joined)
            rowBytes(bytes);
        endRow(lineBreak);
    }

    // After the last row, before finish: the rows that look like money but
    // are not counted as written (row_doubts.h).
    virtual void doubtfulRows(const DoubtfulList &rows) { static_cast<void>(rows); }

    // After the last row: the tally of all rows.
    virtual void finish(const Tally &tally) = 0;

    // False when the mode needs no rows at all (the calculation then skips
    // the calls above).
    virtual bool wantsRows() const { return true; }

    // Why the mode cannot go on, once it cannot: the calculation then stops
    // reading and the run fails with this message.
    virtual std::optional<std::string> error() const { return std::nullopt; }
};

} // namespace mitoka::cli
