// The calculation's result as one JSON object.
#pragma once

#include "calculation.h"
#include "input_rows.h"

#include <QByteArray>

namespace mitoka::cli {

// {"rows":[...],"counts":[...],"column":[...],"total":n} and a line feed:
// the rows after the join pass, the nine piece counts from 10000 down to 1,
// the result column's twelve rows and the grand total, numbers as exact
// integers. From UTF-8 input the rows keep their characters as they are;
// from CP932 input every non-ASCII character is a \u escape, which leaves
// plain ASCII: the same bytes in both encodings, and JSON any reader takes.
QByteArray jsonOutput(const InputRows &rows, const Tally &tally);

} // namespace mitoka::cli
