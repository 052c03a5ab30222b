#include "envelope_outputs.h"

#include "csv_writer.h"
#include "envelope_records.h"

#include <algorithm>

namespace mitoka::cli {
namespace {

namespace csv = reports::csv;
using reports::SheetRowLimit;
using reports::SheetTextCharacters;

std::optional<AmountLine> countedLine(const RowOutcome &row)
{
    return reports::countedLine(row.amountLine);
}

// Bytes enough for one character more than the sheet shows, which tells
// that the text goes on.
constexpr std::size_t SheetTextBytes = OutputStream::inputBytesFor(SheetTextCharacters + 1);

} // namespace

void CsvOutput::writeHeader()
{
    // start, beginRow and finish all come through here, so the header goes out once and an input
    // without counted rows still gets one.
    if (headerWritten_)
        return;
    headerWritten_ = true;
    out_.appendByteOrderMark();
    record_.clear();
    csv::appendHeader(record_, faces_);
    out_.appendText(record_);
}

void CsvOutput::start(std::string_view)
{
    writeHeader();
}

void CsvOutput::beginRow(const RowOutcome &row)
{
    writeHeader();
    counted_ = countedLine(row);
    if (!counted_)
        return;
    record_.clear();
    csv::appendRecordStart(record_, row.index + 1);
    csv::appendQuotedStart(record_);
    textStarted_ = false;
    if (row.joined)
        appendText(*row.joined);
    out_.append(record_);
}

void CsvOutput::appendText(std::string_view piece)
{
    // A counted row's text is never empty, so its first piece holds the
    // byte that decides the guard.
    if (textStarted_) {
        csv::appendQuotedPart(record_, piece);
    } else {
        csv::appendTextStart(record_, piece);
        // An empty piece leaves the flag down, so the next piece with bytes still goes through
        // appendTextStart.
        textStarted_ = !piece.empty();
    }
}

void CsvOutput::rowBytes(std::string_view piece)
{
    if (!counted_)
        return;
    record_.clear();
    appendText(piece);
    out_.append(record_);
}

void CsvOutput::endRow(std::string_view)
{
    if (!counted_)
        return;
    record_.clear();
    csv::appendQuotedEnd(record_);
    csv::appendRecordEnd(record_, counted_->amount, counted_->multiplier, faces_);
    out_.append(record_);
    // Envelopes are counted, not records: rows with multipliers 3 and 1 add up to 4 in the totals.
    envelopes_ += counted_->multiplier;
    counted_.reset();
}

void CsvOutput::finish(const Tally &tally)
{
    writeHeader();
    record_.clear();
    csv::appendTotals(record_, csv::TotalLabelUtf8, tally, envelopes_);
    out_.appendText(record_);
}

void SheetOutput::beginRow(const RowOutcome &row)
{
    counted_ = countedLine(row);
    if (!counted_)
        return;
    if (sheet_.rowCount() == SheetRowLimit) {
        // Refused before anything is written: the page comes at the end.
        if (!error_)
            error_ = "line " + std::to_string(row.index + 1) + ": --sheet prints at most " +
                     std::to_string(SheetRowLimit) +
                     " amount lines. Use --csv for a longer list, or split it.";
        // With `counted_` empty, rowBytes and endRow skip the refused row. Later rows come here
        // too, but the error keeps naming the first one.
        counted_.reset();
        return;
    }
    rowNumber_ = row.index + 1;
    text_.assign(row.joined ? *row.joined : std::string_view());
}

void SheetOutput::rowBytes(std::string_view piece)
{
    if (!counted_)
        return;
    const std::size_t room = SheetTextBytes - std::min(SheetTextBytes, text_.size());
    text_.append(piece.substr(0, room));
}

void SheetOutput::endRow(std::string_view)
{
    if (!counted_)
        return;
    sheet_.addRow(rowNumber_, out_.inputAsUtf8(text_), counted_->amount, counted_->multiplier);
    counted_.reset();
}

void SheetOutput::doubtfulRows(const DoubtfulList &rows)
{
    for (std::size_t i = 0; i < std::min(rows.first.size(), reports::SheetDoubtfulRows); ++i) {
        const DoubtfulEntry &entry = rows.first[i];
        std::string text = out_.inputAsUtf8(entry.text);
        if (entry.cut)
            text += "…";
        sheet_.addDoubtfulRow(entry.row, text, doubtText(entry.doubt));
    }
    sheet_.setDoubtfulCount(rows.count);
}

void SheetOutput::finish(const Tally &tally)
{
    // The page's charset is that of the output stream; `encoding_` only tells how the rows' bytes
    // were read.
    sheet_.write(tally, charsetName(out_.encoding()),
                 [&](std::string_view part) { out_.appendText(part); });
}

} // namespace mitoka::cli
