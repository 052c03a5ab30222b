// The envelope outputs: the CSV of the envelope table, written as the rows
// come, and the printable sheet, written once every row is in.
#pragma once

#include "output_mode.h"
#include "output_stream.h"
#include "row_doubts.h"
#include "sheet_writer.h"

#include <optional>
#include <string>
#include <string_view>

namespace mitoka::cli {

// One record per row that the amount pass counts, then the totals. Keeps
// nothing of a row: its text goes out piece by piece as it is read, so
// memory does not grow with the input or with a row's length.
class CsvOutput final : public OutputMode {
public:
    explicit CsvOutput(OutputStream &out, FaceSet faces = DefaultFaces) : out_(out), faces_(faces)
    {
    }
    void start(std::string_view prefix) override;
    void beginRow(const RowOutcome &row) override;
    void rowBytes(std::string_view piece) override;
    void endRow(std::string_view lineBreak) override;
    void finish(const Tally &tally) override;

private:
    void writeHeader();
    // Appends a piece of the row's text to the record being written.
    void appendText(std::string_view piece);

    OutputStream &out_;
    FaceSet faces_;
    bool headerWritten_ = false;
    std::optional<AmountLine> counted_; // the row being written, when it counts
    bool textStarted_ = false;          // whether a byte of its text is written
    Count envelopes_ = 0;
    std::string record_; // the part of a record being written
};

// The printable sheet. Keeps what the page shows of each counted row: its
// number, amount and multiplier, and the start of its text, read back as
// UTF-8 by the stream.
class SheetOutput final : public OutputMode {
public:
    explicit SheetOutput(OutputStream &out, const reports::SheetHeading &heading = {}) : out_(out)
    {
        sheet_.setHeading(heading);
    }
    void beginRow(const RowOutcome &row) override;
    void rowBytes(std::string_view piece) override;
    void endRow(std::string_view lineBreak) override;
    void doubtfulRows(const DoubtfulList &rows) override;
    void finish(const Tally &tally) override;
    std::optional<std::string> error() const override { return error_; }

private:
    OutputStream &out_;
    reports::SheetWriter sheet_;
    std::optional<std::string> error_;  // once the rows pass SheetRowLimit
    std::optional<AmountLine> counted_; // the row being read, when it counts
    std::size_t rowNumber_ = 0;
    std::string text_; // its first bytes, as read
};

} // namespace mitoka::cli
