/*
 * Builds CSV records by appending to the caller's string. A row's record is its start, a quoted
 * text field and its end; appendRecord makes those calls in order, and a caller that writes the
 * text in pieces must keep the same order. Number columns bring their own leading comma, and faces
 * that do not pay are skipped, so the header and records need the tally's FaceSet for their
 * columns to line up with the totals.
 */
#include "csv_writer.h"

#include "byte_text.h"

namespace mitoka::reports::csv {
namespace {

constexpr std::string_view RecordEnd = "\r\n";

template <typename Numbers> void appendNumbers(std::string &out, const Numbers &numbers)
{
    for (const Count number : numbers) {
        out += ',';
        out += decimalText(number);
    }
}

// The counts of the faces that pay.
void appendPieces(std::string &out, const Pieces &pieces, FaceSet faces)
{
    for (std::size_t i = 0; i < DenominationCount; ++i) {
        if (pays(faces, i)) {
            out += ',';
            out += decimalText(pieces[i]);
        }
    }
}

} // namespace

void appendHeader(std::string &out, FaceSet faces)
{
    out += "row,text,amount,times";
    // The same test and index order as appendPieces, so each face stands above its own counts.
    for (std::size_t i = 0; i < DenominationCount; ++i) {
        if (pays(faces, i)) {
            out += ',';
            out += decimalText(Denominations[i].face);
        }
    }
    out += RecordEnd;
}

void appendQuotedStart(std::string &out)
{
    out += '"';
}

void appendQuotedPart(std::string &out, std::string_view bytes)
{
    for (std::size_t quote = bytes.find('"'); quote != std::string_view::npos;
         quote = bytes.find('"')) {
        // Copies up to and including the quote, then adds a second one: a"b becomes a""b. Nothing
        // carries over between calls, so a text may be split at any byte.
        out.append(bytes.substr(0, quote + 1));
        out += '"';
        bytes.remove_prefix(quote + 1);
    }
    out.append(bytes);
}

void appendQuotedEnd(std::string &out)
{
    out += '"';
}

void appendQuoted(std::string &out, std::string_view bytes)
{
    appendQuotedStart(out);
    appendQuotedPart(out, bytes);
    appendQuotedEnd(out);
}

void appendTextStart(std::string &out, std::string_view bytes)
{
    // Only the start of a field belongs here; later parts go to appendQuotedPart, or a guard could
    // land in mid-text.
    if (startsLikeFormula(bytes))
        out += FormulaGuard;
    appendQuotedPart(out, bytes);
}

void appendRecordStart(std::string &out, std::size_t rowNumber)
{
    out += decimalText(static_cast<std::int64_t>(rowNumber));
    out += ',';
}

void appendRecordEnd(std::string &out, std::int64_t amount, Count times, FaceSet faces)
{
    // std::array deduces a single element type, so amount and times must have the same type.
    appendNumbers(out, std::array{amount, times});
    appendPieces(out, breakdownOf(amount, faces), faces);
    out += RecordEnd;
}

void appendRecord(std::string &out, std::size_t rowNumber, std::string_view text,
                  std::int64_t amount, Count times, FaceSet faces)
{
    appendRecordStart(out, rowNumber);
    appendQuotedStart(out);
    appendTextStart(out, text);
    appendQuotedEnd(out);
    appendRecordEnd(out, amount, times, faces);
}

void appendTotals(std::string &out, std::string_view label, const Tally &tally, Count envelopes)
{
    out += ',';
    appendQuoted(out, label);
    appendNumbers(out, std::array{grandTotal(tally), envelopes});
    appendPieces(out, tally.counters, tally.faces);
    out += RecordEnd;
}

} // namespace mitoka::reports::csv
