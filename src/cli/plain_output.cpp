/*
 * Writes the result column in one go from the final tally.
 */
#include "plain_output.h"

namespace mitoka::cli {

void ColumnOutput::finish(const Tally &tally)
{
    out_.append(columnText(resultColumn(tally)));
}

} // namespace mitoka::cli
