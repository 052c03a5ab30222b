#include "table_records.h"

namespace mitoka::tables {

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

void RecordReader::read(std::string_view bytes, RecordSink &sink)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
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
            const char *run = p;
            while (run < end && *run != separator_ && *run != '\n' && *run != '\r')
                ++run;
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
            const char *run = p;
            while (run < end && *run != '"') {
                // Line breaks inside the cell still count as lines of the
                // input: a CR LF once.
                if (*run == '\r' || (*run == '\n' && !quotedCarriageReturn_))
                    ++line_;
                quotedCarriageReturn_ = *run == '\r';
                ++run;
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
