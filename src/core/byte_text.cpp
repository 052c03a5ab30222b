/*
 * Strips spaces from byte texts in place and writes integers as decimal.
 */
#include "byte_text.h"

#include <algorithm>
#include <charconv>

namespace mitoka {

void deleteSpaces(std::string &text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

std::string decimalText(std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars always fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace mitoka
