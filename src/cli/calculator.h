// One run of the calculator: reads the input row by row, runs both passes
// on each row as it comes, and writes the output as it goes.
#pragma once

#include "input_source.h"
#include "options.h"
#include "output_mode.h"
#include "output_stream.h"

#include <memory>
#include <string>

namespace mitoka::cli {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 2;

struct Outcome {
    int exitCode = ExitSuccess;
    // Why the run failed. What was written before the failure may be
    // incomplete; nothing after it is written.
    std::string error;
};

// Both passes over the rows of `source`, handed to `mode` as they come,
// paying with `faces`. Stops early once `out`, where the mode writes, has
// failed.
Outcome calculateRows(InputSource &source, Encoding encoding, OutputMode &mode,
                      const OutputStream &out, FaceSet faces = DefaultFaces);

// The whole run the options ask for, written to `out`.
Outcome runCalculator(const Options &options, OutputStream &out);

} // namespace mitoka::cli
