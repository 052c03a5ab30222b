#include "options.h"

#include "byte_text.h"
#include "code_page_932.h"
#include "envelope_outputs.h"
#include "json_output.h"
#include "mitoka_version.h"
#include "plain_output.h"
#include "table_output.h"
#include "utf8.h"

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

// An output mode made with the settings it takes from the options.
template <typename Mode, auto... Settings>
std::unique_ptr<OutputMode> makeMode(OutputStream &out, const Options &options)
{
    // Settings are pointers to members of Options, expanded into constructor arguments:
    // makeMode<CsvOutput, &Options::faces> constructs CsvOutput(out, options.faces), and an empty
    // pack passes `out` alone. Each instantiation has the signature of OutputModeFactory, so the
    // table can hold it.
    return std::make_unique<Mode>(out, (options.*Settings)...);
}

// What an option does.
enum class Effect {
    Help,
    Version,
    Encoding,
    With2000,
    Without,
    Strict,
    Mode,
    Title,
    Date,
    Table,
    TableRows,
    AmountColumn,
    NameColumn,
    CountColumn,
};

// One option: how it is written, what --help says of it (one paragraph,
// wrapped when printed; "{faces}" stands for the faces --without takes) and
// what it does; an output mode's option also makes the mode. An option with
// a value takes it as --name=value or as the next argument.
struct OptionRow {
    std::string_view shortName; // "-h", or empty
    std::string_view name;      // "--help"
    // Being non-empty is what makes the option take a value, for the lookup, the parser and the
    // help text alike.
    std::string_view value;     // "<name>" for an option with a value
    std::string_view help;
    Effect effect;
    OutputModeFactory makeOutputMode = nullptr; // for Effect::Mode
};

// In the order of --help. Of the output modes at most one may be given.
constexpr std::array<OptionRow, 19> OptionTable = {{
    {"-h", "--help", "", "Displays help on commandline options.", Effect::Help},
    {"", "--help-all", "", "", Effect::Help}, // as earlier versions took it; not listed
    {"-v", "--version", "", "Displays version information.", Effect::Version},
    {"", "--encoding", "<name>", "Encoding of the input and the output: utf-8 (default) or cp932.",
     Effect::Encoding},
    {"", "--with-2000", "", "Pay with the 2000-yen note too.", Effect::With2000},
    {"", "--table", "",
     "Read the input as a table from a spreadsheet or a CSV file (tab- or comma-separated, "
     "a header row optional) and count each record as the row '<amount>*<count> <name>'; "
     "records without an amount are kept as notes.",
     Effect::Table},
    {"", "--rows", "", "With --table: print only the converted rows, for pasting into the memo.",
     Effect::TableRows},
    {"", "--amount-column", "<n>",
     "With --table: the amount's column, as its number n (from 1) or its header text.",
     Effect::AmountColumn},
    {"", "--name-column", "<n>", "With --table: the name's column.", Effect::NameColumn},
    {"", "--count-column", "<n>", "With --table: the column of counts (people, envelopes).",
     Effect::CountColumn},
    {"", "--without", "<faces>",
     "Do not pay with these faces, comma-separated: any of {faces}. Each amount takes the "
     "fewest pieces of the faces in use.",
     Effect::Without},
    {"", "--strict", "",
     "Write every row that looks like money but is not counted as written to standard error, "
     "as 'row N: \"text\": reason', and exit with status 1 when there is one.",
     Effect::Strict},
    {"", "--json", "",
     "Print one JSON object: rows, faces, counts, column, total, and the rows that look like "
     "money but are not counted as written (doubtful, the first 1000, and doubtful_count).",
     Effect::Mode, makeMode<JsonOutput>},
    {"", "--column", "",
     "Print the result column as its Copy button gives it, rows joined by CR LF.", Effect::Mode,
     makeMode<ColumnOutput>},
    {"", "--join", "",
     "Only join the two-term sums (\"?+?\") and print the input with the joined rows "
     "replaced, every other byte as it was.",
     Effect::Mode, makeMode<JoinOutput>},
    {"", "--csv", "",
     "Print the envelope table as CSV: for every amount line its row, text, amount, times "
     "(envelopes) and the pieces of one envelope in each face in use, then the totals.",
     Effect::Mode, makeMode<CsvOutput, &Options::faces>},
    {"", "--sheet", "",
     "Print a sheet for A4 paper, one HTML page: the notes and coins to fetch from the bank, "
     "with boxes to check what came, and the pieces of every envelope, with a box to tick "
     "and room for the receiver's seal.",
     Effect::Mode, makeMode<SheetOutput, &Options::sheetHeading>},
    {"", "--title", "<text>", "With --sheet: head the sheet with this title.", Effect::Title},
    {"", "--date", "<YYYY-MM-DD>", "With --sheet: print this date under the title.", Effect::Date},
}};

