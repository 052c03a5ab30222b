/*
 * Works out by the plainest route what a row should add or join to, as a yardstick for the
 * engine's own results. A row is cut, stripped of spaces, split at its first sign and read with
 * readInteger, so that function is taken as given here.
 */
#include "expected.h"

#include "integer_text.h"

namespace mitoka::fuzz {

// The cut comes before the spaces are dropped, so spaces use up capacity: "1 000" cut at 4 gives
// "100".
std::string cutWithoutSpaces(std::string_view row, std::size_t capacity)
{
    std::string text;
    for (const char c : row.substr(0, capacity))
        if (c != ' ')
            text += c;
    return text;
}

Addition expectedAddition(std::string_view row)
{
    const std::string text = cutWithoutSpaces(row, 10);
    const std::size_t star = text.find('*');
    const std::string_view amountText = std::string_view(text).substr(0, star);
    const std::string_view multiplierText =
        star == std::string::npos ? std::string_view("1") : std::string_view(text).substr(star + 1);
    const IntegerReading amount = readInteger(amountText);
    const std::int64_t times = readInteger(multiplierText).value;
    // Only the amount must be readable as a whole; the multiplier counts with whatever value was
    // read, as long as it is above zero.
    if (!amount.readWhole() || times <= 0)
        return {};
    return {amount.value, times};
}

std::optional<std::int64_t> expectedJoin(std::string_view row)
{
    const std::string text = cutWithoutSpaces(row, 20);
    const std::size_t plus = text.find('+');
    if (plus == std::string::npos)
        return std::nullopt;
    const IntegerReading left = readInteger(std::string_view(text).substr(0, plus));
    // A plus at the very end is no error: substr at the text's length gives an empty view.
    const IntegerReading right = readInteger(std::string_view(text).substr(plus + 1));
    if (!left.readWhole() && !right.readWhole())
        return std::nullopt;
    return left.value + right.value;
}

bool isDecimalText(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '-')
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 19)
        return false;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return false;
    // Comparing the whole text, sign included, rejects "-0" as well as "007".
    if (digits[0] == '0')
        return text == "0";
    return true;
}

std::int64_t faceValue(const Tally &tally)
{
    std::int64_t total = 0;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        total += std::int64_t{Denominations[i].face} * tally.counters[i];
    return total;
}

} // namespace mitoka::fuzz
