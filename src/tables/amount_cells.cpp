#include "amount_cells.h"

#include "table_text.h"

#include <array>

namespace mitoka::tables {
namespace {

// Digits beyond which a value is not kept: 18 always fit in 64 bits.
constexpr std::size_t MostDigits = 18;

std::optional<int> digitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'０' && c <= U'９')
        return static_cast<int>(c - U'０');
    return std::nullopt;
}

constexpr bool isSeparator(char32_t c)
{
    return c == U',' || c == U'，';
}

constexpr bool isDecimalPoint(char32_t c)
{
    return c == U'.' || c == U'．';
}

constexpr bool isMinus(char32_t c)
{
    return c == U'-' || c == U'−' || c == U'－' || c == U'△' || c == U'▲';
}

// "\" is the yen sign of code page 932 (byte 5C), so it stands for one too.
constexpr bool isYenSign(char32_t c)
{
    return c == U'¥' || c == U'￥' || c == U'\\';
}

struct Digits {
    std::int64_t value = 0;
    bool beyondRange = false;
    bool grouped = false;
    bool fullWidth = false;
    bool fraction = false;
};

// Digits grouped by three or not at all, then an optional zero fraction:
// the whole of `text`, or nothing.
std::optional<Digits> readDigits(std::u32string_view text)
{
    Digits digits;
    std::size_t count = 0;  // digits in all
    std::size_t group = 0;  // digits since the last separator
    std::size_t groups = 0; // separators seen
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (const auto d = digitValue(c)) {
            digits.fullWidth = digits.fullWidth || c >= U'０';
            if (count < MostDigits)
                digits.value = digits.value * 10 + *d;
            else
                digits.beyondRange = true;
            ++count;
            ++group;
            continue;
        }
        if (isSeparator(c)) {
            // The first group has one to three digits, every other three.
            if (group == 0 || group > 3 || (groups > 0 && group != 3))
                return std::nullopt;
            ++groups;
            group = 0;
            continue;
        }
        break;
    }
    if (count == 0 || (groups > 0 && group != 3))
        return std::nullopt;
    digits.grouped = groups > 0;
    if (i < text.size()) {
        if (!isDecimalPoint(text[i]) || i + 1 == text.size())
            return std::nullopt;
        for (++i; i < text.size(); ++i) {
            if (digitValue(text[i]) != 0)
                return std::nullopt;
        }
        digits.fraction = true;
    }
    return digits;
}

// ASCII digits from the start of `text`, grouped by three with "," or not
// at all, at most MostDigits of them: how many bytes they take, 0 when
// they are not such digits.
std::size_t plainDigits(std::string_view text, std::int64_t &value, bool &grouped)
{
    value = 0;
    grouped = false;
    std::size_t count = 0;
    std::size_t group = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // More digits are no plain amount: stop before the value
            // could overflow.
            if (++count > MostDigits)
                return 0;
            value = value * 10 + (c - '0');
            ++group;
            continue;
        }
        if (c != ',')
            break;
        if (group == 0 || group > 3 || (grouped && group != 3))
            return 0;
        grouped = true;
        group = 0;
    }
    if (count == 0 || count > MostDigits || (grouped && group != 3))
        return 0;
    return i;
}

} // namespace

bool readPlainAmountCell(std::string_view cell, ByteEncoding encoding, AmountCell &amount)
{
    bool negative = false;
    bool marked = false;
    bool yen = false;
    if (cell.starts_with('-')) {
        negative = true;
        cell.remove_prefix(1);
    } else if (encoding == ByteEncoding::Utf8) {
        if (cell.starts_with("▲") || cell.starts_with("△")) {
            negative = marked = true;
            cell.remove_prefix(3);
        } else if (cell.starts_with("¥")) {
            yen = marked = true;
            cell.remove_prefix(2);
        } else if (cell.starts_with("￥")) {
            yen = marked = true;
            cell.remove_prefix(3);
        }
    }
    std::int64_t value = 0;
    bool grouped = false;
    const std::size_t digits = plainDigits(cell, value, grouped);
    if (digits == 0)
        return false;
    cell.remove_prefix(digits);
    if (!yen && encoding == ByteEncoding::Utf8 && cell == "円") {
        marked = true;
        cell = {};
    }
    if (!cell.empty())
        return false;
    amount.value = negative ? -value : value;
    amount.beyondRange = false;
    amount.formatted = marked || grouped;
    return true;
}

bool readPlainCountCell(std::string_view cell, std::int64_t &count)
{
    if (cell.empty()) {
        count = 1;
        return true;
    }
    bool grouped = false;
    return plainDigits(cell, count, grouped) == cell.size() && !grouped;
}

std::optional<AmountCell> readAmountCell(std::u32string_view cell)
{
    std::u32string_view text = trimmed(cell);
    bool negative = false;
    bool marked = false; // a sign other than a plain leading "-", or a yen sign
    if (text.size() >= 2 && (text.front() == U'(' || text.front() == U'（') &&
        (text.back() == U')' || text.back() == U'）')) {
        negative = true;
        marked = true;
        text = trimmed(text.substr(1, text.size() - 2));
    }
    // A sign and a yen sign, in either order, with blanks between.
    bool signSeen = negative;
    bool yenSeen = false;
    for (;;) {
        if (!text.empty() && isBlank(text.front())) {
            text.remove_prefix(1);
            marked = true;
        } else if (!signSeen && !text.empty() && isMinus(text.front())) {
            marked = marked || text.front() != U'-' || yenSeen;
            negative = true;
            signSeen = true;
            text.remove_prefix(1);
        } else if (!signSeen && !text.empty() && text.front() == U'+') {
            signSeen = true;
            marked = true;
            text.remove_prefix(1);
        } else if (!yenSeen && !text.empty() && isYenSign(text.front())) {
            yenSeen = true;
            marked = true;
            text.remove_prefix(1);
        } else {
            break;
        }
    }
    for (const std::u32string_view suffix :
         {std::u32string_view(U"円也"), std::u32string_view(U"円")}) {
        if (!yenSeen && text.ends_with(suffix)) {
            text.remove_suffix(suffix.size());
            text = trimmed(text);
            yenSeen = true;
            marked = true;
        }
    }
    const auto digits = readDigits(text);
    if (!digits)
        return std::nullopt;
    AmountCell amount;
    amount.value = negative ? -digits->value : digits->value;
    amount.beyondRange = digits->beyondRange;
    amount.formatted = marked || digits->grouped || digits->fullWidth || digits->fraction;
    return amount;
}

std::optional<std::int64_t> readCountCell(std::u32string_view cell)
{
    std::u32string_view text = trimmed(cell);
    if (text.empty())
        return 1;
    constexpr std::array<char32_t, 8> Units = {U'人', U'名', U'枚', U'個',
                                               U'本', U'件', U'口', U'通'};
    for (const char32_t unit : Units) {
        if (text.back() == unit) {
            text = trimmed(text.substr(0, text.size() - 1));
            break;
        }
    }
    const auto digits = readDigits(text);
    if (!digits || digits->fraction || digits->beyondRange)
        return std::nullopt;
    return digits->value;
}

} // namespace mitoka::tables
