#include "calculation.h"

#include "byte_text.h"
#include "integer_text.h"

namespace mitoka {

void ResetTally(Tally &tally)
{
    tally.counters.fill(0);
}

namespace {

// A digit's pieces in a pair of denominations five and one times a power of
// ten: 0 to 4 pieces of the smaller, with one of the larger from 5 up.
void breakDownDigit(Pieces &pieces, std::size_t fiveIndex, unsigned digit)
{
    const unsigned fives = digit >= 5 ? 1u : 0u;
    pieces[fiveIndex] = fives;
    pieces[fiveIndex + 1] = digit - 5 * fives;
}

// The breakdown of a magnitude. Below 10000 the greedy rule takes each
// decimal digit on its own (5000 and 1000 for the thousands, and so on
// down), so the four digits are found side by side instead of one division
// after another.
Pieces breakdownOfMagnitude(std::uint64_t magnitude)
{
    Pieces pieces;
    const std::uint64_t tenThousands = magnitude / 10000;
    const auto rest = static_cast<unsigned>(magnitude - tenThousands * 10000);
    const unsigned hundreds = rest / 100;
    const unsigned units = rest % 100;
    pieces[0] = static_cast<Count>(tenThousands);
    breakDownDigit(pieces, 1, hundreds / 10);
    breakDownDigit(pieces, 3, hundreds % 10);
    breakDownDigit(pieces, 5, units / 10);
    breakDownDigit(pieces, 7, units % 10);
    return pieces;
}

} // namespace

Pieces breakdownOf(std::int64_t amount)
{
    // Division truncates toward zero, so a negative amount gives the negated
    // pieces of its absolute value.
    if (amount >= 0)
        return breakdownOfMagnitude(static_cast<std::uint64_t>(amount));
    Pieces pieces = breakdownOfMagnitude(0 - static_cast<std::uint64_t>(amount));
    for (Count &count : pieces)
        count = -count;
    return pieces;
}

void AddBreakdown(Tally &tally, std::int64_t amount, Count times)
{
    // The pieces of a negative amount are those of its absolute value, taken
    // away instead of added.
    const bool negative = amount < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const Pieces pieces = breakdownOfMagnitude(magnitude);
    if (!negative && times == 1) { // most rows
        for (std::size_t i = 0; i < pieces.size(); ++i)
            tally.counters[i] += pieces[i];
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Count added = pieces[i] * times;
        tally.counters[i] = negative ? tally.counters[i] - added : tally.counters[i] + added;
    }
}

Count grandTotal(const Tally &tally)
{
    Count total = 0;
    for (std::size_t i = 0; i < Denominations.size(); ++i)
        total += tally.counters[i] * Denominations[i];
    return total;
}

std::optional<AmountLine> readAmountLine(std::string_view row)
{
    const SpacelessText<TallyTextCapacity> working(row);
    const std::string_view text = working.view();

    // A loop, not a library search: the text is at most ten bytes.
    std::size_t star = 0;
    while (star < text.size() && text[star] != '*')
        ++star;

    const IntegerReading amount = readInteger(text.substr(0, star));
    if (!amount.readWhole())
        return std::nullopt;
    if (star == text.size())
        return AmountLine{amount.value, 1};
    // The multiplier counts with its partial value: "3人" is 3, "2.5" is 2.
    return AmountLine{amount.value, readInteger(text.substr(star + 1)).value};
}

void addAmountLine(Tally &tally, const std::optional<AmountLine> &line)
{
    if (line && line->multiplier > 0)
        AddBreakdown(tally, line->amount, line->multiplier);
}

void TallyLine(Tally &tally, std::string_view row)
{
    addAmountLine(tally, readAmountLine(row));
}

std::optional<std::string> joinedRow(std::string_view row)
{
    const SpacelessText<JoinTextCapacity> working(row);
    const std::string_view text = working.view();
    const auto plus = text.find('+');
    if (plus == std::string_view::npos)
        return std::nullopt;

    const IntegerReading right = readInteger(text.substr(plus + 1));
    const IntegerReading left = readInteger(text.substr(0, plus));
    if (!left.readWhole() && !right.readWhole())
        return std::nullopt;
    // Both values lie within -2147483648 to 2147483649, so the sum is exact.
    return decimalText(left.value + right.value);
}

std::size_t joinSums(RowList &rows)
{
    std::size_t replaced = 0;
    const std::size_t count = rows.count();
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto sum = joinedRow(rows.row(i, JoinTextCapacity))) {
            rows.replaceRow(i, *sum);
            ++replaced;
        }
    }
    return replaced;
}

void tallyRows(Tally &tally, const RowList &rows)
{
    const std::size_t count = rows.count();
    for (std::size_t i = 0; i < count; ++i)
        // TallyLine reads only the first 10 of the row text's 255 bytes.
        TallyLine(tally, firstBytes(rows.row(i, TallyTextCapacity), RowTextCapacity));
}

Tally calculate(RowList &rows)
{
    joinSums(rows);
    Tally tally;
    ResetTally(tally);
    tallyRows(tally, rows);
    return tally;
}

std::string rowText(Count count, Count faceMultiplier, std::string_view zeroSuffix)
{
    const std::string_view suffix = firstBytes(zeroSuffix, ZeroSuffixCapacity);
    if (count == 0)
        return std::string(suffix);
    return decimalText(count * faceMultiplier).append(suffix);
}

ResultColumn startupResultColumn()
{
    return {"", "0000", "000", "000", "000", "00", "00", "0", "0", "", "", ""};
}

ResultColumn resultColumn(const Tally &tally)
{
    ResultColumn column = startupResultColumn();
    for (const ResultRowRule &rule : ResultRows)
        column[rule.row] =
            rowText(tally.counters[rule.counter], rule.faceMultiplier, rule.zeroSuffix);
    column[TotalRow] = decimalText(grandTotal(tally));
    return column;
}

std::string columnText(const ResultColumn &column)
{
    std::string text;
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += column[i];
    }
    return text;
}

} // namespace mitoka
