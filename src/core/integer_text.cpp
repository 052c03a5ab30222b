/*
 * Turns a short byte text into an integer of 32-bit range together with the position where reading
 * stopped. After skipping leading spaces, readInteger picks the decimal or hexadecimal reader from
 * the first characters and passes it the index of the first digit. Both readers check the value
 * before taking each digit, so it cannot overflow, and on a stop they hand back what they had so
 * far.
 */
#include "integer_text.h"

#include "byte_text.h"

namespace mitoka {
namespace {

int hexDigit(char c)
{
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Positions are 1-based; `start` is the 0-based index of the first digit.
IntegerReading readDecimal(std::string_view text, std::size_t start, bool negative)
{
    // A sign with no digit after it is not read whole: "-" gives value 0 and position 2.
    if (start >= text.size())
        return {0, text.size() + 1};
    std::int64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        // 214748364 is a tenth of the limit, so one more digit gives at most 2147483649, which the
        // check after the loop judges.
        if (!isDecimalDigit(c) || value > 214748364)
            return {value, i + 1};
        value = value * 10 + (c - '0');
    }
    // The negative side reaches one further: "-2147483648" is read whole, while "2147483648" stops
    // at position 11.
    const std::int64_t limit = negative ? 2147483648 : 2147483647;
    if (value > limit)
        return {value, text.size() + 1};
    return {negative ? -value : value, 0};
}

// The 32-bit pattern taken as a signed value: 80000000 to FFFFFFFF are negative.
std::int64_t signedPattern(std::uint32_t pattern)
{
    return static_cast<std::int32_t>(pattern);
}

IntegerReading readHexadecimal(std::string_view text, std::size_t start)
{
    if (start >= text.size())
        return {0, text.size() + 1};
    std::uint32_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        // Up to 268435455 ($FFFFFFF) another digit still fits in 32 bits. "$100000000" stops at
        // its ninth digit, position 10, with 268435456.
        if (digit < 0 || value > 268435455u)
            return {signedPattern(value), i + 1};
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return {signedPattern(value), 0};
}

} // namespace

IntegerReading readInteger(std::string_view text)
{
    if (text.empty())
        return {0, 1};
    // A loop, not a library search: the texts are a few bytes long.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return {0, text.size() + 1};

    const char first = text[i];
    if (first == '-')
        return readDecimal(text, i + 1, true);
    if (first == '+')
        return readDecimal(text, i + 1, false);
    if (first == '$' || first == 'x' || first == 'X')
        return readHexadecimal(text, i + 1);
    if (first == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return readHexadecimal(text, i + 2);
    return readDecimal(text, i, false);
}

} // namespace mitoka
