#include "options.h"

#include "mitoka_version.h"

#include <array>
#include <optional>
#include <string_view>

namespace mitoka::cli {
namespace {

CommandLine failure(std::string message)
{
    return {CommandLine::Action::Fail, {}, std::move(message)};
}

// The options that choose what is printed; at most one may be given.
struct ModeOption {
    std::string_view name;
    OutputFormat format;
    std::string_view help;
};
constexpr std::array<ModeOption, 5> ModeOptions = {{
    {"--json", OutputFormat::Json, "Print one JSON object: rows, counts, column and total."},
    {"--column", OutputFormat::Column,
     "Print the result column as its Copy button gives it, rows\n"
     "joined by CR LF."},
    {"--join", OutputFormat::Join,
     "Only join the two-term sums (\"?+?\") and print the input\n"
     "with the joined rows replaced, every other byte as it was."},
    {"--csv", OutputFormat::Csv,
     "Print the envelope table as CSV: for every amount\n"
     "line its row, text, amount, times (envelopes) and the\n"
     "pieces of one envelope from 10000 down to 1, then the\n"
     "totals."},
    {"--sheet", OutputFormat::Sheet,
     "Print a sheet for A4 paper, one HTML page: the notes\n"
     "and coins to fetch from the bank, and the pieces of\n"
     "every envelope."},
}};

std::string helpText()
{
    std::string text =
        "Usage: mitoka-calc [options] [FILE]\n"
        "Counts out cash in yen: breaks every amount in the input, one per line, into the\n"
        "notes and coins that pay it exactly, and adds the pieces up.\n"
        "Lines like \"700*3\" count an amount three times; \"300+200\" is joined into 500\n"
        "first. Other lines are passed over. LF, CR LF, a lone CR, and in UTF-8 the\n"
        "line and paragraph separators U+2028 and U+2029 each end a line.\n"
        "\n"
        "Options:\n"
        "  -h, --help           Displays help on commandline options.\n"
        "  -v, --version        Displays version information.\n"
        "  --encoding <name>    Encoding of the input and the output: utf-8 (default) or\n"
        "                       cp932.\n";
    for (const ModeOption &option : ModeOptions) {
        std::string line = "  " + std::string(option.name);
        line.resize(23, ' ');
        std::string_view help = option.help;
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
            text += line + std::string(help.substr(0, end)) + '\n';
            line.assign(23, ' ');
            help.remove_prefix(end + 1);
        }
        text += line + std::string(help) + '\n';
    }
    text += "\n"
            "Arguments:\n"
            "  [FILE]               Input file; standard input when absent or \"-\".\n";
    return text;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    Options options;
    std::optional<std::string_view> chosenMode;
    std::vector<std::string_view> files;
    std::string_view encodingText = "utf-8";
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "-h" || argument == "--help" || argument == "--help-all")
            return {CommandLine::Action::ShowHelp, {}, helpText()};
        if (argument == "-v" || argument == "--version")
            return {CommandLine::Action::ShowVersion, {}, "mitoka-calc " MITOKA_VERSION "\n"};
        if (argument == "--encoding") {
            if (i + 1 == arguments.size())
                return failure("Missing value after '--encoding'.");
            encodingText = arguments[++i];
            continue;
        }
        if (argument.starts_with("--encoding=")) {
            encodingText = argument.substr(std::string_view("--encoding=").size());
            continue;
        }
        bool known = false;
        for (const ModeOption &option : ModeOptions) {
            if (argument != option.name)
                continue;
            known = true;
            if (chosenMode && *chosenMode != option.name)
                return failure("Choose one output mode: " + std::string(*chosenMode) + " and " +
                               std::string(option.name) + " cannot be used together.");
            chosenMode = option.name;
            options.format = option.format;
        }
        if (!known)
            return failure("Unknown option '" + std::string(argument) + "'.");
    }

    const auto encoding = encodingFromName(encodingText);
    if (!encoding)
        return failure("Unknown encoding '" + std::string(encodingText) + "': use utf-8 or cp932.");
    options.encoding = *encoding;

    if (files.size() > 1) {
        std::string list;
        for (const std::string_view file : files) {
            if (!list.empty())
                list += ' ';
            list += file;
        }
        return failure("Only one input file can be given, not " + std::to_string(files.size()) +
                       ": " + list);
    }
    if (!files.empty() && files.front().empty())
        return failure("The input file name is empty: give a file, or \"-\" for standard input.");
    if (!files.empty() && files.front() != "-") {
        options.readsStandardInput = false;
        options.inputPath = files.front();
    }
    return {CommandLine::Action::Run, options, {}};
}

} // namespace mitoka::cli
