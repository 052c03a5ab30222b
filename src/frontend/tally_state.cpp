#include "tally_state.h"

#include <byte_text.h>

namespace calculation {

mitoka::Tally Tally;
mitoka::Count GrandTotal = 0;

void ResetTally()
{
    mitoka::ResetTally(Tally);
}

void CalculateRows(mitoka::RowList &rows)
{
    Tally = mitoka::calculate(rows);
}

std::string UpdateGrandTotal()
{
    GrandTotal = mitoka::grandTotal(Tally);
    return mitoka::decimalText(GrandTotal);
}

} // namespace calculation
