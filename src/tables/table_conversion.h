// A table from a spreadsheet or a CSV file as rows of the entry memo: every
// record with an amount becomes "<amount>*<count> <name>" ("35000*1 田中
// 一郎"), which the memo's own rule counts exactly; every other record, the
// header row included, becomes a note row holding its cells. Nothing of the
// table is lost, and the rows count what the amount column adds up to
// wherever the memo can count it.
//
// Two forms for the front ends:
// - convertTable(): a whole text, as a clipboard holds it (the windows and
//   the page);
// - TableConverter: a stream fed block by block, handing on each row as it
//   is made, in bounded memory (mitoka-calc --table).
#pragma once

#include "calculation.h"
#include "column_roles.h"
#include "row_breaks.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::tables {

// How cells are separated: found from the table (a tab in its first lines
// makes it tab-separated, as spreadsheets put cells on the clipboard;
// otherwise a single column of amounts is taken as it is, and anything else
// as CSV), or given.
enum class TableFormat { Detect, TabSeparated, Csv };

struct TableOptions {
    // The encoding of the table; nothing to tell it from the bytes: UTF-8
    // after a UTF-8 byte order mark or where the bytes are valid UTF-8,
    // otherwise code page 932. A UTF-8 byte order mark wins over it.
    std::optional<ByteEncoding> input;
    // The encoding of the rows made. The memo's rule reads code page 932;
    // UTF-8 rows keep every character of a UTF-8 table.
    ByteEncoding output = ByteEncoding::Cp932;
    TableFormat format = TableFormat::Detect;
    ColumnChoices columns;
};

struct TableError {
    enum class Kind {
        UnterminatedQuote, // a quoted cell still open at the end of the table
        InvalidBytes,      // bytes that are not text in the table's encoding, or NUL
        UnknownColumn,     // a column choice that names none
    };
    Kind kind;
    std::size_t line;    // of the table, from 1
    std::string message; // English, with the line
};

// What the conversion found.
struct TableSummary {
    ByteEncoding encoding = ByteEncoding::Utf8;
    char separator = '\t';
    ColumnRoles roles;
    bool header = false;
    std::size_t records = 0;
    std::size_t amountRows = 0;
    std::size_t noteRows = 0; // the header and blank records included
    // Amount cells that the memo cannot count as they are (out of range, or
    // past its 10 bytes): written as note rows, which show as doubtful.
    std::size_t uncountable = 0;
    // The table had more than one column somewhere, or formatted amounts
    // ("1,200", "¥1,200"): converting it changes something.
    bool tableLike = false;
};

class MemoRowSink {
public:
    virtual ~MemoRowSink() = default;
    // One memo row, without a line break, in TableOptions::output.
    virtual void row(std::string_view text) = 0;
    // A row of the plain amount form (plainAmountRow(), memo_row_writer.h)
    // with the amount and count the memo reads from it, so that a sink that
    // counts the rows need not read them again. By default a row like any
    // other.
    virtual void amountRow(std::string_view text, const AmountLine &line)
    {
        (void)line;
        row(text);
    }
};

class TableConverter {
public:
    explicit TableConverter(TableOptions options);
    ~TableConverter();
    TableConverter(const TableConverter &) = delete;
    TableConverter &operator=(const TableConverter &) = delete;

    // The next bytes of the table. The rows it completes go to `sink`; the
    // first ones wait until enough of the table is read to tell its columns.
    // After an error nothing more is converted; the rows handed on before it
    // are those of the records before the fault.
    std::optional<TableError> feed(std::string_view bytes, MemoRowSink &sink);
    // The end of the table: the rows still waiting, then the last.
    std::optional<TableError> finish(MemoRowSink &sink);

    const TableSummary &summary() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

struct ConvertedTable {
    // The rows joined by the line break asked for, nothing after the last.
    std::string rows;
    TableSummary summary;
    std::optional<TableError> error; // rows is empty then
    // What the "paste a table" commands ask: whether this was a table with
    // amounts to convert. Plain memo rows, or text without amounts, are not.
    bool holdsTable() const { return !error && summary.amountRows > 0 && summary.tableLike; }
};

// The whole of a clipboard's or a file's table.
ConvertedTable convertTable(std::string_view table, const TableOptions &options = {},
                            std::string_view lineBreak = "\n");

} // namespace mitoka::tables
