// One run of the calculator: reads the input row by row, runs both passes
// on each row as it comes, and writes the output as it goes.
#pragma once

#include "input_source.h"
#include "options.h"
#include "output_mode.h"
#include "output_stream.h"
#include "row_doubts.h"

#include <functional>

#include <memory>
#include <string>

namespace mitoka::cli {

inline constexpr int ExitSuccess = 0;
// --strict, and rows that look like money but are not counted as written.
inline constexpr int ExitDoubtful = 1;
inline constexpr int ExitFailure = 2;

struct Outcome {
    int exitCode = ExitSuccess;
    // Why the run failed. What was written before the failure may be
    // incomplete; nothing after it is written.
    std::string error;
};

// Sees each doubtful row as it is found (--strict).
using DoubtfulRowSink = std::function<void(const DoubtfulEntry &)>;

// Both passes over the rows of `source`, handed to `mode` as they come,
// paying with `faces`; the doubtful rows go to `mode` before its finish,
// and each to `each` as it is found. Stops early once `out`, where the mode
// writes, has failed.
Outcome calculateRows(InputSource &source, Encoding encoding, OutputMode &mode,
                      const OutputStream &out, FaceSet faces = DefaultFaces,
                      const DoubtfulRowSink &each = {});

// The whole run the options ask for, written to `out`; with --strict, each
// doubtful row also goes to `each` (main writes it on standard error).
Outcome runCalculator(const Options &options, OutputStream &out, const DoubtfulRowSink &each = {});

} // namespace mitoka::cli
