#include "message_text.h"

#include <utf8.h>

namespace mitoka::cli {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void appendHex(std::string &out, std::string_view prefix, unsigned value, int digits)
{
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

void appendControl(std::string &out, unsigned char byte)
{
    switch (byte) {
    case '\t':
        out += "\\t";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case 0x1B:
        out += "\\e";
        break;
    default:
        appendHex(out, "\\x", byte, 2);
    }
}

} // namespace

std::string escapedControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
#ifdef _WIN32
    // Arguments come in the system's code page (932 on a Japanese system),
    // whose bytes are not UTF-8 and whose double-byte characters never use
    // a byte below 0x40: only the C0 controls and DEL need escaping.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            appendControl(out, byte);
        else
            out += c;
    }
#else
    while (!text.empty()) {
        const std::size_t invalid = utf8::findInvalid(text);
        const std::string_view valid = text.substr(0, invalid);
        for (std::size_t i = 0; i < valid.size();) {
            const utf8::CodePoint point = utf8::decodeAt(valid, i);
            if (point.value < 0x20 || point.value == 0x7F)
                appendControl(out, static_cast<unsigned char>(point.value));
            else if (point.value >= 0x80 && point.value <= 0x9F)
                appendHex(out, "\\u", unsigned(point.value), 4);
            else
                out += valid.substr(i, point.length);
            i += point.length;
        }
        if (invalid == std::string_view::npos)
            break;
        appendHex(out, "\\x", static_cast<unsigned char>(text[invalid]), 2);
        text.remove_prefix(invalid + 1);
    }
#endif
    return out;
}

} // namespace mitoka::cli
