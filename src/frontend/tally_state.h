// The tally of the current calculation and its grand total, kept for the
// whole run, and the Calculate command's passes over the entry memo: the
// state and the sequence both windows share. The windows' commands over it
// are window_commands.h.
#pragma once

#include <calculation.h>
#include <doubtful_rows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mitoka::tally {

// The piece counters, one per face of the denomination table; zero at
// start, reset by every calculation and clear.
extern mitoka::Tally Tally;
// The last total written into the result column's total row.
extern mitoka::Count GrandTotal;

// Zeroes the counters, and forgets the doubtful rows of the last Calculate
// (its memo is gone: Clear calls this).
void ResetTally();

// The faces the calculation pays with: the design's (no 2000-yen note) at
// start, changed for the run only by the window's options.
extern mitoka::FaceSet Faces;

// The denomination rows ShowTally writes: the nine of the design's faces,
// and the 2000 row while the 2000-yen note is in use. A face left out of
// payment counts nothing, so its row shows its start-up text.
std::span<const mitoka::ResultRowRule> ShownRows();

// Pays with `faces` from now on (the smallest face always). Returns the
// result row to put back to its start-up text: the 2000 row when the note
// stops paying, since ShowTally then no longer writes it.
std::optional<std::size_t> UseFaces(mitoka::FaceSet faces);

// The rows of the last Calculate that look like money but were not counted
// as written, as they were before its join pass (at most
// frontend::ListedDoubtfulRows of them), and how many there were in all.
extern mitoka::DoubtfulRows Doubtful;

// The passes of the Calculate command over the entry memo's rows: the
// doubtful rows found, the join pass, a reset, then the amount pass into
// the tally, paying with Faces. The window then writes the result column
// from the tally.
void CalculateRows(mitoka::RowList &rows);

// Sets GrandTotal from the tally; returns the text of the total row.
std::string UpdateGrandTotal();

} // namespace mitoka::tally
