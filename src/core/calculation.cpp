#include "calculation.h"

#include "byte_text.h"
#include "byte_words.h"
#include "fewest_pieces.h"
#include "integer_text.h"

namespace mitoka {

void ResetTally(Tally &tally)
{
    tally.counters.fill(0);
}

namespace {

// The faces whose breakdown takes each decimal digit on its own: the 1 and
// 5 of every power of ten below 10000, and 10000 for the rest. Taking the
// largest first gives their fewest pieces, and a table lookup per two digits
// gives them without a chain of divisions. Their table positions, largest
// first.
constexpr std::array<std::int32_t, 9> DigitFaces = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};
constexpr std::array<std::size_t, 9> makeDigitPositions()
{
    std::array<std::size_t, 9> positions{};
    for (std::size_t i = 0; i < DigitFaces.size(); ++i)
        positions[i] = *denominationIndex(DigitFaces[i]);
    return positions;
}
constexpr std::array<std::size_t, 9> DigitPositions = makeDigitPositions();
constexpr FaceSet makeDigitFaceSet()
{
    FaceSet faces = 0;
    for (const std::size_t position : DigitPositions)
        faces |= faceBit(position);
    return faces;
}
constexpr FaceSet DigitFaceSet = makeDigitFaceSet();
// The default faces take this path: a face added to the table that pays by
// default has to be added here too, or its pieces would go uncounted.
static_assert(DigitFaceSet == DefaultFaces, "the default faces are the digit faces");

// Below 10000 such a breakdown takes each decimal digit on its own: the
// thousands give the 5000 and 1000 pieces, the hundreds 500 and 100, and so
// on, one of the larger from a digit of 5 up and the rest in the smaller.
// So the pieces of two digits, 0 to 99, are four counts, kept one per byte:
// the larger and smaller pieces of the tens digit, then of the units digit.
constexpr std::array<std::uint32_t, 100> makeTwoDigitPieces()
{
    std::array<std::uint32_t, 100> table{};
    for (unsigned value = 0; value < 100; ++value) {
        const unsigned digits[2] = {value / 10, value % 10};
        for (unsigned k = 0; k < 2; ++k) {
            const unsigned larger = digits[k] >= 5 ? 1 : 0;
            const unsigned smaller = digits[k] - 5 * larger;
            table[value] |= larger << (16 * k) | smaller << (16 * k + 8);
        }
    }
    return table;
}
constexpr std::array<std::uint32_t, 100> TwoDigitPieces = makeTwoDigitPieces();

// One count of a packed entry of TwoDigitPieces.
constexpr Count countAt(std::uint32_t packed, unsigned k)
{
    return static_cast<Count>((packed >> (8 * k)) & 0xFF);
}

// The breakdown of a magnitude into DigitFaces: the 10000 notes, then the
// table entries for the rest's hundreds (5000 down to 100) and its last two
// digits (50 down to 1). No array in memory between the steps.
struct MagnitudePieces {
    std::uint64_t tenThousands;
    std::uint32_t hundreds;
    std::uint32_t units;

    explicit MagnitudePieces(std::uint64_t magnitude) : tenThousands(magnitude / 10000)
    {
        const auto rest = static_cast<unsigned>(magnitude - tenThousands * 10000);
        hundreds = TwoDigitPieces[rest / 100];
        units = TwoDigitPieces[rest % 100];
    }
    // The count of DigitFaces[i].
    Count at(std::size_t i) const
    {
        if (i == 0)
            return static_cast<Count>(tenThousands);
        return i <= 4 ? countAt(hundreds, unsigned(i - 1)) : countAt(units, unsigned(i - 5));
    }
};

std::uint64_t magnitudeOf(std::int64_t amount)
{
    return amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
}

// The pieces of a magnitude from any other set of faces.
Pieces fewestPieces(std::uint64_t magnitude, FaceSet faces)
{
    const auto counts = fewestPiecesFor(faces).piecesOf(magnitude);
    Pieces pieces;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        pieces[i] = static_cast<Count>(counts[i]);
    return pieces;
}

} // namespace

