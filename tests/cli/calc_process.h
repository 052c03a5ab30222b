// Runs the built mitoka-calc as a child process.
#pragma once

#include <QByteArray>
#include <QStringList>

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
