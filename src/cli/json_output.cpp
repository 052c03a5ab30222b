#include "json_output.h"

#include "json_writer.h"

namespace mitoka::cli {
namespace {

void appendRows(std::string &out, const InputRows &rows)
{
    out += '[';
    bool first = true;
    const auto separate = [&] {
        if (!first)
            out += ',';
        first = false;
    };
    if (rows.encoding() == Encoding::Utf8) {
        for (std::size_t i = 0; i < rows.count(); ++i) {
            separate();
            json::appendString(out, rows.outputBytes(i));
        }
    } else {
        rows.forEachText([&](QStringView text) {
            separate();
            json::appendAsciiString(out, text);
        });
    }
    out += ']';
}

void appendCounts(std::string &out, const Tally &tally)
{
    out += '[';
    for (std::size_t i = 0; i < tally.counters.size(); ++i) {
        if (i > 0)
            out += ',';
        json::appendInteger(out, tally.counters[i]);
    }
    out += ']';
}

void appendColumn(std::string &out, const Tally &tally)
{
    out += '[';
    bool first = true;
    for (const std::string &row : resultColumn(tally)) {
        if (!first)
            out += ',';
        first = false;
        json::appendString(out, row); // digits and signs only
    }
    out += ']';
}

} // namespace

QByteArray jsonOutput(const InputRows &rows, const Tally &tally)
{
    std::string out;
    out += "{\"rows\":";
    appendRows(out, rows);
    out += ",\"counts\":";
    appendCounts(out, tally);
    out += ",\"column\":";
    appendColumn(out, tally);
    out += ",\"total\":";
    json::appendInteger(out, grandTotal(tally));
    out += "}\n";
    return QByteArray::fromStdString(out);
}

} // namespace mitoka::cli
