/*
 * Replaces each row break that findRowBreak reports with the given line break and copies the text
 * between breaks unchanged.
 */
#include "pasted_rows.h"

#include <row_breaks.h>

namespace mitoka::frontend {

std::u16string withRowBreaks(std::u16string_view text, std::u16string_view lineBreak)
{
    std::u16string result;
    result.reserve(text.size());
    for (;;) {
        const RowBreak rowBreak = findRowBreak(text);
        if (!rowBreak.found()) {
            // What follows the last break, possibly nothing, gets no break added.
            result.append(text);
            return result;
        }
        result.append(text.substr(0, rowBreak.rowEnd));
        result.append(lineBreak);
        text.remove_prefix(rowBreak.nextRow());
    }
}

} // namespace mitoka::frontend
