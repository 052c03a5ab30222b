// The integer text rule, modelled with std::from_chars: a text is read whole
// exactly when, after its leading spaces, it is a sign and decimal digits or
// a hexadecimal mark and hexadecimal digits, within range.
#include "checks.h"
#include "invariant.h"

#include "integer_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace mitoka::fuzz {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The reading the rule must give, or nothing when the digit run is too long
// for this model (its value then passes 2147483649 or FFFFFFFF, and reading
// stops inside the run).
std::optional<IntegerReading> modelReading(std::string_view text)
{
    if (text.empty())
        return IntegerReading{0, 1};
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return IntegerReading{0, text.size() + 1};

    const std::string_view body = text.substr(start);
    bool hex = false;
    bool negative = false;
    std::size_t mark = 0;
    if (body[0] == '$' || body[0] == 'x' || body[0] == 'X') {
        hex = true;
        mark = 1;
    } else if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        hex = true;
        mark = 2;
    } else if (body[0] == '-' || body[0] == '+') {
        negative = body[0] == '-';
        mark = 1;
    }

    const std::size_t first = start + mark;
    if (first == text.size())
        return IntegerReading{0, text.size() + 1};
    std::size_t end = first;
    while (end < text.size() && (hex ? isHexDigit(text[end]) : isDigit(text[end])))
        ++end;

    std::uint64_t magnitude = 0;
    if (end > first) {
        const auto parsed =
            std::from_chars(text.data() + first, text.data() + end, magnitude, hex ? 16 : 10);
        if (parsed.ec != std::errc())
            return std::nullopt;
    }
    if (magnitude > (hex ? 0xFFFFFFFFu : 2147483649u))
        return std::nullopt;

    // A hexadecimal value is a 32-bit pattern; a decimal one its magnitude.
    const std::int64_t value = hex ? std::int64_t{static_cast<std::int32_t>(magnitude)}
                                   : static_cast<std::int64_t>(magnitude);
    if (end < text.size())
        return IntegerReading{value, end + 1};
    if (hex)
        return IntegerReading{value, 0};
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return IntegerReading{value, text.size() + 1};
    return IntegerReading{negative ? -value : value, 0};
}

} // namespace

void checkIntegerText(std::string_view input)
{
    const IntegerReading reading = readInteger(input);
    require(reading.errorPosition <= input.size() + 1, "error position beyond one past the end");
    if (reading.readWhole())
        require(reading.value >= std::numeric_limits<std::int32_t>::min() &&
                    reading.value <= std::numeric_limits<std::int32_t>::max(),
                "a whole reading outside the 32-bit range");

    if (const auto model = modelReading(input))
        require(reading == *model, "reading differs from the std::from_chars model");
    else
        require(!reading.readWhole(), "an over-long digit run is read whole");

    // A leading space changes nothing but the error position.
    const IntegerReading shifted = readInteger(" " + std::string(input));
    require(shifted.value == reading.value &&
                shifted.errorPosition == (reading.readWhole() ? 0 : reading.errorPosition + 1),
            "a leading space changes the reading");
}

} // namespace mitoka::fuzz
