// The readable table: pieces and yen value per denomination, then the total.
#pragma once

#include "calculation.h"
#include "text_encoding.h"

#include <QByteArray>

namespace mitoka::cli {

// One line per denomination from 10000 down to 1, with the 2000 note, which
// is never paid out, shown with dashes; then the total. In `encoding`.
QByteArray tableOutput(const Tally &tally, Encoding encoding);

} // namespace mitoka::cli