Pieces breakdownOf(std::int64_t amount, FaceSet faces)
{
    // A negative amount gives the negated pieces of its absolute value.
    Pieces pieces{};
    if (faces == DigitFaceSet) {
        const MagnitudePieces magnitude(magnitudeOf(amount));
        for (std::size_t i = 0; i < DigitPositions.size(); ++i)
            pieces[DigitPositions[i]] = magnitude.at(i);
    } else {
        pieces = fewestPieces(magnitudeOf(amount), faces);
    }
    if (amount < 0)
        for (Count &count : pieces)
            count = -count;
    return pieces;
}

void AddBreakdown(Tally &tally, std::int64_t amount, Count times)
{
    if (tally.faces != DigitFaceSet) {
        const Pieces pieces = fewestPieces(magnitudeOf(amount), tally.faces);
        for (std::size_t i = 0; i < DenominationCount; ++i) {
            const Count added = pieces[i] * times;
            tally.counters[i] = amount < 0 ? tally.counters[i] - added : tally.counters[i] + added;
        }
        return;
    }
    const MagnitudePieces magnitude(magnitudeOf(amount));
    if (amount >= 0 && times == 1) { // most rows
        for (std::size_t i = 0; i < DigitPositions.size(); ++i)
            tally.counters[DigitPositions[i]] += magnitude.at(i);
        return;
    }
    // The pieces of a negative amount are those of its absolute value,
    // taken away instead of added.
    for (std::size_t i = 0; i < DigitPositions.size(); ++i) {
        Count &counter = tally.counters[DigitPositions[i]];
        const Count added = magnitude.at(i) * times;
        counter = amount < 0 ? counter - added : counter + added;
    }
}

Count grandTotal(const Tally &tally)
{
    Count total = 0;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        total += tally.counters[i] * Denominations[i].face;
    return total;
}

namespace {

// The amount line of a working text by the rule: split at the first "*",
// the amount read whole, the multiplier with its partial value.
std::optional<AmountLine> splitAmountLine(std::string_view text)
{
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

} // namespace

std::optional<AmountLine> readAmountLine(std::string_view row)
{
    const std::string_view head = firstBytes(row, TallyTextCapacity);
    // Most amount rows are one to nine digits, after spaces or none, alone
    // or before a "*": their value is read in the loop that finds where they
    // end, and cannot pass the 32-bit range. Everything else takes the rule
    // step by step.
    std::size_t start = 0; // spaces before the digits are deleted
    while (start < head.size() && head[start] == ' ')
        ++start;
    std::int64_t value = 0;
    std::size_t end = start;
    while (end < head.size() && isDecimalDigit(head[end])) {
        value = value * 10 + (head[end] - '0');
        ++end;
    }
    if (end > start && end - start <= 9) {
        if (end == head.size())
            return AmountLine{value, 1};
        const std::string_view multiplier = head.substr(end + 1);
        if (head[end] == '*' && !words::holdsAny<words::ByteIs<' '>>(multiplier))
            return AmountLine{value, readInteger(multiplier).value};
    }
    const SpacelessText<TallyTextCapacity> working(row);
    return splitAmountLine(working.view());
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

Tally calculate(RowList &rows, FaceSet faces)
{
    joinSums(rows);
    Tally tally;
    tally.faces = faces;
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
    ResultColumn column;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        column[resultRowOf(i)] = zeroSuffix(Denominations[i].face);
    return column;
}

ResultColumn resultColumn(const Tally &tally)
{
    ResultColumn column = startupResultColumn();
    for (std::size_t i = 0; i < DenominationCount; ++i) {
        if (!pays(tally.faces, i))
            continue;
        const ResultRowRule rule = resultRowRule(i);
        column[rule.row] =
            rowText(tally.counters[rule.counter], rule.faceMultiplier, rule.zeroSuffix);
    }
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
