// The tally of the current calculation and its grand total, kept for the
// whole run, and the amount pass that fills the tally from the entry rows.
#pragma once

#include <calculation.h>

namespace calculation {

// The nine piece counters; zero at start, reset by every calculation and clear.
extern mitoka::Tally Tally;
// The last total written into the result column's total row.
extern mitoka::Count GrandTotal;

void ResetTally();

// The amount pass: every row, cut to its first 255 bytes, through TallyLine.
// Takes the row count once, before the first row.
void TallyRows(const mitoka::RowList &rows);

} // namespace calculation
