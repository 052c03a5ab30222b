#include "doubtful_rows.h"

#include "byte_text.h"
#include "calculation.h"
#include "integer_text.h"

#include <algorithm>

namespace mitoka {
namespace {

// The first byte of a double-byte character in code page 932.
constexpr bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// ０ to ９ in code page 932: 82 4F to 82 58.
constexpr bool isFullWidthDigit(unsigned char lead, unsigned char trail)
{
    return lead == 0x82 && trail >= 0x4F && trail <= 0x58;
}

bool holdsAsciiDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), isDecimalDigit);
}

// The position of the first character that starts at or after byte `at` of
// `text`, which starts at a character.
std::size_t characterAtOrAfter(std::string_view text, std::size_t at)
{
    std::size_t i = 0;
    while (i < at && i < text.size())
        i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return std::min(i, text.size());
}

// Whether a digit lies in the bytes of `text` from `at` on: an ASCII digit
// (never a trail byte), or a full-width digit whose character ends there.
bool holdsDigitFrom(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return false;
    if (holdsAsciiDigit(text.substr(at)))
        return true;
    const std::size_t start = characterAtOrAfter(text, at);
    if (start > at && isFullWidthDigit(static_cast<unsigned char>(text[start - 2]),
                                       static_cast<unsigned char>(text[start - 1])))
        return true;
    return holdsDigitCp932(text.substr(start));
}

// A text with its spaces deleted, keeping for each byte left the position
// it had, so that what a reading used can be told from what it left.
struct Spaceless {
    char bytes[JoinTextCapacity];
    std::size_t size = 0;

    explicit Spaceless(std::string_view text)
    {
        for (const char c : text.substr(0, JoinTextCapacity))
            if (c != ' ')
                bytes[size++] = c;
    }
    std::string_view view() const { return {bytes, size}; }
};

// How many bytes of `text` an integer reading took: all of them when it was
// read whole, otherwise those before the byte where it stopped.
std::size_t bytesTaken(std::string_view text, const IntegerReading &reading)
{
    if (reading.readWhole())
        return text.size();
    return std::min(text.size(), reading.errorPosition - 1);
}

// Whether the text is a sign at most and then digits only: a number that
// failed only by its size.
bool isPlainDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    return i < text.size() && std::all_of(text.begin() + std::ptrdiff_t(i), text.end(),
                                          [](char c) { return isDecimalDigit(c) || c == ' '; });
}

// A row read as a sum by the join pass: the two terms used, and what lies
// outside them.
Doubt doubtOfSum(std::string_view head, RowTail tail)
{
    const Spaceless working(head.substr(0, JoinTextCapacity));
    const std::string_view text = working.view();
    const std::size_t plus = text.find('+');
    const std::string_view left = text.substr(0, plus);
    const std::string_view right = text.substr(plus + 1);
    const std::size_t leftEnd = bytesTaken(left, readInteger(left));
    const std::size_t rightEnd = bytesTaken(right, readInteger(right));
    if (holdsAsciiDigit(left.substr(leftEnd)))
        return Doubt::DigitsLeftOut;
    const std::string_view afterRight = right.substr(rightEnd);
    if (holdsAsciiDigit(afterRight))
        return afterRight.starts_with('+') ? Doubt::DroppedTerm : Doubt::DigitsLeftOut;
    if (tail.holdsDigit) {
        // The right term ran to the end of the twenty bytes and goes on.
        if (tail.startsWithDigit && afterRight.empty())
            return Doubt::CutAfter20Bytes;
        return afterRight.starts_with('+') ? Doubt::DroppedTerm : Doubt::DigitsLeftOut;
    }
    return Doubt::None;
}

