// One run of the calculator: read the input, calculate, format the output.
#pragma once

#include "options.h"

#include <QByteArray>
#include <QString>

namespace mitoka::cli {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 2;

// The complete output of a run. On failure `output` is empty and `error`
// says why, so that nothing partial reaches standard output.
struct Outcome {
    int exitCode = ExitSuccess;
    QByteArray output;
    QString error;
};

Outcome runCalculator(const Options &options);

} // namespace mitoka::cli
