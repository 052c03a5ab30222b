#include "table_input.h"

#include "table_conversion.h"

namespace mitoka::cli {
namespace {

constexpr std::size_t BlockSize = 64 * 1024;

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
    : InputSource(options),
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
