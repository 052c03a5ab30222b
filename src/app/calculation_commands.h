// The tally of the current calculation and its grand total, kept for the
// whole run.
#pragma once

#include <calculation.h>

namespace calculation {

// The nine piece counters; zero at start, reset by every calculation and clear.
extern mitoka::Tally Tally;
// The last total written into the result column's total row.
extern mitoka::Count GrandTotal;

void ResetTally();

} // namespace calculation
