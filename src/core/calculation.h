// The change calculation: the tally of notes and coins, the texts of the
// result column, and the two passes over the entry rows.
#pragma once

#include "denominations.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka {

// Counters and totals are 64-bit so that nothing ever wraps around. One row
// adds less than 2^32 in value and, every piece being worth at least 1 yen,
// less than 2^32 to any counter (its ten bytes allow at most 9 * $FFFFFFF),
// so overflow would need more than 2^31 amount rows, far more than any memo
// that fits in memory.
using Count = std::int64_t;

// The pieces of each face, in the order of `Denominations`.
using Pieces = std::array<Count, DenominationCount>;

// One counter per face; a face that does not pay keeps 0. `faces` says which
// pay: by default all but the 2000 note.
struct Tally {
    Pieces counters{};
    FaceSet faces = DefaultFaces;
    friend bool operator==(const Tally &, const Tally &) = default;
};

// Sets the counters to zero; the faces stay.
void ResetTally(Tally &tally);

// The breakdown of one amount: the fewest pieces of the faces that pay it
// exactly. For the default faces that is taking the largest face first, with
// division truncating toward zero. A negative amount gives the negated
// pieces of its absolute value. For the default faces constant time without
// allocation; another set builds its table once, on first use.
Pieces breakdownOf(std::int64_t amount, FaceSet faces = DefaultFaces);

// Adds the breakdown of `amount`, from the tally's faces, `times` times.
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
// pass over the row count taken after it, paying with `faces`.
Tally calculate(RowList &rows, FaceSet faces = DefaultFaces);

// How one denomination row of the result column is written.
struct ResultRowRule {
    std::size_t row;
    std::size_t counter; // index into Tally::counters
    int faceMultiplier;
    std::string_view zeroSuffix;
};
constexpr ResultRowRule resultRowRule(std::size_t index)
{
    const std::int32_t face = Denominations[index].face;
    return {resultRowOf(index), index, faceMultiplier(face), zeroSuffix(face)};
}
// The rows the default faces write: every face's row but the 2000 note's.
constexpr std::array<ResultRowRule, faceCount(DefaultFaces)> makeResultRows()
{
    std::array<ResultRowRule, faceCount(DefaultFaces)> rules{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (pays(DefaultFaces, i))
            rules[next++] = resultRowRule(i);
    return rules;
}
inline constexpr auto ResultRows = makeResultRows();

// The text ShowRow writes: the zero suffix alone for a count of zero,
// otherwise count * face multiplier in decimal, then the zero suffix (cut to
// 10 bytes).
std::string rowText(Count count, Count faceMultiplier, std::string_view zeroSuffix);

using ResultColumn = std::array<std::string, ResultRowCount>;

// The result column's rows at start-up (and after Clear): each face's zero
// suffix.
ResultColumn startupResultColumn();
// The result column's rows after a calculation with this tally: the rows of
// the faces that pay, and the total; every other row keeps its start-up text.
ResultColumn resultColumn(const Tally &tally);
// The column's text as its Copy command puts it on the clipboard: rows
// joined by CR LF, nothing after the last row.
std::string columnText(const ResultColumn &column);

} // namespace mitoka
