#include "options.h"

#include "byte_text.h"
#include "mitoka_version.h"

#include <algorithm>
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
    {"--json", OutputFormat::Json,
     "Print one JSON object: rows, faces, counts, column and\n"
     "total."},
    {"--column", OutputFormat::Column,
     "Print the result column as its Copy button gives it, rows\n"
     "joined by CR LF."},
    {"--join", OutputFormat::Join,
     "Only join the two-term sums (\"?+?\") and print the input\n"
     "with the joined rows replaced, every other byte as it was."},
    {"--csv", OutputFormat::Csv,
     "Print the envelope table as CSV: for every amount\n"
     "line its row, text, amount, times (envelopes) and the\n"
     "pieces of one envelope in each face in use, then the\n"
     "totals."},
    {"--sheet", OutputFormat::Sheet,
     "Print a sheet for A4 paper, one HTML page: the notes\n"
     "and coins to fetch from the bank, and the pieces of\n"
     "every envelope."},
}};

// The faces --without can leave out, as "10000, 5000, ... and 5": every
// face but the 1-yen coin, which always pays.
std::string facesLeftOutText()
{
    std::string text;
    for (std::size_t i = 0; i < SmallestFace; ++i) {
        if (i > 0)
            text += i + 1 == SmallestFace ? " and " : ", ";
        text += decimalText(Denominations[i].face);
    }
    return text;
}

// The faces of a --without list, or the message for a list that names
// something else.
std::optional<FaceSet> facesNamed(std::string_view list, std::string &message)
{
    FaceSet named = 0;
    for (std::size_t start = 0;;) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        std::optional<std::size_t> index;
        for (std::size_t i = 0; i < DenominationCount; ++i)
            if (name == decimalText(Denominations[i].face))
                index = i;
        if (index == SmallestFace) {
            message = "The 1-yen coin always pays, so that every amount can be paid: "
                      "--without takes " +
                      facesLeftOutText() + ".";
            return std::nullopt;
        }
        if (!index) {
            message = "Unknown face '" + std::string(name) + "' in --without: use " +
                      facesLeftOutText() + ".";
            return std::nullopt;
        }
        named |= faceBit(*index);
        if (comma == list.size())
            return named;
        start = comma + 1;
    }
}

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
        "                       cp932.\n"
        "  --with-2000          Pay with the 2000-yen note too.\n"
        "  --without <faces>    Do not pay with these faces, comma-separated: any of\n"
        "                       " +
        facesLeftOutText() +
        ".\n"
        "                       Each amount takes the fewest pieces of the faces in use.\n";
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
    bool with2000 = false;
    FaceSet leftOut = 0;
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
        if (argument == "--with-2000") {
            with2000 = true;
            continue;
        }
        if (argument == "--without" || argument.starts_with("--without=")) {
            std::string_view list;
            if (argument != "--without")
                list = argument.substr(std::string_view("--without=").size());
            else if (i + 1 < arguments.size())
                list = arguments[++i];
            else
                return failure("Missing value after '--without'.");
            std::string message;
            const auto named = facesNamed(list, message);
            if (!named)
                return failure(message);
            leftOut |= *named;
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

    const FaceSet twoThousand = faceBit(*denominationIndex(2000));
    if (with2000 && (leftOut & twoThousand) != 0)
        return failure("--with-2000 and --without=2000 cannot be used together.");
    options.faces = static_cast<FaceSet>((DefaultFaces | (with2000 ? twoThousand : 0)) & ~leftOut);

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
