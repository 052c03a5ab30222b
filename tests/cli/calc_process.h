// Runs the built mitoka-calc as a child process.
#pragma once

#include <QByteArray>
#include <QStringList>

// A build under AddressSanitizer: it reserves terabytes of address space up
// front and takes far more memory than the program itself, so limits on
// memory cannot be set nor measured there; the sanitized build runs the same
// inputs without them.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SanitizedBuild = true;
#else
inline constexpr bool SanitizedBuild = false;
#endif
#else
inline constexpr bool SanitizedBuild = false;
#endif

struct CalcRun {
    bool finished = false; // ended on its own, without crashing or hanging
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts mitoka-calc with `arguments`, writes `input` to its standard input
// and closes it, and waits for the end.
CalcRun runCalc(const QStringList &arguments, const QByteArray &input = {});

// Runs mitoka-calc as runCalc does, for a run that must succeed: fails the
// test, naming what went wrong, unless it ended on its own with status 0.
CalcRun runCalcOk(const QStringList &arguments, const QByteArray &input = {});

// The standard output of a run that must succeed and write nothing to
// standard error.
QByteArray calcOutput(const QStringList &arguments, const QByteArray &input = {});

// Runs `script` in /bin/sh, with $CALC naming the built mitoka-calc: for
// what only a shell sets up (closed descriptors, /dev/full, limits).
CalcRun runCalcInShell(const QString &script);
