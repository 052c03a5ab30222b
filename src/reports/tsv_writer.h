// Writes the envelope table as tab-separated text, the form spreadsheets
// take from the clipboard: one line per row that the amount pass counts,
// then the totals, with the same fields as the CSV. Works on bytes, like
// the CSV writer, so the same code writes UTF-8 and code page 932.
#pragma once

#include "calculation.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mitoka::reports::tsv {

// row, text, amount, times and the faces that pay, then CR LF.
void appendHeader(std::string &out, FaceSet faces = DefaultFaces);

// A text field. A text that holds a tab, a line break or a quote is quoted,
// its quotes doubled, so that it stays one cell; one that a spreadsheet
// would take for a formula (it starts with =, +, -, @, a tab or a CR) starts
// with a "'", which keeps it text.
void appendText(std::string &out, std::string_view text);

// A counted row: its 1-based number, its text, the amount, the multiplier
// and the pieces of one envelope in the faces that pay, then CR LF.
void appendRecord(std::string &out, std::size_t rowNumber, std::string_view text,
                  std::int64_t amount, Count times, FaceSet faces = DefaultFaces);

// The totals: empty row number, the label, the grand total, the number of
// envelopes and the tally's counts of the faces that pay, then CR LF.
void appendTotals(std::string &out, std::string_view label, const Tally &tally, Count envelopes);

} // namespace mitoka::reports::tsv
