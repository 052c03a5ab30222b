#include "table_records.h"

#include "byte_words.h"

#include <cstring>

namespace mitoka::tables {
namespace {

// A byte that ends a plain run: the separator or a line break.
template <char Separator>
using RunEnd = words::AnyOf<words::ByteIs<Separator>, words::ByteIs<'\n'>, words::ByteIs<'\r'>>;

// A line break inside a quoted cell.
using LineBreak = words::AnyOf<words::ByteIs<'\n'>, words::ByteIs<'\r'>>;

// Where the plain run from `p` ends: at the separator, a line break or `end`.
const char *plainRunEnd(const char *p, const char *end, char separator)
{
    const std::string_view text(p, static_cast<std::size_t>(end - p));
    switch (separator) {
    case ',':
        return p + words::findFirst<RunEnd<','>>(text);
    case '\t':
        return p + words::findFirst<RunEnd<'\t'>>(text);
    default:
        break;
    }
    const char *run = p;
    while (run < end && *run != separator && *run != '\n' && *run != '\r')
        ++run;
    return run;
}

// The first quote from `p`, or `end`. Quoted cells are mostly short
// ("35,000円"): their first bytes are looked at one by one, the rest of a
// long cell by memchr.
const char *closingQuote(const char *p, const char *end)
{
    constexpr std::ptrdiff_t ShortCell = 24;
    const char *const shortEnd = end - p > ShortCell ? p + ShortCell : end;
    for (; p < shortEnd; ++p)
        if (*p == '"')
            return p;
    if (p == end)
        return end;
    const void *quote = std::memchr(p, '"', static_cast<std::size_t>(end - p));
    return quote ? static_cast<const char *>(quote) : end;
}

} // namespace

void RecordReader::endCell()
{
    record_.ends_.push_back(record_.text_.size());
}

void RecordReader::endRecord(RecordSink &sink)
{
    endCell();
    sink.record(record_);
    record_.text_.clear();
    record_.ends_.clear();
    recordStarted_ = false;
    state_ = State::CellStart;
}

const char *RecordReader::readSimpleRecord(const char *p, const char *end, RecordSink &sink)
{
    // The record's line break: an LF or a CR LF. A lone CR, which ends a
    // record too, is left to the reading byte by byte, so no cell below
    // meets a CR.
    const std::size_t lineBreak =
        words::findFirst<LineBreak>(std::string_view(p, static_cast<std::size_t>(end - p)));
    const char *const last = p + lineBreak;
    if (last == end || (*last == '\r' && (last + 1 == end || last[1] != '\n')))
        return nullptr;
    const char *const next = *last == '\r' ? last + 2 : last + 1;
    std::string &text = record_.text_;
    const auto giveUp = [&]() -> const char * {
        text.clear();
        record_.ends_.clear();
        return nullptr;
    };
    for (const char *c = p;;) {
        const char *cellEnd = c;
        if (c < last && *c == '"') {
            cellEnd = c + 1;
            while (cellEnd < last && *cellEnd != '"')
                ++cellEnd;
            if (cellEnd == last || (cellEnd + 1 < last && cellEnd[1] != separator_))
                return giveUp();
            text.append(c + 1, cellEnd);
            quoteLine_ = line_;
            ++cellEnd; // the closing quote
        } else {
            while (cellEnd < last && *cellEnd != separator_)
                ++cellEnd;
            text.append(c, cellEnd);
        }
        if (cellEnd == last)
            break;
        endCell(); // at the separator
        c = cellEnd + 1;
    }
    record_.line_ = line_;
    ++line_;
    endRecord(sink);
    return next;
}

void RecordReader::read(std::string_view bytes, RecordSink &sink)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        if (!recordStarted_ && state_ == State::CellStart) {
            // Most records are read at once; the others byte by byte below.
            if (const char *next = readSimpleRecord(p, end, sink)) {
                p = next;
                continue;
            }
        }
        const char c = *p;
        if (!recordStarted_ && state_ != State::AfterCarriageReturn) {
            record_.line_ = line_;
            recordStarted_ = true;
        }
        switch (state_) {
        case State::AfterCarriageReturn:
            state_ = State::CellStart;
            if (c == '\n') {
                ++p; // the LF of a CR LF
                continue;
            }
            continue; // the byte starts the next record
        case State::CellStart:
            if (c == '"') {
                state_ = State::Quoted;
                quoteLine_ = line_;
                ++p;
                continue;
            }
            state_ = State::Plain;
            [[fallthrough]];
        case State::Plain: {
            // A run of plain bytes is copied at once.
            const char *run = plainRunEnd(p, end, separator_);
            record_.text_.append(p, static_cast<std::size_t>(run - p));
            p = run;
            if (p == end)
                continue;
            if (*p == separator_) {
                endCell();
                state_ = State::CellStart;
                ++p;
                continue;
            }
            ++line_;
            const bool carriageReturn = *p == '\r';
            ++p;
            endRecord(sink);
            if (carriageReturn)
                state_ = State::AfterCarriageReturn;
            continue;
        }
        case State::Quoted: {
            const char *run = closingQuote(p, end);
            const std::string_view text(p, static_cast<std::size_t>(run - p));
            if (words::holdsAny<LineBreak>(text)) {
                // Line breaks inside the cell still count as lines of the
                // input: a CR LF once.
                for (const char c : text) {
                    if (c == '\r' || (c == '\n' && !quotedCarriageReturn_))
                        ++line_;
                    quotedCarriageReturn_ = c == '\r';
                }
            } else if (!text.empty()) {
                quotedCarriageReturn_ = false;
            }
            record_.text_.append(p, static_cast<std::size_t>(run - p));
            p = run;
            if (p < end) {
                quotedCarriageReturn_ = false;
                state_ = State::QuoteInQuoted;
                ++p;
            }
            continue;
        }
        case State::QuoteInQuoted:
            if (c == '"') {
                record_.text_ += '"';
                state_ = State::Quoted;
                ++p;
                continue;
            }
            // The cell has ended; what follows a closing quote before the
            // separator is kept as text, as spreadsheets read it.
            state_ = State::Plain;
            continue;
        }
    }
}

bool RecordReader::finish(RecordSink &sink)
{
    if (state_ == State::Quoted)
        return false;
    if (recordStarted_ && state_ != State::AfterCarriageReturn)
        endRecord(sink);
    return true;
}

} // namespace mitoka::tables
