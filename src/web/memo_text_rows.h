// The rows of the page's memo: its UTF-16 text split at the row breaks, read
// as code page 932 bytes the way the window encodes them. A replaced row is
// kept aside as an edit of the text, so that the page can apply it to the
// memo and leave every other character exactly as it was.
#pragma once

#include <calculation.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::web {

// One replaced row: the UTF-16 units [first, end) of the text give way to
// `text` (ASCII: a decimal sum).
struct RowEdit {
    std::size_t first = 0;
    std::size_t end = 0;
    std::string text;
};

class MemoTextRows final : public RowList {
public:
    // `text` must outlive this object.
    explicit MemoTextRows(std::u16string_view text);

    std::size_t count() const override { return rows_.size(); }
    std::string row(std::size_t i, std::size_t maxBytes) const override;
    void replaceRow(std::size_t i, std::string_view text) override;

    // The replacements so far, in the order of their rows.
    const std::vector<RowEdit> &edits() const { return edits_; }

private:
    std::u16string_view text_;
    std::vector<std::u16string_view> rows_;
    // Per row: 0, or 1 + the index of its edit.
    std::vector<std::size_t> editOfRow_;
    std::vector<RowEdit> edits_;
};

} // namespace mitoka::web