// The row of an argument, and the value written into it after "=".
struct FoundOption {
    const OptionRow *row = nullptr;
    // Absent and empty differ: "--without=" yields an empty value, so the parser does not go on to
    // take the next argument.
    std::optional<std::string_view> value;
};
FoundOption findOption(std::string_view argument)
{
    for (const OptionRow &row : OptionTable) {
        // Names match whole, so "--help-all" is not taken for "--help" although that row comes
        // first.
        if (argument == row.name || (!row.shortName.empty() && argument == row.shortName))
            return {&row, std::nullopt};
        // Only an option that takes a value may have "=" after its name: "--json=x" matches no row
        // and is reported as unknown. Short names have no such form.
        if (!row.value.empty() && argument.starts_with(row.name) &&
            argument.substr(row.name.size()).starts_with('='))
            return {&row, argument.substr(row.name.size() + 1)};
    }
    return {};
}

// The faces --without can leave out, as "10000, 5000, ... and 5": every
// face but the 1-yen coin, which always pays.
std::string facesLeftOutText()
{
    std::string text;
    for (std::size_t i = 0; i < SmallestFace; ++i) {
        // The separator goes before each face but the first, and " and " before the last one
        // listed, at index SmallestFace - 1.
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
    // Succeeds only as a whole: the first name that is not accepted ends the search with a
    // message, and the faces gathered so far are dropped.
    FaceSet named = 0;
    for (std::size_t start = 0;;) {
        // Without a further comma find() gives npos, which min() turns into the end of the list.
        // For "5," the second round starts at 2, the size of the list, so the name is empty and is
        // refused as unknown; an empty list fails in the same way.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        std::optional<std::size_t> index;
        // Names are compared as text, not parsed as numbers, so "05" or " 5" names no face and a
        // long string of digits cannot overflow.
        for (std::size_t i = 0; i < DenominationCount; ++i)
            if (name == decimalText(Denominations[i].face))
                index = i;
        // An empty optional never equals an index, so an unknown name passes this test and reaches
        // the next one.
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
        // A face named twice sets the same bit again, which changes nothing.
        named |= faceBit(*index);
        if (comma == list.size())
            return named;
        start = comma + 1;
    }
}

// `text` wrapped into lines of at most 80 columns, each after `indent`
// spaces but the first, which follows `first`.
std::string wrapped(std::string first, std::string_view text, std::size_t indent)
{
    constexpr std::size_t Width = 80;
    std::string out;
    std::string line = std::move(first);
    // Pads `first` up to the indent but never cuts it: "  --encoding <name>  " has 21 characters
    // and gets two more to reach column 23, while a longer one would push its text to the right.
    line.resize(std::max(line.size(), indent), ' ');
    bool lineEmpty = true;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the space before the word, and a line of exactly 80 is still accepted: with an
        // indent of 23 that leaves 57 columns for text. A word too long for any line is not split;
        // lineEmpty keeps it from leaving a blank line before it.
        if (!lineEmpty && line.size() + 1 + word.size() > Width) {
            out += line + '\n';
            line.assign(indent, ' ');
            lineEmpty = true;
        }
        if (!lineEmpty)
            line += ' ';
        line += word;
        lineEmpty = false;
        start = end + 1;
    }
    return out + line + '\n';
}

std::string helpText()
{
    constexpr std::size_t HelpColumn = 23;
    std::string text =
        "Usage: mitoka-calc [options] [FILE]\n"
        "Counts out cash in yen: breaks every amount in the input, one per line, into the\n"
        "notes and coins that pay it exactly, and adds the pieces up.\n"
        "Lines like \"700*3\" count an amount three times; \"300+200\" is joined into 500\n"
        "first. Other lines are passed over. LF, CR LF, a lone CR, and in UTF-8 the\n"
        "line and paragraph separators U+2028 and U+2029 each end a line.\n"
        "\n"
        "Options:\n";
    for (const OptionRow &row : OptionTable) {
        // An option without help text stays out of the list, yet the parser still accepts it.
        if (row.help.empty())
            continue;
        std::string names = "  ";
        if (!row.shortName.empty()) {
            names += row.shortName;
            names += ", ";
        }
        names += row.name;
        if (!row.value.empty()) {
            names += ' ';
            names += row.value;
        }
        names += "  ";
        std::string help(row.help);
        // The 7 is the length of "{faces}". The list goes in before wrapping, so that it is broken
        // into lines like the rest of the text.
        if (const auto faces = help.find("{faces}"); faces != std::string::npos)
            help.replace(faces, 7, facesLeftOutText());
        text += wrapped(names, help, HelpColumn);
    }
    text += "\n"
            "Arguments:\n" +
            wrapped("  [FILE]", "Input file; standard input when absent or \"-\".", HelpColumn);
    return text;
}

