// mitoka-calc: the change calculation on the command line.
#include "calculator.h"
#include "message_text.h"
#include "options.h"
#include "output_stream.h"
#include "row_doubts.h"

#include <code_page_932.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace mitoka::cli;

// Every message goes through here, with what the user gave in it escaped.
void printError(const std::string &message)
{
    std::fprintf(stderr, "mitoka-calc: %s\n", escapedControls(message).c_str());
}

// Writes a text that ends the run (help, version); fails with a message
// when standard output cannot take it.
int printText(const std::string &text)
{
    OutputStream out;
    out.append(text);
    if (!out.flush()) {
        printError(*out.error());
        return ExitFailure;
    }
    return ExitSuccess;
}

// --strict: one line per doubtful row, as it is found, its text in UTF-8
// (on Windows in code page 932, as the console shows text).
void printDoubtfulRow(const DoubtfulEntry &entry, Encoding encoding)
{
    std::string line = "row " + std::to_string(entry.row) + ": \"";
    line += encoding == Encoding::Cp932 ? mitoka::cp932::decodeToUtf8(entry.text) : entry.text;
    line += entry.cut ? "…\": " : "\": ";
    line += mitoka::doubtText(entry.doubt);
    line = escapedControls(line);
#ifdef _WIN32
    std::string shown;
    mitoka::cp932::encodeUtf8Prefix(line, line.size(), shown);
    line = std::move(shown);
#endif
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        return printText(commandLine.message);
    case CommandLine::Action::Fail:
        printError(commandLine.message);
        printError("Try 'mitoka-calc --help' for more information.");
        return ExitFailure;
    case CommandLine::Action::Run:
        break;
    }

    OutputStream out(stdout, commandLine.options.encoding);
    const Encoding encoding = commandLine.options.encoding;
    const Outcome outcome =
        runCalculator(commandLine.options, out, [encoding](const DoubtfulEntry &entry) {
            printDoubtfulRow(entry, encoding);
        });
    if (outcome.exitCode == ExitFailure)
        printError(outcome.error);
    return outcome.exitCode;
}
