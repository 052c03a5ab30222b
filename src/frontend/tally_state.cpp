#include "tally_state.h"

#include "doubtful_list.h"

#include <byte_text.h>

#include <array>

namespace mitoka::tally {

mitoka::Tally Tally;
mitoka::Count GrandTotal = 0;
mitoka::FaceSet Faces = mitoka::DefaultFaces;
mitoka::DoubtfulRows Doubtful;

namespace {

// Every face's row, the 2000 note's included, in the order of the table.
constexpr std::array<mitoka::ResultRowRule, mitoka::DenominationCount> allRows()
{
    std::array<mitoka::ResultRowRule, mitoka::DenominationCount> rules{};
    for (std::size_t i = 0; i < mitoka::DenominationCount; ++i)
        rules[i] = mitoka::resultRowRule(i);
    return rules;
}
constexpr auto AllRows = allRows();

} // namespace

std::optional<std::size_t> UseFaces(mitoka::FaceSet faces)
{
    const std::size_t note2000 = mitoka::TwoThousandNote;
    const bool had2000 = mitoka::pays(Faces, note2000);
    Faces = mitoka::payableFaces(faces);
    if (had2000 && !mitoka::pays(Faces, note2000))
        return mitoka::resultRowOf(note2000);
    return std::nullopt;
}

std::span<const mitoka::ResultRowRule> ShownRows()
{
    // With the design's faces exactly the design's nine rows: the 2000 row
    // is never written, as the design has it.
    if (!mitoka::pays(Faces, mitoka::TwoThousandNote))
        return mitoka::ResultRows;
    return AllRows;
}

void ResetTally()
{
    mitoka::ResetTally(Tally);
    // The rows of a memo that is gone: the next 計算 finds them afresh.
    Doubtful = {};
}

void CalculateRows(mitoka::RowList &rows)
{
    Doubtful = mitoka::findDoubtfulRows(rows, mitoka::frontend::ListedDoubtfulRows);
    Tally = mitoka::calculate(rows, Faces);
}

std::string UpdateGrandTotal()
{
    GrandTotal = mitoka::grandTotal(Tally);
    return mitoka::decimalText(GrandTotal);
}

} // namespace mitoka::tally
