// The records of a table, read block by block: cells separated by a tab
// (as spreadsheets put them on the clipboard) or a comma (CSV, RFC 4180),
// records ended by LF, CR LF or a lone CR. A cell that starts with a double
// quote runs to the next lone double quote and may hold separators and line
// breaks; a doubled quote inside it stands for one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::tables {

// One record: its cells' texts, without quotes, one after another in
// `text`, and the line of the input it starts on (from 1).
class Record {
public:
    std::size_t cellCount() const { return ends_.size(); }
    std::string_view cell(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return i < ends_.size() ? std::string_view(text_).substr(begin, ends_[i] - begin)
                                : std::string_view();
    }
    // True when no cell holds anything.
    bool blank() const { return text_.empty(); }
    std::size_t line() const { return line_; }

private:
    friend class RecordReader;
    std::string text_;
    std::vector<std::size_t> ends_;
    std::size_t line_ = 1;
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void record(const Record &record) = 0;
};

class RecordReader {
public:
    explicit RecordReader(char separator) : separator_(separator) {}

    // Reads the next bytes of the table; every record that they end goes to
    // `sink`. A quoted cell or a record may go on past the block.
    void read(std::string_view bytes, RecordSink &sink);

    // The end of the table: its last record, if it has no line break after
    // it. False when a quoted cell is still open (quoteLine() tells where it
    // started); the record is then not handed on.
    bool finish(RecordSink &sink);

    // The line the reading has reached (from 1), and the one where the
    // open quoted cell started.
    std::size_t line() const { return line_; }
    std::size_t quoteLine() const { return quoteLine_; }

private:
    enum class State { CellStart, Plain, Quoted, QuoteInQuoted, AfterCarriageReturn };
    void endCell();
    void endRecord(RecordSink &sink);
    // A record that starts at `p` and ends with a line break before `end`,
    // read at once when it holds no quoted line break, no doubled quote,
    // no text after a closing quote and no CR but before its LF: what comes
    // after it, or nullptr (and nothing read) for any other record.
    const char *readSimpleRecord(const char *p, const char *end, RecordSink &sink);

    char separator_;
    State state_ = State::CellStart;
    bool recordStarted_ = false;
    Record record_;
    std::size_t line_ = 1;
    std::size_t quoteLine_ = 0;
    bool quotedCarriageReturn_ = false; // the last byte read in a quoted cell was a CR
};

} // namespace mitoka::tables
