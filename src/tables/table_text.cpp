#include "table_text.h"

#include "byte_words.h"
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

namespace {

// A tab or a line break, which a cell's text in a memo row cannot hold.
using TabOrBreak = words::AnyOf<words::ByteIs<'\t'>, words::ByteIs<'\n'>, words::ByteIs<'\r'>>;

// A tab, a line break or the byte E2, which U+2028 and U+2029 start with
// in UTF-8.
using TabBreakOrE2 = words::AnyOf<TabOrBreak, words::ByteIs<'\xE2'>>;

// U+2028 and U+2029 end a line in the page and the windows as a line
// break does: inside a cell they become a space too, so that a cell never
// splits its row.
constexpr char32_t LineSeparator = 0x2028;
constexpr char32_t ParagraphSeparator = 0x2029;

} // namespace

void appendCellText(std::string &out, std::string_view cell, ByteEncoding from, ByteEncoding to)
{
    if (from == to && to == ByteEncoding::Utf8) {
        // Only tabs, line breaks and U+2028 and U+2029 (E2 80 A8, E2 80 A9)
        // change: every other byte is copied, in runs between them and the
        // byte E2, which Japanese text rarely holds (kana and kanji start
        // with E3 to E9).
        while (!cell.empty()) {
            const std::size_t run = words::findFirst<TabBreakOrE2>(cell);
            out.append(cell.substr(0, run));
            if (run == cell.size())
                break;
            const std::string_view at = cell.substr(run);
            if (at[0] == '\xE2') {
                if (at.starts_with("\xE2\x80\xA8") || at.starts_with("\xE2\x80\xA9")) {
                    out += ' ';
                    cell.remove_prefix(run + 3);
                } else {
                    out += at[0];
                    cell.remove_prefix(run + 1);
                }
                continue;
            }
            out += ' ';
            cell.remove_prefix(at.starts_with("\r\n") ? run + 2 : run + 1);
        }
        return;
    }
    if (from == to) {
        // Only tabs and line breaks change: every other byte is copied, in
        // runs between them.
        while (!cell.empty()) {
            const std::size_t run = words::findFirst<TabOrBreak>(cell);
            out.append(cell.substr(0, run));
            if (run == cell.size())
                break;
            out += ' ';
            cell.remove_prefix(cell.substr(run).starts_with("\r\n") ? run + 2 : run + 1);
        }
        return;
    }
    std::size_t i = 0;
    // ASCII reads and writes the same in both encodings: copied in runs.
    while (i < cell.size()) {
        std::size_t run = i;
        while (run < cell.size() && static_cast<unsigned char>(cell[run]) < 0x80 &&
               cell[run] != '\t' && cell[run] != '\r' && cell[run] != '\n')
            ++run;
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
        if (c.value == LineSeparator || c.value == ParagraphSeparator) {
            out += ' ';
            i += c.length;
            continue;
        }
        if (to == ByteEncoding::Utf8)
            utf8::append(out, c.value);
        else
            cp932::appendEncoded(out, c.value);
        i += c.length;
    }
}

} // namespace mitoka::tables
