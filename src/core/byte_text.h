// Byte texts in code page 932 (Shift-JIS). Every length, position and cut
// counts bytes; a double-byte character counts 2 and may be split by a cut.
#pragma once

#include "byte_words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mitoka {

// Capacities of the short texts the entry rows pass through.
inline constexpr std::size_t RowTextCapacity = 255;
inline constexpr std::size_t TallyTextCapacity = 10;
inline constexpr std::size_t JoinTextCapacity = 20;
inline constexpr std::size_t ZeroSuffixCapacity = 10;

// A short text keeps the first `capacity` bytes of a longer text, silently.
constexpr std::string_view firstBytes(std::string_view text, std::size_t capacity)
{
    return text.substr(0, capacity);
}

// True for the ASCII digits 0 to 9.
constexpr bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Removes every space (0x20 and nothing else) from `text`.
void deleteSpaces(std::string &text);

// The working text of a pass, kept on the stack: the first `Capacity` bytes
// of a row, then every space deleted.
template <std::size_t Capacity> class SpacelessText {
public:
    explicit SpacelessText(std::string_view row) : view_(firstBytes(row, Capacity))
    {
        // Most rows have no space there: the view stays on the row itself.
        if (!words::holdsAny<words::ByteIs<' '>>(view_))
            return;
        // Every byte is stored and only a byte other than a space advances
        // the end: no branch per byte.
        std::size_t size = 0;
        for (const char c : view_) {
            bytes_[size] = c;
            size += c != ' ' ? 1 : 0;
        }
        view_ = std::string_view(bytes_, size);
    }
    SpacelessText(const SpacelessText &) = delete;
    SpacelessText &operator=(const SpacelessText &) = delete;

    std::string_view view() const { return view_; }

private:
    std::string_view view_;
    char bytes_[Capacity];
};

// The decimal text of an integer: an optional "-", then digits without
// leading zeros or grouping; zero is "0".
std::string decimalText(std::int64_t value);

} // namespace mitoka
