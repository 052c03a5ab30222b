#include "json_output.h"

#include "json_writer.h"

#include <code_page_932.h>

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
    // Most rows need no escape: they go out as they are.
    if (encoding_ == Encoding::Utf8 && !json::needsEscape(piece)) {
        out_.append(piece);
        return;
    }
    appendEscaped(piece);
}

void JsonOutput::appendEscaped(std::string_view piece)
{
    escaped_.clear();
    if (encoding_ == Encoding::Utf8)
        json::appendEscaped(escaped_, piece);
    else
        json::appendEscapedCp932(escaped_, piece);
    out_.append(escaped_);
}

void JsonOutput::endRow(std::string_view)
{
    out_.append('"');
}

void JsonOutput::wholeRow(const RowOutcome &row, std::string_view bytes, std::string_view)
{
    const std::string_view open = row.index > 0 ? ",\"" : "\"";
    // Most rows are short: one load tells that they need no escape, one
    // block copies them (the bytes after a row are readable, see OutputMode).
    if (bytes.size() <= words::PaddedTextBytes && !row.joined && encoding_ == Encoding::Utf8 &&
        words::marksInPadded<json::EscapedByte>(bytes) == 0) {
        out_.appendPadded(open, bytes, '"');
    } else if (row.joined) {
        out_.append(open, *row.joined, "\""); // digits and a sign
    } else if (encoding_ == Encoding::Utf8 && !json::needsEscape(bytes)) {
        out_.append(open, bytes, "\""); // most rows
    } else {
        out_.append(open);
        appendEscaped(bytes);
        out_.append('"');
    }
}

void JsonOutput::appendDoubtful(std::string &out) const
{
    out += ",\"doubtful\":[";
    const std::size_t count = doubtful_ ? doubtful_->count : 0;
    if (doubtful_) {
        bool first = true;
        for (const DoubtfulEntry &entry : doubtful_->first) {
            out += first ? "{\"row\":" : ",{\"row\":";
            first = false;
            json::appendInteger(out, static_cast<std::int64_t>(entry.row));
            out += ",\"text\":\"";
            const std::string_view reason = doubtText(entry.doubt);
            if (encoding_ == Encoding::Utf8) {
                json::appendEscaped(out, entry.text);
                if (entry.cut)
                    out += "…";
                out += "\",\"reason\":\"";
                json::appendEscaped(out, reason);
            } else {
                json::appendEscapedCp932(out, entry.text);
                if (entry.cut)
                    out += "\\u2026";
                out += "\",\"reason\":\"";
                std::string reasonCp932;
                cp932::encodeUtf8Prefix(reason, reason.size(), reasonCp932);
                json::appendEscapedCp932(out, reasonCp932);
            }
            out += "\"}";
        }
    }
    out += "],\"doubtful_count\":";
    json::appendInteger(out, static_cast<std::int64_t>(count));
}

void JsonOutput::finish(const Tally &tally)
{
    std::string out = "],";
    appendFacesAndCounts(out, tally);
    out += ",\"column\":";
    appendColumn(out, tally);
    out += ",\"total\":";
    json::appendInteger(out, grandTotal(tally));
    appendDoubtful(out);
    out += "}\n";
    out_.append(out);
}

} // namespace mitoka::cli
