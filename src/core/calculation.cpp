#include "calculation.h"

#include "byte_text.h"
#include "integer_text.h"

namespace mitoka {

void ResetTally(Tally &tally)
{
    tally.counters.fill(0);
}

namespace {

// One step of the breakdown: pieces of the denomination at `Index`, then the
// rest goes on to the next. The divisor is a constant, so each step compiles
// to a multiplication instead of a division.
template <std::size_t Index> void breakDown(Pieces &pieces, std::int64_t rest)
{
    constexpr std::int64_t face = Denominations[Index];
    if constexpr (Index + 1 < Denominations.size()) {
        pieces[Index] = rest / face;
        breakDown<Index + 1>(pieces, rest % face);
    } else {
        pieces[Index] = rest;
    }
}

} // namespace

Pieces breakdownOf(std::int64_t amount)
{
    // C++ division truncates toward zero and the remainder takes the sign of
    // the dividend, which is the breakdown's rule for negative amounts.
    Pieces pieces;
    breakDown<0>(pieces, amount);
    return pieces;
}

void AddBreakdown(Tally &tally, std::int64_t amount, Count times)
{
    const Pieces pieces = breakdownOf(amount);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        tally.counters[i] += pieces[i] * times;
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

    std::string_view amountText = working.view();
    std::string_view multiplierText = "1";
    // A loop, not a library search: the text is at most ten bytes.
    for (std::size_t star = 0; star < amountText.size(); ++star) {
        if (amountText[star] == '*') {
            multiplierText = amountText.substr(star + 1);
            amountText = amountText.substr(0, star);
            break;
        }
    }

    const IntegerReading amount = readInteger(amountText);
    if (!amount.readWhole())
        return std::nullopt;
    // The multiplier counts with its partial value: "3人" is 3, "2.5" is 2.
    return AmountLine{amount.value, readInteger(multiplierText).value};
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
