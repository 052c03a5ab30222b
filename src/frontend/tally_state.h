// The tally of the current calculation and its grand total, kept for the
// whole run, and the Calculate command's passes over the entry memo: the
// state and the sequence both windows share.
#pragma once

#include <calculation.h>

#include <string>

namespace calculation {

// The nine piece counters; zero at start, reset by every calculation and clear.
extern mitoka::Tally Tally;
// The last total written into the result column's total row.
extern mitoka::Count GrandTotal;

void ResetTally();

// The passes of the Calculate command over the entry memo's rows: the join
// pass, a reset, then the amount pass into the tally. The window then writes
// the result column from the tally.
void CalculateRows(mitoka::RowList &rows);

// Sets GrandTotal from the tally; returns the text of the total row.
std::string UpdateGrandTotal();

} // namespace calculation
