/*
 * Defines the run's shared tally and grand total; ResetTally leaves GrandTotal unchanged.
 */
#include "calculation_commands.h"

namespace calculation {

mitoka::Tally Tally;
mitoka::Count GrandTotal = 0;

void ResetTally()
{
    mitoka::ResetTally(Tally);
}

} // namespace calculation
