// The calculator's command line.
#pragma once

#include "denominations.h"
#include "sheet_heading.h"
#include "text_encoding.h"

#include <memory>
#include <string>
#include <vector>

namespace mitoka::cli {

class OutputMode;
class OutputStream;
struct Options;

// Makes the output mode of a run, which writes to `out`.
using OutputModeFactory = std::unique_ptr<OutputMode> (*)(OutputStream &out,
                                                          const Options &options);
// The readable table: the output mode when no option names another.
std::unique_ptr<OutputMode> makeTableOutput(OutputStream &out, const Options &options);

struct Options {
    Encoding encoding = Encoding::Utf8;
    // The output mode's factory, from the option that names the mode.
    OutputModeFactory makeOutputMode = makeTableOutput;
    // The faces that pay: --with-2000 adds the 2000 note, --without leaves
    // faces out.
    FaceSet faces = DefaultFaces;
    // --strict: every doubtful row on standard error, and exit status 1
    // when there is one.
    bool strict = false;
    // --title and --date: what the sheet is headed with.
    reports::SheetHeading sheetHeading;
    // --table: the input is a table, converted into memo rows before it is
    // counted; --rows prints only those rows. The columns --amount-column,
    // --name-column and --count-column name, by number or header text
    // (empty: found from the table).
    bool table = false;
    bool tableRowsOnly = false;
    std::string amountColumn;
    std::string nameColumn;
    std::string countColumn;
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
