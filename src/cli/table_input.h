// --table: the input read as a table from a spreadsheet or a CSV file, and
// handed on as the memo rows it converts to (tables/table_conversion.h),
// block by block, so that every output mode counts them as it counts rows
// typed into the memo.
#pragma once

#include "input_source.h"
#include "options.h"

#include <memory>
#include <string>

namespace mitoka::tables {
class TableConverter;
}

namespace mitoka::cli {

class TableInput final : public InputSource {
public:
    // Opens the input the options name; its table's encoding is the
    // options' (a UTF-8 byte order mark wins), and so is the rows'.
    explicit TableInput(const Options &options);
    ~TableInput() override;

    // The converted rows, each ended by LF. A malformed table fails the
    // reading with the line where it goes wrong.
    std::size_t read(char *buffer, std::size_t size) override;

private:
    bool convertMore();

    std::unique_ptr<tables::TableConverter> converter_;
    std::string rows_;         // converted, not yet read
    std::size_t rowsRead_ = 0; // of rows_
    std::string block_;
    bool finished_ = false;
};

} // namespace mitoka::cli
