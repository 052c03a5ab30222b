#include "calculator.h"

#include "calculation.h"
#include "input_reader.h"
#include "input_rows.h"
#include "json_output.h"
#include "plain_output.h"
#include "table_output.h"
#include "text_encoding.h"

#include <string_view>

namespace mitoka::cli {
namespace {

Outcome failure(const QString &error)
{
    return {ExitFailure, {}, error};
}

QString invalidRowMessage(const QString &inputName, std::size_t row, Encoding encoding)
{
    QString message = QStringLiteral("%1: line %2 is not valid %3.")
                          .arg(inputName)
                          .arg(row + 1)
                          .arg(encodingName(encoding));
    if (encoding == Encoding::Utf8)
        message += QStringLiteral(" If the input is Shift-JIS, use --encoding=cp932.");
    return message;
}

} // namespace

Outcome runCalculator(const Options &options)
{
    const Input input = readInput(options.inputPath);
    if (input.error)
        return failure(*input.error);

    const std::string_view text = withoutByteOrderMark(
        std::string_view(input.bytes.constData(), static_cast<std::size_t>(input.bytes.size())),
        options.encoding);
    if (const auto invalid = firstInvalidRow(text, options.encoding))
        return failure(invalidRowMessage(input.displayName, *invalid, options.encoding));

    InputRows rows(text, options.encoding);
    switch (options.mode) {
    case OutputMode::Join:
        joinSums(rows);
        return {ExitSuccess, rowsOutput(rows), {}};
    case OutputMode::Table:
        return {ExitSuccess, tableOutput(calculate(rows), options.encoding), {}};
    case OutputMode::Json: {
        const Tally tally = calculate(rows);
        return {ExitSuccess, jsonOutput(rows, tally), {}};
    }
    case OutputMode::Column:
        return {ExitSuccess, columnOutput(calculate(rows)), {}};
    }
    return failure(QStringLiteral("Unknown output mode."));
}

} // namespace mitoka::cli