// A row the amount pass reads as it is: its first ten bytes, split at the
// first "*".
Doubt doubtOfAmount(std::string_view head, RowTail tail)
{
    const Spaceless working(head.substr(0, TallyTextCapacity));
    const std::string_view text = working.view();
    const std::size_t star = std::min(text.find('*'), text.size());
    const std::string_view amountText = text.substr(0, star);
    const IntegerReading amount = readInteger(amountText);
    if (!amount.readWhole())
        return isPlainDecimal(amountText) ? Doubt::OutOfRange : Doubt::NotAnAmount;

    std::string_view left; // what the reading did not take, within ten bytes
    bool readToTheEnd = star == text.size();
    if (star < text.size()) {
        const std::string_view multiplierText = text.substr(star + 1);
        const IntegerReading multiplier = readInteger(multiplierText);
        if (multiplier.value <= 0 || multiplierText.empty())
            return Doubt::NoTimes;
        const std::size_t taken = bytesTaken(multiplierText, multiplier);
        left = multiplierText.substr(taken);
        readToTheEnd = left.empty();
    }
    if (holdsAsciiDigit(left))
        return Doubt::DigitsLeftOut;
    // The row's bytes after the first ten: those of the head, then the tail.
    const std::string_view after = head.substr(std::min(head.size(), TallyTextCapacity));
    const bool digitAfter = holdsDigitFrom(head, TallyTextCapacity) || tail.holdsDigit;
    if (!digitAfter)
        return Doubt::None;
    const bool continues = after.empty() ? tail.startsWithDigit : isDecimalDigit(after.front());
    return readToTheEnd && continues ? Doubt::CutAfter10Bytes : Doubt::DigitsLeftOut;
}

} // namespace

std::string_view doubtText(Doubt doubt)
{
    switch (doubt) {
    case Doubt::None:
        break;
    case Doubt::NotAnAmount:
        return "金額として読めません";
    case Doubt::OutOfRange:
        return "金額が大きすぎます";
    case Doubt::CutAfter10Bytes:
        return "先頭の10バイトより後ろの数字は読まれません";
    case Doubt::CutAfter20Bytes:
        return "足し算は先頭の20バイトより後ろの数字が読まれません";
    case Doubt::DroppedTerm:
        return "足し算は2つの項までです (3つ目からは足されません)";
    case Doubt::DigitsLeftOut:
        return "数えていない数字があります";
    case Doubt::NoTimes:
        return "人数が読めないか0以下なので数えません";
    }
    return {};
}

bool holdsDigitCp932(std::string_view text)
{
    if (holdsAsciiDigit(text))
        return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!isLeadByte(c))
            continue;
        if (i + 1 < text.size() && isFullWidthDigit(c, static_cast<unsigned char>(text[i + 1])))
            return true;
        ++i; // the trail byte
    }
    return false;
}

Doubt doubtOf(std::string_view head, RowTail tail)
{
    if (!holdsDigitCp932(head) && !tail.holdsDigit)
        return Doubt::None;
    const std::string_view joinText = head.substr(0, JoinTextCapacity);
    const Spaceless working(joinText);
    if (working.view().find('+') != std::string_view::npos) {
        const std::string_view text = working.view();
        const std::size_t plus = text.find('+');
        const bool leftWhole = readInteger(text.substr(0, plus)).readWhole();
        const bool rightWhole = readInteger(text.substr(plus + 1)).readWhole();
        if (leftWhole || rightWhole) // the join pass rewrites the row as the sum
            return doubtOfSum(joinText, tail);
    }
    return doubtOfAmount(joinText, tail);
}

Doubt doubtOf(std::string_view row)
{
    const std::string_view rest = row.substr(std::min(row.size(), JoinTextCapacity));
    RowTail tail;
    tail.startsWithDigit = !rest.empty() && isDecimalDigit(rest.front());
    tail.holdsDigit = holdsDigitFrom(row, JoinTextCapacity);
    return doubtOf(row.substr(0, JoinTextCapacity), tail);
}

DoubtfulRows findDoubtfulRows(const RowList &rows, std::size_t limit)
{
    DoubtfulRows found;
    const std::size_t count = rows.count();
    for (std::size_t i = 0; i < count; ++i) {
        std::string row = rows.row(i, SIZE_MAX);
        const Doubt doubt = doubtOf(row);
        if (doubt == Doubt::None)
            continue;
        if (++found.count <= limit)
            found.first.push_back({i, std::move(row), doubt});
    }
    return found;
}

} // namespace mitoka
