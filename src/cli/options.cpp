#include "options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>

namespace mitoka::cli {
namespace {

CommandLine failure(const QString &message)
{
    return {CommandLine::Action::Fail, {}, message};
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Counts out cash in yen: breaks every amount in the input, one per line, into the\n"
        "notes and coins that pay it exactly, and adds the pieces up.\n"
        "Lines like \"700*3\" count an amount three times; \"300+200\" is joined into 500\n"
        "first. Other lines are passed over."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption encodingOption(
        QStringLiteral("encoding"),
        QStringLiteral("Encoding of the input and the output: utf-8 (default) or cp932."),
        QStringLiteral("name"), QStringLiteral("utf-8"));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print one JSON object: rows, counts, column and total."));
    const QCommandLineOption columnOption(
        QStringLiteral("column"),
        QStringLiteral("Print the result column as its Copy button gives it, rows\n"
                       "joined by CR LF."));
    const QCommandLineOption joinOption(
        QStringLiteral("join"),
        QStringLiteral("Only join the two-term sums (\"?+?\") and print the rows."));
    parser.addOptions({encodingOption, jsonOption, columnOption, joinOption});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Input file; standard input when absent or \"-\"."),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(arguments))
        return failure(parser.errorText());
    // "--help-all" would add Qt's own options, which this program does not
    // take, so it shows the same help.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all")))
        return {CommandLine::Action::ShowHelp, {}, parser.helpText()};
    if (parser.isSet(versionOption))
        return {CommandLine::Action::ShowVersion,
                {},
                QCoreApplication::applicationName() + u' ' +
                    QCoreApplication::applicationVersion() + u'\n'};

    Options options;
    const QString encodingText = parser.value(encodingOption);
    const auto encoding = encodingFromName(encodingText);
    if (!encoding)
        return failure(
            QStringLiteral("Unknown encoding '%1': use utf-8 or cp932.").arg(encodingText));
    options.encoding = *encoding;

    const std::array modes = {std::pair{&jsonOption, OutputMode::Json},
                              std::pair{&columnOption, OutputMode::Column},
                              std::pair{&joinOption, OutputMode::Join}};
    QStringList chosen;
    for (const auto &[option, mode] : modes) {
        if (parser.isSet(*option)) {
            chosen.append(QStringLiteral("--") + option->names().constFirst());
            options.mode = mode;
        }
    }
    if (chosen.size() > 1)
        return failure(QStringLiteral("Choose one output mode: %1 cannot be used together.")
                           .arg(chosen.join(QStringLiteral(" and "))));

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return failure(QStringLiteral("Only one input file can be given, not %1: %2")
                           .arg(files.size())
                           .arg(files.join(u' ')));
    if (!files.isEmpty())
        options.inputPath = files.constFirst();
    return {CommandLine::Action::Run, options, {}};
}

} // namespace mitoka::cli
