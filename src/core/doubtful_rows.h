// Rows that look like money but are not counted as written: a row that
// holds a digit (0 to 9, or the full-width ０ to ９) and counts nothing, or
// counts a number other than the one it shows. The reading rule stays as it
// is; this only tells which rows every front end must point out, and why.
// Rows without a digit (names, notes, "↓", empty rows) are never doubtful.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka {

// Why a row is doubtful.
enum class Doubt : std::uint8_t {
    None,
    // A digit, but the row is read as no amount ("1,200", "1200円",
    // "田中 1200", "１２００", "700円が3人").
    NotAnAmount,
    // Only digits, but past the range of an amount ("3000000000").
    OutOfRange,
    // The amount or its multiplier goes on past the first 10 bytes, where
    // reading stops ("12345678901" counts 1234567890).
    CutAfter10Bytes,
    // The same for a sum, past its first 20 bytes.
    CutAfter20Bytes,
    // A sum of more than two terms: the third and later add nothing
    // ("1000+2000+3000" counts 3000).
    DroppedTerm,
    // The amount is read, but other digits of the row are not
    // ("田中300+200" counts 200).
    DigitsLeftOut,
    // A multiplier of 0 or below: the amount is counted no times ("700*0").
    NoTimes,
};
// How many kinds there are, None included: Doubt(0) to Doubt(DoubtKinds - 1).
inline constexpr std::size_t DoubtKinds = static_cast<std::size_t>(Doubt::NoTimes) + 1;

// The reason shown beside a doubtful row, in Japanese, UTF-8; empty for
// Doubt::None.
std::string_view doubtText(Doubt doubt);

// What a row holds after its first `JoinTextCapacity` (20) bytes, which the
// verdict does not see itself: a long row is read in parts.
struct RowTail {
    bool startsWithDigit = false; // its first byte is 0 to 9
    // A digit (0 to 9, ０ to ９) anywhere in it, a full-width digit that
    // starts in the head's last byte included.
    bool holdsDigit = false;
};

// The verdict on a row as it was before the join pass: `head` is its first
// 20 code page 932 bytes (all of it when shorter), `tail` tells of the rest.
Doubt doubtOf(std::string_view head, RowTail tail);

// The verdict on a whole row in code page 932.
Doubt doubtOf(std::string_view row);

// Whether code page 932 text holds a digit, ASCII or full-width; `text`
// starts at a character.
bool holdsDigitCp932(std::string_view text);

class RowList;

// A doubtful row of a memo: its index (from 0), its text as it was before
// the join pass (code page 932) and why.
struct DoubtfulRow {
    std::size_t index;
    std::string text;
    Doubt doubt;
    friend bool operator==(const DoubtfulRow &, const DoubtfulRow &) = default;
};

// The doubtful rows of a memo: the first of them, and how many in all.
struct DoubtfulRows {
    std::vector<DoubtfulRow> first;
    std::size_t count = 0;
};

// The doubtful rows of `rows`, read as they are now (before the join pass),
// the first `limit` of them kept.
DoubtfulRows findDoubtfulRows(const RowList &rows, std::size_t limit = SIZE_MAX);

} // namespace mitoka
