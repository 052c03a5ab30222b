// One run of the calculator: reads the input row by row, runs both passes
// on each row as it comes, and writes the output as it goes.
#pragma once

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

// The output mode for the chosen format.
std::unique_ptr<OutputMode> makeOutputMode(const Options &options, OutputStream &out);

Outcome runCalculator(const Options &options, OutputStream &out);

} // namespace mitoka::cli
