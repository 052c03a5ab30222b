// The calculator's command line.
#pragma once

#include "text_encoding.h"

#include <QString>
#include <QStringList>

namespace mitoka::cli {

enum class OutputMode { Table, Json, Column, Join };

struct Options {
    Encoding encoding = Encoding::Utf8;
    OutputMode mode = OutputMode::Table;
    // Empty or "-" for standard input.
    QString inputPath;
};

// What the command line asks for: a run with options, the help or version
// text, or an error message for a command line that cannot be run.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Fail;
    Options options;
    QString message;
};

// Parses `arguments` (the program name first). Needs a QCoreApplication for
// the program's name and version.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace mitoka::cli
