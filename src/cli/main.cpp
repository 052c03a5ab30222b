// mitoka-calc: the change calculation on the command line.
#include "calculator.h"
#include "cp932.h"
#include "mitoka_version.h"
#include "options.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace mitoka::cli;

void printError(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(message));
}

// Writes all of `bytes` to standard output; false when that fails.
bool writeOutput(const QByteArray &bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mitoka-calc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MITOKA_VERSION));

    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        return writeOutput(commandLine.message.toUtf8()) ? ExitSuccess : ExitFailure;
    case CommandLine::Action::Fail:
        printError(commandLine.message);
        printError(QStringLiteral("Try 'mitoka-calc --help' for more information."));
        return ExitFailure;
    case CommandLine::Action::Run:
        break;
    }

    // Every run needs code page 932: the calculation counts its bytes.
    if (!mitoka::cp932::available()) {
        printError(QStringLiteral("This Qt has no code page 932 (Shift-JIS) codec, which the "
                                  "calculation needs. Install a Qt built with ICU."));
        return ExitFailure;
    }

    const Outcome outcome = runCalculator(commandLine.options);
    if (outcome.exitCode != ExitSuccess) {
        printError(outcome.error);
        return outcome.exitCode;
    }
    if (!writeOutput(outcome.output)) {
        printError(QStringLiteral("Cannot write to standard output."));
        return ExitFailure;
    }
    return ExitSuccess;
}
