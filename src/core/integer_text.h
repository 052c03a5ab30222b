// Reads a byte text as an integer: spaces first, one sign for decimals only,
// "$", "x", "X", "0x" or "0X" for hexadecimal.
#pragma once

#include <cstdint>
#include <string_view>

namespace mitoka {

struct IntegerReading {
    // The value read. When reading stopped early this is the partial value:
    // the decimal magnitude read so far (without its minus sign, and possibly
    // 2147483648 or 2147483649), or the hexadecimal 32-bit pattern so far.
    std::int64_t value = 0;
    // 0 when the whole text was read; otherwise the 1-based byte position at
    // which reading stopped, or a position past the last byte.
    std::size_t errorPosition = 0;

    bool readWhole() const { return errorPosition == 0; }
    friend bool operator==(const IntegerReading &, const IntegerReading &) = default;
};

IntegerReading readInteger(std::string_view text);

// Whether a text whose first byte other than a space is `c` can be read as
// an integer at all: a digit, a sign, or the start of a hexadecimal number
// ("$", "x", "X"; "0x" starts with a digit). Lets the passes leave most
// notes unread.
constexpr bool mayStartInteger(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '$' || c == 'x' || c == 'X';
}

} // namespace mitoka
