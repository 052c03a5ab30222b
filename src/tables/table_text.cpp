#include "table_text.h"

#include "code_page_932.h"
#include "utf8.h"

namespace mitoka::tables {

CellCharacter characterAt(std::string_view text, std::size_t i, ByteEncoding encoding)
{
    if (i >= text.size())
        return {};
    if (encoding == ByteEncoding::Utf8) {
        const utf8::CodePoint point = utf8::decodeAt(text, i);
        return {point.value, point.length};
    }
    const cp932::Character character = cp932::decodeCharacter(text.substr(i));
    return {character.codePoint, character.length};
}

std::u32string cellCharacters(std::string_view text, ByteEncoding encoding)
{
    std::u32string characters;
    cellCharacters(text, encoding, characters);
    return characters;
}

void cellCharacters(std::string_view text, ByteEncoding encoding, std::u32string &out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) { // ASCII reads the same in both encodings
            out += static_cast<char32_t>(byte);
            ++i;
            continue;
        }
        const CellCharacter c = characterAt(text, i, encoding);
        if (c.length == 0)
            break;
        out += c.value;
        i += c.length;
    }
}

std::u32string_view trimmed(std::u32string_view cell)
{
    while (!cell.empty() && isBlank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && isBlank(cell.back()))
        cell.remove_suffix(1);
    return cell;
}

void appendCellText(std::string &out, std::string_view cell, ByteEncoding from, ByteEncoding to)
{
    std::size_t i = 0;
    // ASCII reads and writes the same in both encodings: copied in runs.
    while (i < cell.size()) {
        std::size_t run = i;
        while (run < cell.size() && static_cast<unsigned char>(cell[run]) < 0x80 &&
               cell[run] != '\t' && cell[run] != '\r' && cell[run] != '\n')
            ++run;
        if (from == to) {
            // Only tabs and line breaks change: every other byte is copied.
            while (run < cell.size() && cell[run] != '\t' && cell[run] != '\r' && cell[run] != '\n')
                ++run;
        }
        out.append(cell, i, run - i);
        i = run;
        if (i >= cell.size())
            break;
        if (cell[i] == '\t' || cell[i] == '\n') {
            out += ' ';
            ++i;
            continue;
        }
        if (cell[i] == '\r') {
            out += ' ';
            i += cell.substr(i).starts_with("\r\n") ? 2 : 1;
            continue;
        }
        const CellCharacter c = characterAt(cell, i, from);
        if (c.length == 0)
            break;
        if (to == ByteEncoding::Utf8)
            utf8::append(out, c.value);
        else
            cp932::appendEncoded(out, c.value);
        i += c.length;
    }
}

} // namespace mitoka::tables
