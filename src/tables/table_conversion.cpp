#include "table_conversion.h"

#include "amount_cells.h"
#include "byte_text.h"
#include "code_page_932.h"
#include "memo_row_writer.h"
#include "table_records.h"
#include "table_text.h"
#include "utf8.h"

#include <cstring>
#include <vector>

namespace mitoka::tables {
namespace {

// How much of the table is read before its encoding and separator are
// told, and how many records before its columns are.
constexpr std::size_t DetectionBytes = 64 * 1024;
constexpr std::size_t SampleRecords = 200;

std::size_t longestCharacter(ByteEncoding encoding)
{
    return encoding == ByteEncoding::Utf8 ? 4 : 2;
}

std::size_t findInvalid(std::string_view bytes, ByteEncoding encoding)
{
    return encoding == ByteEncoding::Utf8 ? utf8::findInvalid(bytes) : cp932::findInvalid(bytes);
}

// Valid UTF-8, but for a character cut off at the end of a sample.
bool looksUtf8(std::string_view bytes, bool whole)
{
    const std::size_t invalid = utf8::findInvalid(bytes);
    return invalid == std::string_view::npos ||
           (!whole && bytes.size() - invalid < 4 &&
            utf8::findInvalid(bytes.substr(0, invalid)) == std::string_view::npos &&
            static_cast<unsigned char>(bytes[invalid]) >= 0xC2);
}

// The separator of a table that starts with `sample`.
char detectSeparator(std::string_view sample, ByteEncoding encoding, bool whole)
{
    if (sample.find('\t') != std::string_view::npos)
        return '\t';
    if (sample.find(',') == std::string_view::npos)
        return '\t';
    // A single column, its amounts written "1,200" or "¥1,200": every line
    // with a comma is one amount, and the others (a header, notes) one cell
    // anyway.
    std::size_t end = sample.size();
    if (!whole) {
        const std::size_t lastBreak = sample.find_last_of("\r\n");
        end = lastBreak == std::string_view::npos ? 0 : lastBreak;
    }
    bool anyLine = false;
    for (std::size_t start = 0; start < end;) {
        const std::size_t lineEnd = std::min(sample.find_first_of("\r\n", start), end);
        const std::string_view line = sample.substr(start, lineEnd - start);
        start = lineEnd + 1;
        if (line.find(',') == std::string_view::npos)
            continue; // one cell, whichever the separator
        if (!readAmountCell(cellCharacters(line, encoding)))
            return ',';
        anyLine = true;
    }
    return anyLine ? '\t' : ',';
}

} // namespace

class TableConverter::Impl final : public RecordSink {
public:
    explicit Impl(TableOptions options)
        : options_(std::move(options)), writer_(ByteEncoding::Utf8, options_.output)
    {
    }

    std::optional<TableError> feed(std::string_view bytes, MemoRowSink &sink, bool final);
    const TableSummary &summary() const { return summary_; }

private:
    void detect(bool whole);
    std::optional<TableError> parse(std::string_view bytes, bool final);
    void record(const Record &record) override;
    void decideRoles();
    void convert(const Record &record);
    // The row made, with its amount line when the writer made it plain.
    void deliver(const std::optional<AmountLine> &plain = std::nullopt);

