// The text of a table's cells in either byte encoding the tables come in:
// reading it character by character, and writing it into a memo row in the
// encoding the row is wanted in.
#pragma once

#include "row_breaks.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mitoka::tables {

// A character of a cell and the bytes it takes; length 0 where the bytes
// start no character (the cells have been checked, so only past the end).
struct CellCharacter {
    char32_t value = 0;
    std::size_t length = 0;
};
CellCharacter characterAt(std::string_view text, std::size_t i, ByteEncoding encoding);

// The characters of a cell.
std::u32string cellCharacters(std::string_view text, ByteEncoding encoding);
// The same into `out`, which is emptied first: no allocation once it is large
// enough.
void cellCharacters(std::string_view text, ByteEncoding encoding, std::u32string &out);

// Spaces around a value in a cell: the ASCII space, the tab, the
// ideographic space U+3000 and the no-break space U+00A0.
constexpr bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0';
}

// `cell` without the blanks at either end.
std::u32string_view trimmed(std::u32string_view cell);

// Appends a cell's text in `to`, converted from `from`. A tab or line break
// inside the cell becomes one space, so that the cell stays on one memo row
// and in one place of it. A character that `to` has no code for is written
// as "?" (code page 932 has none for a few of Unicode's).
void appendCellText(std::string &out, std::string_view cell, ByteEncoding from, ByteEncoding to);

} // namespace mitoka::tables
