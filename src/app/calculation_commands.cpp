#include "calculation_commands.h"

#include <byte_text.h>

namespace calculation {

mitoka::Tally Tally;
mitoka::Count GrandTotal = 0;

void ResetTally()
{
    mitoka::ResetTally(Tally);
}

void TallyRows(const mitoka::RowList &rows)
{
    const std::size_t count = rows.count();
    for (std::size_t i = 0; i < count; ++i) {
        // TallyLine itself keeps only the first 10 of the row text's bytes.
        const std::string row = rows.row(i, mitoka::TallyTextCapacity);
        mitoka::TallyLine(Tally, mitoka::firstBytes(row, mitoka::RowTextCapacity));
    }
}

} // namespace calculation