    TableOptions options_;
    TableSummary summary_;
    MemoRowWriter writer_;
    std::optional<RecordReader> reader_;
    std::string raw_;   // the bytes read before detection
    std::string carry_; // a character cut off by the end of a block
    std::vector<Record> sample_;
    bool rolesDecided_ = false;
    std::optional<TableError> error_;
    std::size_t recordIndex_ = 0;
    std::string row_;
    std::u32string cell_;
    MemoRowSink *sink_ = nullptr; // where the rows go, during a feed
};

void TableConverter::Impl::detect(bool whole)
{
    std::string_view sample = raw_;
    bool byteOrderMark = sample.starts_with(utf8::ByteOrderMark);
    if (byteOrderMark)
        sample.remove_prefix(utf8::ByteOrderMark.size());
    if (byteOrderMark)
        summary_.encoding = ByteEncoding::Utf8;
    else if (options_.input)
        summary_.encoding = *options_.input;
    else
        summary_.encoding = looksUtf8(sample, whole) ? ByteEncoding::Utf8 : ByteEncoding::Cp932;
    writer_ = MemoRowWriter(summary_.encoding, options_.output);
    switch (options_.format) {
    case TableFormat::TabSeparated:
        summary_.separator = '\t';
        break;
    case TableFormat::Csv:
        summary_.separator = ',';
        break;
    case TableFormat::Detect:
        summary_.separator = detectSeparator(sample, summary_.encoding, whole);
        break;
    }
    reader_.emplace(summary_.separator);
    if (byteOrderMark)
        raw_.erase(0, utf8::ByteOrderMark.size());
}

std::optional<TableError> TableConverter::Impl::parse(std::string_view bytes, bool final)
{
    const ByteEncoding encoding = summary_.encoding;
    if (!carry_.empty()) {
        // The character cut off by the last block, completed from this one
        // and read on its own, so that the block itself is not copied.
        std::string piece = std::move(carry_);
        carry_.clear();
        std::size_t taken = 0;
        while (taken < bytes.size() && piece.size() < longestCharacter(encoding) &&
               findInvalid(piece, encoding) != std::string_view::npos)
            piece += bytes[taken++];
        bytes.remove_prefix(taken);
        if (auto error = parse(piece, final && bytes.empty()))
            return error;
        if (bytes.empty() && !final)
            return std::nullopt;
        if (!carry_.empty() && !bytes.empty()) {
            // Still no character: the bytes are invalid, reported below.
            std::string rest = std::move(carry_) + std::string(bytes);
            carry_.clear();
            return parse(rest, final);
        }
        if (bytes.empty())
            return std::nullopt;
    }
    std::size_t valid = findInvalid(bytes, encoding);
    bool invalid = false;
    if (valid == std::string_view::npos) {
        valid = bytes.size();
    } else if (!final && bytes.size() - valid < longestCharacter(encoding)) {
        carry_.assign(bytes.substr(valid));
    } else {
        invalid = true;
    }
    // (memchr must not be given the null pointer of an empty block.)
    if (const void *nul = valid == 0 ? nullptr : std::memchr(bytes.data(), '\0', valid)) {
        valid = static_cast<std::size_t>(static_cast<const char *>(nul) - bytes.data());
        invalid = true;
        carry_.clear();
    }
    reader_->read(bytes.substr(0, valid), *this);
    if (invalid) {
        const std::size_t line = reader_->line();
        std::string message = "line " + decimalText(static_cast<std::int64_t>(line)) +
                              " is not valid " +
                              (encoding == ByteEncoding::Utf8 ? "UTF-8" : "CP932") + " text.";
        if (encoding == ByteEncoding::Utf8)
            message += " If the table is Shift-JIS, use --encoding=cp932.";
        return TableError{TableError::Kind::InvalidBytes, line, message};
    }
    if (final && !reader_->finish(*this)) {
        const std::size_t line = reader_->quoteLine();
        return TableError{TableError::Kind::UnterminatedQuote, line,
                          "line " + decimalText(static_cast<std::int64_t>(line)) +
                              ": a quoted cell starts here and is never closed by a '\"'."};
    }
    return std::nullopt;
}

void TableConverter::Impl::record(const Record &record)
{
    if (error_)
        return;
    if (!rolesDecided_) {
        sample_.push_back(record);
        if (sample_.size() >= SampleRecords)
            decideRoles();
        return;
    }
    convert(record);
}

void TableConverter::Impl::decideRoles()
{
    rolesDecided_ = true;
    RolesOrError decided = decideColumnRoles(sample_, summary_.encoding, options_.columns);
    if (!decided.error.empty()) {
        error_ = TableError{TableError::Kind::UnknownColumn, 1, decided.error};
        sample_.clear();
        return;
    }
    summary_.roles = decided.roles;
    summary_.header = decided.roles.header.has_value();
    std::vector<Record> sample = std::move(sample_);
    sample_.clear();
    for (const Record &record : sample)
        convert(record);
}

void TableConverter::Impl::convert(const Record &record)
{
    const std::size_t index = recordIndex_++;
    ++summary_.records;
    const ColumnRoles &roles = summary_.roles;
    if (record.cellCount() > 1)
        summary_.tableLike = true;
    row_.clear();
    const auto note = [&] {
        writer_.noteRow(record, row_);
        ++summary_.noteRows;
        deliver();
    };
    if (record.blank() || index == roles.header || !roles.amount ||
        *roles.amount >= record.cellCount())
        return note();
    // The cells most tables hold are read from their bytes; the others
    // character by character.
    std::optional<AmountCell> amount;
    if (AmountCell plain;
        readPlainAmountCell(record.cell(*roles.amount), summary_.encoding, plain)) {
        amount = plain;
    } else {
        cellCharacters(record.cell(*roles.amount), summary_.encoding, cell_);
        amount = readAmountCell(cell_);
    }
    if (!amount)
        return note();
    if (amount->formatted)
        summary_.tableLike = true;
    std::optional<std::int64_t> count = 1;
    if (roles.count && *roles.count < record.cellCount()) {
        const std::string_view countCell = record.cell(*roles.count);
        if (std::int64_t plain = 0; readPlainCountCell(countCell, plain)) {
            count = plain;
        } else {
            cellCharacters(countCell, summary_.encoding, cell_);
            count = readCountCell(cell_);
        }
    }
    if (!count)
        return note();
    if (amount->beyondRange || !writer_.amountRow(amount->value, *count, record, roles.name,
                                                  roles.amount, roles.count, row_)) {
        ++summary_.uncountable;
        row_.clear();
        return note();
    }
    ++summary_.amountRows;
    deliver(writer_.plainRow());
}

void TableConverter::Impl::deliver(const std::optional<AmountLine> &plain)
{
    if (!sink_)
        return;
    if (plain)
        sink_->amountRow(row_, *plain);
    else
        sink_->row(row_);
}

std::optional<TableError> TableConverter::Impl::feed(std::string_view bytes, MemoRowSink &sink,
                                                     bool final)
{
    if (error_)
        return error_;
    sink_ = &sink;
    if (!reader_) {
        raw_.append(bytes);
        if (raw_.size() < DetectionBytes && !final)
            return std::nullopt;
        detect(final);
        const std::string raw = std::move(raw_);
        raw_.clear();
        if (auto error = parse(raw, final))
            error_ = std::move(error);
    } else if (auto error = parse(bytes, final)) {
        error_ = std::move(error);
    }
    if (!error_ && final && !rolesDecided_)
        decideRoles();
    sink_ = nullptr;
    return error_;
}

TableConverter::TableConverter(TableOptions options)
    : impl_(std::make_unique<Impl>(std::move(options)))
{
}

TableConverter::~TableConverter() = default;

std::optional<TableError> TableConverter::feed(std::string_view bytes, MemoRowSink &sink)
{
    return impl_->feed(bytes, sink, false);
}

std::optional<TableError> TableConverter::finish(MemoRowSink &sink)
{
    return impl_->feed({}, sink, true);
}

const TableSummary &TableConverter::summary() const
{
    return impl_->summary();
}

namespace {

class JoinedRows final : public MemoRowSink {
public:
    JoinedRows(std::string &text, std::string_view lineBreak) : text_(text), lineBreak_(lineBreak)
    {
    }
    void row(std::string_view row) override
    {
        if (!first_)
            text_ += lineBreak_;
        first_ = false;
        text_ += row;
    }

private:
    std::string &text_;
    std::string_view lineBreak_;
    bool first_ = true;
};

} // namespace

ConvertedTable convertTable(std::string_view table, const TableOptions &options,
                            std::string_view lineBreak)
{
    TableOptions settled = options;
    if (!settled.input)
        settled.input = table.starts_with(utf8::ByteOrderMark) || looksUtf8(table, true)
                            ? ByteEncoding::Utf8
                            : ByteEncoding::Cp932;
    ConvertedTable converted;
    TableConverter converter(settled);
    JoinedRows rows(converted.rows, lineBreak);
    converted.error = converter.feed(table, rows);
    if (!converted.error)
        converted.error = converter.finish(rows);
    converted.summary = converter.summary();
    if (converted.error)
        converted.rows.clear();
    return converted;
}

} // namespace mitoka::tables
