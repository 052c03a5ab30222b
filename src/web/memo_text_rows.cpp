/*
 * Serves memo rows as code page 932 bytes and records replacements beside the untouched text, so
 * that a later read of a replaced row returns its new text.
 */
#include "memo_text_rows.h"

#include <code_page_932.h>
#include <row_breaks.h>

namespace mitoka::web {

MemoTextRows::MemoTextRows(std::u16string_view text) : text_(text), rows_(splitRows(text))
{
    editOfRow_.resize(rows_.size());
}

std::string MemoTextRows::row(std::size_t i, std::size_t maxBytes) const
{
    if (i >= rows_.size())
        return {};
    if (const std::size_t edit = editOfRow_[i])
        return edits_[edit - 1].text;
    return cp932::encodePrefix(rows_[i], maxBytes);
}

void MemoTextRows::replaceRow(std::size_t i, std::string_view text)
{
    if (i >= rows_.size())
        return;
    if (const std::size_t edit = editOfRow_[i]) {
        // A second replacement keeps the recorded range, since the text itself has not changed.
        edits_[edit - 1].text = text;
        return;
    }
    // Each row is a view into text_, so the pointer distance is its offset in units.
    const auto first = static_cast<std::size_t>(rows_[i].data() - text_.data());
    edits_.push_back({first, first + rows_[i].size(), std::string(text)});
    editOfRow_[i] = edits_.size();
}

} // namespace mitoka::web
