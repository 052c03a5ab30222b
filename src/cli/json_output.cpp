#include "json_output.h"

#include "json_writer.h"

namespace mitoka::cli {
namespace {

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

void JsonOutput::start(std::string_view)
{
    // A byte order mark is no part of any row.
    out_.append("{\"rows\":[");
}

void JsonOutput::beginRow(const RowOutcome &row)
{
    std::string &out = out_.buffer();
    if (row.index > 0)
        out += ',';
    out += '"';
    if (row.joined)
        out += *row.joined; // digits and a sign
}

void JsonOutput::rowBytes(std::string_view piece)
{
    if (encoding_ == Encoding::Utf8)
        json::appendEscaped(out_.buffer(), piece);
    else
        json::appendEscapedCp932(out_.buffer(), piece);
    out_.flushIfFull();
}

void JsonOutput::endRow(std::string_view)
{
    out_.append('"');
}

void JsonOutput::finish(const Tally &tally)
{
    std::string &out = out_.buffer();
    out += "],\"counts\":";
    appendCounts(out, tally);
    out += ",\"column\":";
    appendColumn(out, tally);
    out += ",\"total\":";
    json::appendInteger(out, grandTotal(tally));
    out += "}\n";
    out_.flushIfFull();
}

} // namespace mitoka::cli
