/*
 * Appends JSON strings and integers to the caller's buffer without clearing it. UTF-8 text is
 * searched for bytes to escape and the runs between them are copied whole, while UTF-16 and code
 * page 932 text goes character by character and comes out as plain ASCII. Both ways share one
 * function for quotes, backslashes and control characters.
 */
#include "json_writer.h"

#include "byte_text.h"
#include "byte_words.h"
#include "code_page_932.h"

#include <cstdint>

namespace mitoka::cli::json {
namespace {

void appendUnicodeEscape(std::string &out, char16_t unit)
{
    constexpr char Hex[] = "0123456789abcdef";
    const char escape[] = {'\\',
                           'u',
                           Hex[(unit >> 12) & 0xF],
                           Hex[(unit >> 8) & 0xF],
                           Hex[(unit >> 4) & 0xF],
                           Hex[unit & 0xF]};
    out.append(escape, sizeof escape);
}

// Must agree with EscapedByte, which finds the bytes that appendEscaped() passes on to
// appendAscii().
bool isEscaped(char c)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without the cast.
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

// An ASCII character inside a string.
void appendAscii(std::string &out, char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        if (isEscaped(c))
            appendUnicodeEscape(out, static_cast<char16_t>(c));
        else
            out += c;
    }
}

} // namespace

void appendEscaped(std::string &out, std::string_view utf8)
{
    // Copies the runs between characters to escape whole; the bytes of a
    // multi-byte character never need an escape. Most rows have none.
    while (!utf8.empty()) {
        // Without a match this is the text's size, so the rest is copied and the loop ends. For
        // a"b it is 1: a is copied, the quote is escaped, and b is left for the next turn.
        const std::size_t escaped = words::findFirst<EscapedByte>(utf8);
        out.append(utf8.substr(0, escaped));
        if (escaped == utf8.size())
            return;
        appendAscii(out, utf8[escaped]);
        utf8.remove_prefix(escaped + 1);
    }
}

void appendString(std::string &out, std::string_view utf8)
{
    out += '"';
    appendEscaped(out, utf8);
    out += '"';
}

void appendAsciiString(std::string &out, std::u16string_view text)
{
    out += '"';
    for (const char16_t unit : text) {
        if (unit >= 0x80)
            appendUnicodeEscape(out, unit);
        else
            appendAscii(out, static_cast<char>(unit));
    }
    out += '"';
}

void appendEscapedCp932(std::string &out, std::string_view cp932)
{
    for (std::size_t i = 0; i < cp932.size();) {
        // Decoding whole characters keeps a second byte from being taken for ASCII: in 95 5C the
        // 5C belongs to U+8868 and is no backslash.
        const cp932::Character c = cp932::decodeCharacter(cp932.substr(i));
        // A length of 0 would never move `i` forward, so the loop has to stop here.
        if (c.length == 0) // not valid code page 932: the reader let none through
            break;
        if (c.codePoint >= 0x80)
            appendUnicodeEscape(out, c.codePoint);
        else
            appendAscii(out, static_cast<char>(c.codePoint));
        i += c.length;
    }
}

void appendInteger(std::string &out, std::int64_t value)
{
    out += decimalText(value);
}

} // namespace mitoka::cli::json
