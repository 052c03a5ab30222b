// The calculator's command line.
#pragma once

#include "denominations.h"
#include "text_encoding.h"

#include <string>
#include <vector>

namespace mitoka::cli {

enum class OutputFormat { Table, Json, Column, Join, Csv, Sheet };

struct Options {
    Encoding encoding = Encoding::Utf8;
    OutputFormat format = OutputFormat::Table;
    // The faces that pay: --with-2000 adds the 2000 note, --without leaves
    // faces out.
    FaceSet faces = DefaultFaces;
    // The input file; standard input when absent or "-".
    bool readsStandardInput = true;
    std::string inputPath;
};

// What the command line asks for: a run with options, the help or version
// text, or an error message for a command line that cannot be run.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Fail;
    Options options;
    std::string message;
};

// Parses the arguments that follow the program's name.
CommandLine parseCommandLine(const std::vector<std::string> &arguments);

} // namespace mitoka::cli
