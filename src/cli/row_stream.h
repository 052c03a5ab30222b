// The input's rows as they are read: checked against the input's encoding,
// split by the rule for rows, and handed on block by block, so that the
// memory used is the same whatever the length of the input or of its rows.
#pragma once

#include "input_source.h"
#include "text_encoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::cli {

class RowHandler {
public:
    virtual ~RowHandler() = default;

    // Called once, before the first row: the bytes before it that belong to
    // no row (a UTF-8 byte order mark), often none.
    virtual void prefix(std::string_view bytes) = 0;

    // A row that fits the buffer, whole, and its line break as read (empty
    // for a last row without one). Valid in the input's encoding. The row's
    // bytes are followed in memory by at least words::PaddingBytes readable
    // bytes, so that a short row can be tested with one load.
    virtual void row(std::string_view bytes, std::string_view lineBreak) = 0;

    // A longer row in pieces: its first piece (at least `HeadBytes` bytes),
    // further pieces, and its end with its line break. Every piece ends at a
    // character boundary.
    virtual void rowHead(std::string_view bytes) = 0;
    virtual void rowMore(std::string_view bytes) = 0;
    virtual void rowEnd(std::string_view lineBreak) = 0;

    // True once the handler cannot go on (its output failed): reading stops.
    virtual bool failed() const { return false; }

    // Enough bytes for the passes: twenty characters of up to four bytes.
    static constexpr std::size_t HeadBytes = 80;
};

// The error message for an input that starts with `start` when that is the
// byte order mark of an encoding mitoka-calc does not read (UTF-16,
// UTF-32); `start` holds the input's first four bytes, or all of a shorter
// one.
std::optional<std::string> foreignByteOrderMark(std::string_view start,
                                                const std::string &displayName);

// Reads `source` to its end and hands its rows to `handler`. Returns the
// error message when the input cannot be read or is not valid in
// `encoding`; the handler has then seen the rows before the fault only.
std::optional<std::string> streamRows(InputSource &source, Encoding encoding, RowHandler &handler);

} // namespace mitoka::cli
