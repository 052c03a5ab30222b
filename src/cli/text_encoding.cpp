/*
 * Maps between the encodings and their names, with one spelling for messages and another for web
 * pages.
 */
#include "text_encoding.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace mitoka::cli {

std::optional<Encoding> encodingFromName(std::string_view name)
{
    std::string lower(name);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 7F may have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "utf-8" || lower == "utf8")
        return Encoding::Utf8;
    if (lower == "cp932")
        return Encoding::Cp932;
    return std::nullopt;
}

std::string_view encodingName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? "UTF-8" : "CP932";
}

std::string_view charsetName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? "utf-8" : "Shift_JIS";
}

} // namespace mitoka::cli
