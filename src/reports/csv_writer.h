// Writes the envelope table as CSV (RFC 4180): one record per row that the
// amount pass counts, then the totals. Works on bytes, so the same code
// writes UTF-8 and code page 932: no byte of a code page 932 character is a
// quote, comma, CR or LF.
#pragma once

#include "calculation.h"
#include "formula_guard.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mitoka::reports::csv {

// The text of the totals record, in UTF-8 like every text of the reports:
// a front end that writes another encoding encodes the record.
inline constexpr std::string_view TotalLabelUtf8 = "合計";

// row,text,amount,times, the faces that pay (by default
// 10000,5000,1000,500,100,50,10,5,1) and CR LF.
void appendHeader(std::string &out, FaceSet faces = DefaultFaces);

// The opening quote of a text field, its bytes with every quote doubled, and
// the closing quote. A text field is always quoted, so that a row's text can
// be written piece by piece before its end is known.
void appendQuotedStart(std::string &out);
void appendQuotedPart(std::string &out, std::string_view bytes);
void appendQuotedEnd(std::string &out);
void appendQuoted(std::string &out, std::string_view bytes);

// The formula guard (formula_guard.h) as the CSV's text fields take it.
using reports::FormulaGuard;
using reports::startsLikeFormula;
// The first bytes of a text field: the guard when they need it, then the
// bytes themselves, as appendQuotedPart writes them.
void appendTextStart(std::string &out, std::string_view bytes);

// A counted row's record up to its text: the 1-based row number and the
// separator. The text follows as a quoted field, then appendRecordEnd.
void appendRecordStart(std::string &out, std::size_t rowNumber);
// After the text: the amount, the multiplier and the pieces of one envelope
// in the faces that pay, from 10000 down to 1, then CR LF.
void appendRecordEnd(std::string &out, std::int64_t amount, Count times,
                     FaceSet faces = DefaultFaces);

// A whole record for a counted row: `amount` `times` over.
void appendRecord(std::string &out, std::size_t rowNumber, std::string_view text,
                  std::int64_t amount, Count times, FaceSet faces = DefaultFaces);

// The totals: empty row number, the label, the grand total, the number of
// envelopes and the tally's counts of the faces that pay, then CR LF.
void appendTotals(std::string &out, std::string_view label, const Tally &tally, Count envelopes);

} // namespace mitoka::reports::csv
