// The input's rows as the calculation reads and rewrites them.
#pragma once

#include "calculation.h"
#include "text_encoding.h"

#include <QStringView>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::cli {

// Holds each row's code page 932 bytes for the engine, and remembers which
// rows the join pass replaced, so that every other row is written out
// exactly as it was read.
class InputRows final : public RowList {
public:
    // `text` must be valid in `encoding` and outlive this object.
    InputRows(std::string_view text, Encoding encoding);

    std::size_t count() const override { return original_.size(); }
    std::string row(std::size_t i, std::size_t maxBytes) const override;
    void replaceRow(std::size_t i, std::string_view text) override;

    Encoding encoding() const { return encoding_; }
    // Row i in the input's encoding: its new text when the join pass
    // replaced it, otherwise its bytes as read.
    std::string_view outputBytes(std::size_t i) const;
    // Calls `visit` with the characters of every row in turn, new text or as
    // read. Decodes the whole input at once rather than row by row.
    void forEachText(const std::function<void(QStringView)> &visit) const;

private:
    std::string_view text_;
    Encoding encoding_;
    std::vector<std::string_view> original_;
    // What the engine reads of each row: the row itself where its bytes are
    // code page 932 already, otherwise a text in `converted_`.
    std::vector<std::string_view> engineRows_;
    // Rows encoded into code page 932, as many bytes as the join pass reads
    // (more than the amount pass reads), and the join pass's new texts. A
    // deque keeps them in place as it grows.
    std::deque<std::string> converted_;
    std::vector<bool> replaced_;
};

} // namespace mitoka::cli