// --amount-column, --name-column, --count-column: the column's number or
// header text, written into the options.
bool tableColumnOption(Options &options, Effect effect, std::string_view value,
                       std::string &message)
{
    if (value.empty()) {
        message = "The column of --amount-column, --name-column or --count-column is empty.";
        return false;
    }
    std::string &column = effect == Effect::AmountColumn ? options.amountColumn
                          : effect == Effect::NameColumn ? options.nameColumn
                                                         : options.countColumn;
    column = value;
    return true;
}

// The message for an option that needs --table given without it.
std::string tableOptionWithoutTable(const Options &options)
{
    if (options.table)
        return {};
    if (options.tableRowsOnly)
        return "--rows prints the rows --table converts: use it with --table.";
    if (!options.amountColumn.empty() || !options.nameColumn.empty() ||
        !options.countColumn.empty())
        return "The column options choose the columns of a table: use them with --table.";
    return {};
}

} // namespace

std::unique_ptr<OutputMode> makeTableOutput(OutputStream &out, const Options &options)
{
    return makeMode<TableOutput, &Options::encoding>(out, options);
}

CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    Options options;
    std::optional<std::string_view> chosenMode;
    std::vector<std::string_view> files;
    std::string_view encodingText = "utf-8";
    bool with2000 = false;
    FaceSet leftOut = 0;
    bool optionsEnded = false;
    std::optional<std::string_view> headingOption; // --title or --date, when given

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
        const FoundOption found = findOption(argument);
        if (!found.row)
            return failure("Unknown option '" + std::string(argument) + "'.");
        const OptionRow &option = *found.row;
        std::string_view value;
        if (!option.value.empty()) {
            if (found.value)
                value = *found.value;
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return failure("Missing value after '" + std::string(option.name) + "'.");
        }
        switch (option.effect) {
        case Effect::Help:
            return {CommandLine::Action::ShowHelp, {}, helpText()};
        case Effect::Version:
            return {CommandLine::Action::ShowVersion, {}, "mitoka-calc " MITOKA_VERSION "\n"};
        case Effect::Encoding:
            encodingText = value;
            break;
        case Effect::With2000:
            with2000 = true;
            break;
        case Effect::Title:
            headingOption = option.name;
#ifdef _WIN32
            // Windows hands the arguments over in the system's code page.
            options.sheetHeading.title = cp932::decodeToUtf8(value);
#else
            if (utf8::findInvalid(value) != std::string_view::npos)
                return failure("The --title is not valid UTF-8.");
            options.sheetHeading.title = value;
#endif
            break;
        case Effect::Date:
            headingOption = option.name;
            options.sheetHeading.date = reports::calendarDateFromText(value);
            if (!options.sheetHeading.date)
                return failure("Invalid date '" + std::string(value) +
                               "' in --date: give a day of the calendar as YYYY-MM-DD, "
                               "like 2026-12-25.");
            break;
        case Effect::Strict:
            options.strict = true;
            break;
        case Effect::Table:
            options.table = true;
            break;
        case Effect::TableRows:
            options.tableRowsOnly = true;
            break;
        case Effect::AmountColumn:
        case Effect::NameColumn:
        case Effect::CountColumn: {
            std::string message;
            if (!tableColumnOption(options, option.effect, value, message))
                return failure(message);
            break;
        }
        case Effect::Without: {
            std::string message;
            const auto named = facesNamed(value, message);
            if (!named)
                return failure(message);
            leftOut |= *named;
            break;
        }
        case Effect::Mode:
            if (chosenMode && *chosenMode != option.name)
                return failure("Choose one output mode: " + std::string(*chosenMode) + " and " +
                               std::string(option.name) + " cannot be used together.");
            chosenMode = option.name;
            options.makeOutputMode = option.makeOutputMode;
            break;
        }
    }

    if (headingOption && chosenMode != std::string_view("--sheet"))
        return failure(std::string(*headingOption) + " heads the sheet: use it with --sheet.");

    if (const auto misplaced = tableOptionWithoutTable(options); !misplaced.empty())
        return failure(misplaced);
    if (options.tableRowsOnly && chosenMode)
        return failure("--rows prints the converted rows alone: it cannot be used with " +
                       std::string(*chosenMode) + ".");

    const auto encoding = encodingFromName(encodingText);
    if (!encoding)
        return failure("Unknown encoding '" + std::string(encodingText) + "': use utf-8 or cp932.");
    options.encoding = *encoding;

    const FaceSet twoThousand = faceBit(TwoThousandNote);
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
