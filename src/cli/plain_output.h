// The two outputs that are plain rows of text.
#pragma once

#include "calculation.h"
#include "input_rows.h"

#include <QByteArray>

namespace mitoka::cli {

// The result column as its Copy command gives it: rows 0 to 11 joined by
// CR LF, nothing after the total. Its texts are ASCII digits and signs, the
// same bytes in UTF-8 and CP932.
QByteArray columnOutput(const Tally &tally);

// Every row in the input's encoding, each followed by an LF.
QByteArray rowsOutput(const InputRows &rows);

} // namespace mitoka::cli
