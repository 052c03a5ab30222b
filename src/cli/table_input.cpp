#include "table_input.h"

#include "table_conversion.h"
#include "utf8.h"

#include <cstring>

namespace mitoka::cli {
namespace {

constexpr std::size_t BlockSize = 64 * 1024;
// A row longer than this is handed on in one piece as a long row
// (RowHandler::rowHead()), without the copy that pads a row.
constexpr std::size_t LongRow = 32 * 1024;

class AppendedRows final : public tables::MemoRowSink {
public:
    explicit AppendedRows(std::string &rows) : rows_(rows) {}
    void row(std::string_view text) override
    {
        rows_ += text;
        rows_ += '\n';
    }

private:
    std::string &rows_;
};

// Hands each converted row to a TableRowHandler as the row splitting of
// streamRows() would give it from read()'s bytes: after the bytes before the
// first row (a UTF-8 byte order mark that a first cell starts with), each
// row with LF, copied with padding after it.
class HandedRows final : public tables::MemoRowSink {
public:
    HandedRows(TableRowHandler &handler, Encoding encoding, const std::string &displayName)
        : handler_(handler), encoding_(encoding), displayName_(displayName)
    {
    }

    void row(std::string_view text) override
    {
        if (!started_ && !start(text))
            return;
        if (fault_)
            return;
        if (text.size() > LongRow) {
            handler_.rowHead(text);
            handler_.rowEnd(LineBreak);
            return;
        }
        handler_.row(padded(text), LineBreak);
    }

    void amountRow(std::string_view text, const AmountLine &line) override
    {
        // A plain row starts with a digit or "-": no byte order mark.
        if (!started_)
            start({});
        if (fault_)
            return;
        handler_.plainAmountRow(padded(text), line);
    }

    // The end of the table: the bytes before the first row, if no row came.
    void finish()
    {
        if (!started_)
            start({});
    }

    const std::optional<std::string> &fault() const { return fault_; }

private:
    static constexpr std::string_view LineBreak = "\n";

    // Before the first row, `first` (empty at the end): what streamRows()
    // does with the input's first bytes. False once it has handled the row.
    bool start(std::string_view first)
    {
        started_ = true;
        // No converted row holds a NUL, so the first four bytes that
        // could be a byte order mark with one are never there; only the
        // two-byte marks can start the first row.
        if ((fault_ = foreignByteOrderMark(first, displayName_)))
            return false;
        if (encoding_ == Encoding::Utf8 && first.starts_with(utf8::ByteOrderMark)) {
            handler_.prefix(first.substr(0, utf8::ByteOrderMark.size()));
            row(first.substr(utf8::ByteOrderMark.size()));
            return false;
        }
        handler_.prefix({});
        return true;
    }

    std::string_view padded(std::string_view text)
    {
        if (buffer_.size() < text.size() + words::PaddingBytes)
            buffer_.resize(text.size() + words::PaddingBytes, '\0');
        std::memcpy(buffer_.data(), text.data(), text.size());
        return {buffer_.data(), text.size()};
    }

    TableRowHandler &handler_;
    Encoding encoding_;
    const std::string &displayName_;
    bool started_ = false;
    std::optional<std::string> fault_;
    std::string buffer_;
};

tables::TableOptions tableOptions(const Options &options)
{
    tables::TableOptions table;
    table.input = options.encoding;
    table.output = options.encoding;
    table.columns.amount.text = options.amountColumn;
    table.columns.name.text = options.nameColumn;
    table.columns.count.text = options.countColumn;
    return table;
}

} // namespace

TableInput::TableInput(const Options &options)
    : InputSource(options), encoding_(options.encoding),
      converter_(std::make_unique<tables::TableConverter>(tableOptions(options))),
      block_(BlockSize, '\0')
{
}

TableInput::~TableInput() = default;

bool TableInput::convertMore()
{
    rows_.erase(0, rowsRead_);
    rowsRead_ = 0;
    AppendedRows sink(rows_);
    while (rows_.empty() && !finished_) {
        const std::size_t n = InputSource::read(block_.data(), block_.size());
        if (error())
            return false;
        std::optional<tables::TableError> fault;
        if (n == 0) {
            finished_ = true;
            fault = converter_->finish(sink);
        } else {
            fault = converter_->feed(std::string_view(block_).substr(0, n), sink);
        }
        if (fault) {
            setError(displayName() + ": " + fault->message);
            return false;
        }
    }
    return true;
}

std::size_t TableInput::read(char *buffer, std::size_t size)
{
    if (error())
        return 0;
    if (rowsRead_ == rows_.size() && !convertMore())
        return 0;
    const std::size_t n = std::min(size, rows_.size() - rowsRead_);
    rows_.copy(buffer, n, rowsRead_);
    rowsRead_ += n;
    return n;
}

} // namespace mitoka::cli

namespace mitoka::cli {

std::optional<std::string> TableInput::streamRows(TableRowHandler &handler)
{
    HandedRows sink(handler, encoding_, displayName());
    for (;;) {
        const std::size_t n = InputSource::read(block_.data(), block_.size());
        if (error())
            return error();
        const std::optional<tables::TableError> fault =
            n == 0 ? converter_->finish(sink)
                   : converter_->feed(std::string_view(block_).substr(0, n), sink);
        if (sink.fault())
            return sink.fault();
        if (fault) {
            setError(displayName() + ": " + fault->message);
            return error();
        }
        if (n == 0) {
            sink.finish();
            return sink.fault();
        }
        if (handler.failed())
            return std::nullopt;
    }
}

} // namespace mitoka::cli
