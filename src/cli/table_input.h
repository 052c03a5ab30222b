// --table: the input read as a table from a spreadsheet or a CSV file, and
// handed on as the memo rows it converts to (tables/table_conversion.h),
// block by block, so that every output mode counts them as it counts rows
// typed into the memo.
#pragma once

#include "calculation.h"
#include "input_source.h"
#include "options.h"
#include "row_stream.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::tables {
class TableConverter;
}

namespace mitoka::cli {

// Takes the converted rows as rows (TableInput::streamRows()): those of
// the plain amount form with the amount and count the memo reads from
// them, known to the converter, and every other one as RowHandler's.
class TableRowHandler : public RowHandler {
public:
    // A row "<amount>*<count> <rest>" that reads as `line`, is never joined
    // and is no doubtful row (tables::plainAmountRow()); its line break is
    // LF. Padded as RowHandler::row() has it.
    virtual void plainAmountRow(std::string_view bytes, const AmountLine &line) = 0;
};

class TableInput final : public InputSource {
public:
    // Opens the input the options name; its table's encoding is the
    // options' (a UTF-8 byte order mark wins), and so is the rows'.
    explicit TableInput(const Options &options);
    ~TableInput() override;

    // The converted rows, each ended by LF. A malformed table fails the
    // reading with the line where it goes wrong.
    std::size_t read(char *buffer, std::size_t size) override;

    // The same rows handed to `handler` one by one as they are converted,
    // each as the rows of read() split by the rule for rows give it: the
    // converter's rows hold no line break, so each is one row ended by LF.
    // Stops at the end of a block of the table once `handler` has failed.
    // Returns the error message, as streamRows() does; the handler has then
    // seen the rows converted before the fault.
    std::optional<std::string> streamRows(TableRowHandler &handler);

private:
    bool convertMore();

    Encoding encoding_; // of the rows
    std::unique_ptr<tables::TableConverter> converter_;
    std::string rows_;         // converted, not yet read
    std::size_t rowsRead_ = 0; // of rows_
    std::string block_;
    bool finished_ = false;
};

} // namespace mitoka::cli
