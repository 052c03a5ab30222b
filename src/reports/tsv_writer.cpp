/*
 * Appends the fields of tab-separated records to a caller's string: a header, numbered rows, then
 * totals. The caller sets the order and must give the header and the rows the same faces as the
 * totals' tally, or the columns stop lining up. Text fields pass through quoting and a formula
 * guard, while numbers are written bare.
 */
#include "tsv_writer.h"

#include "byte_text.h"
#include "formula_guard.h"

namespace mitoka::reports::tsv {
namespace {

constexpr std::string_view RecordEnd = "\r\n";

void appendNumber(std::string &out, std::int64_t number)
{
    // The tab comes first, so a record's opening field has to be written without this function.
    out += '\t';
    out += decimalText(number);
}

// The counts of the faces that pay, each after a tab.
void appendPieces(std::string &out, const Pieces &pieces, FaceSet faces)
{
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (pays(faces, i))
            appendNumber(out, pieces[i]);
}

} // namespace

void appendHeader(std::string &out, FaceSet faces)
{
    out += "row\ttext\tamount\ttimes";
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (pays(faces, i))
            appendNumber(out, Denominations[i].face);
    out += RecordEnd;
}

void appendText(std::string &out, std::string_view text)
{
    const bool quoted = text.find_first_of("\t\r\n\"") != std::string_view::npos;
    if (quoted)
        out += '"';
    // The guard goes in after the opening quote and so belongs to the cell: =1 becomes '=1, while
    // a"b becomes "a""b".
    if (startsLikeFormula(text))
        out += FormulaGuard;
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    if (quoted)
        out += '"';
}

void appendRecord(std::string &out, std::size_t rowNumber, std::string_view text,
                  std::int64_t amount, Count times, FaceSet faces)
{
    out += decimalText(static_cast<std::int64_t>(rowNumber));
    out += '\t';
    appendText(out, text);
    appendNumber(out, amount);
    appendNumber(out, times);
    appendPieces(out, breakdownOf(amount, faces), faces);
    out += RecordEnd;
}

void appendTotals(std::string &out, std::string_view label, const Tally &tally, Count envelopes)
{
    // This tab ends the empty row number and keeps the label under the text column.
    out += '\t';
    appendText(out, label);
    appendNumber(out, grandTotal(tally));
    appendNumber(out, envelopes);
    appendPieces(out, tally.counters, tally.faces);
    out += RecordEnd;
}

} // namespace mitoka::reports::tsv
