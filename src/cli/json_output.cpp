#include "json_output.h"

#include "json_writer.h"

namespace mitoka::cli {
namespace {

// The faces that pay and their counts, in the same order.
void appendFacesAndCounts(std::string &out, const Tally &tally)
{
    std::string counts;
    out += "\"faces\":[";
    for (std::size_t i = 0; i < DenominationCount; ++i) {
        if (!pays(tally.faces, i))
            continue;
        if (!counts.empty()) {
            out += ',';
            counts += ',';
        }
        json::appendInteger(out, Denominations[i].face);
        json::appendInteger(counts, tally.counters[i]);
    }
    out += "],\"counts\":[";
    out += counts;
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
    if (row.index > 0)
        out_.append(',');
    out_.append('"');
    if (row.joined)
        out_.append(*row.joined); // digits and a sign
}

void JsonOutput::rowBytes(std::string_view piece)
{
    out_.appendJsonEscaped(piece);
}

void JsonOutput::endRow(std::string_view)
{
    out_.append('"');
}

void JsonOutput::wholeRow(const RowOutcome &row, std::string_view bytes, std::string_view)
{
    const std::string_view open = row.index > 0 ? ",\"" : "\"";
    if (row.joined)
        out_.append(open, *row.joined, "\""); // digits and a sign
    else
        out_.appendJsonRow(open, bytes); // the bytes after a row are readable, see OutputMode
}

void JsonOutput::appendDoubtful()
{
    std::string number;
    out_.append(",\"doubtful\":[");
    const std::size_t count = doubtful_ ? doubtful_->count : 0;
    if (doubtful_) {
        bool first = true;
        for (const DoubtfulEntry &entry : doubtful_->first) {
            out_.append(first ? "{\"row\":" : ",{\"row\":");
            first = false;
            number.clear();
            json::appendInteger(number, static_cast<std::int64_t>(entry.row));
            out_.append(number);
            out_.append(",\"text\":\"");
            out_.appendJsonEscaped(entry.text);
            if (entry.cut)
                out_.appendJsonText("…");
            out_.append("\",\"reason\":\"");
            out_.appendJsonText(doubtText(entry.doubt));
            out_.append("\"}");
        }
    }
    number.clear();
    json::appendInteger(number, static_cast<std::int64_t>(count));
    out_.append("],\"doubtful_count\":");
    out_.append(number);
}

void JsonOutput::finish(const Tally &tally)
{
    std::string out = "],";
    appendFacesAndCounts(out, tally);
    out += ",\"column\":";
    appendColumn(out, tally);
    out += ",\"total\":";
    json::appendInteger(out, grandTotal(tally));
    out_.append(out);
    appendDoubtful();
    out_.append("}\n");
}

} // namespace mitoka::cli
