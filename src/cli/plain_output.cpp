#include "plain_output.h"

namespace mitoka::cli {

QByteArray columnOutput(const Tally &tally)
{
    return QByteArray::fromStdString(columnText(resultColumn(tally)));
}

QByteArray rowsOutput(const InputRows &rows)
{
    QByteArray out;
    for (std::size_t i = 0; i < rows.count(); ++i) {
        const std::string_view row = rows.outputBytes(i);
        out.append(row.data(), static_cast<qsizetype>(row.size()));
        out += '\n';
    }
    return out;
}

} // namespace mitoka::cli
