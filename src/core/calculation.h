// The change calculation: the tally of notes and coins, the texts of the
// result column, and the two passes over the entry rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka {

// Counters and totals are 64-bit so that nothing ever wraps around. One row
// adds less than 2^32 in value and to any counter (its ten bytes allow at most
// 9 * $FFFFFFF), so overflow would need more than 2^31 amount rows, far more
// than any memo that fits in memory.
using Count = std::int64_t;

// The denominations that pay, largest first. There is no 2000 counter.
inline constexpr std::array<std::int32_t, 9> Denominations = {10000, 5000, 1000, 500, 100,
                                                              50,    10,   5,    1};

// The nine piece counters, in the order of `Denominations`.
struct Tally {
    std::array<Count, 9> counters{};
    friend bool operator==(const Tally &, const Tally &) = default;
};

void ResetTally(Tally &tally);

// The pieces of one amount in each denomination, in the order of
// `Denominations`.
using Pieces = std::array<Count, 9>;

// The greedy breakdown of one amount, largest denomination first. Division
// truncates toward zero, so a negative amount gives the negated pieces of its
// absolute value. Constant time, allocates nothing.
Pieces breakdownOf(std::int64_t amount);

// Adds the breakdown of `amount` to the tally `times` times.
void AddBreakdown(Tally &tally, std::int64_t amount, Count times = 1);

// Sum of pieces times their face values.
Count grandTotal(const Tally &tally);

// An amount line as the amount pass reads it: the amount, read whole, and
// the multiplier's value, which adds nothing when it is 0 or below.
struct AmountLine {
    std::int64_t amount = 0;
    std::int64_t multiplier = 1;
    friend bool operator==(const AmountLine &, const AmountLine &) = default;
};

// Reads a row's first 10 bytes without their spaces, split at the first
// "*": the amount line, or nothing when the amount is not read whole.
std::optional<AmountLine> readAmountLine(std::string_view row);

// Adds the breakdown of an amount line's amount as many times as its
// multiplier says; nothing for no amount line or a multiplier of 0 or below.
void addAmountLine(Tally &tally, const std::optional<AmountLine> &line);

// The amount pass for one row: adds the breakdown of its amount line, if it
// is one, as many times as its multiplier says.
void TallyLine(Tally &tally, std::string_view row);

// The join of one row: its first 20 bytes without spaces, split at the first
// "+". Returns the decimal text of the sum that replaces the whole row, or
// nothing when the row has no "+" there or neither side is read whole.
std::optional<std::string> joinedRow(std::string_view row);

// The rows of a memo as the passes see them.
class RowList {
public:
    virtual ~RowList() = default;
    virtual std::size_t count() const = 0;
    // Row i, at least its first `maxBytes` bytes (more is allowed); empty at
    // or past the end.
    virtual std::string row(std::size_t i, std::size_t maxBytes) const = 0;
    // Replaces row i with a text without line breaks; nothing where row i
    // does not exist.
    virtual void replaceRow(std::size_t i, std::string_view text) = 0;
};

// The join pass, as "?+?" runs it. Takes the row count once, before the first
// row. Returns how many rows were replaced.
std::size_t joinSums(RowList &rows);

// The amount pass: every row, cut to its first 255 bytes, through TallyLine,
// adding to `tally`. Takes the row count once, before the first row. The
// window's Calculate command and the calculator both run it.
void tallyRows(Tally &tally, const RowList &rows);

// The Calculate command on the rows: the join pass, a reset, then the amount
// pass over the row count taken after it.
Tally calculate(RowList &rows);

// The result column: twelve rows, 0 to 11.
inline constexpr std::size_t ResultRowCount = 12;
inline constexpr std::size_t TotalRow = 11;

// How one denomination row of the result column is written.
struct ResultRowRule {
    std::size_t row;
    std::size_t counter; // index into Tally::counters
    int faceMultiplier;
    std::string_view zeroSuffix;
};
inline constexpr std::array<ResultRowRule, 9> ResultRows = {{
    {1, 0, 1, "0000"},
    {2, 1, 5, "000"},
    {4, 2, 1, "000"},
    {5, 3, 5, "00"},
    {6, 4, 1, "00"},
    {7, 5, 5, "0"},
    {8, 6, 1, "0"},
    {9, 7, 5, ""},
    {10, 8, 1, ""},
}};

// The text ShowRow writes: the zero suffix alone for a count of zero,
// otherwise count * face multiplier in decimal, then the zero suffix (cut to
// 10 bytes).
std::string rowText(Count count, Count faceMultiplier, std::string_view zeroSuffix);

using ResultColumn = std::array<std::string, ResultRowCount>;

// The result column's rows at start-up (and after Clear).
ResultColumn startupResultColumn();
// The result column's rows after a calculation with this tally.
ResultColumn resultColumn(const Tally &tally);
// The column's text as its Copy command puts it on the clipboard: rows
// joined by CR LF, nothing after the last row.
std::string columnText(const ResultColumn &column);

} // namespace mitoka
