#include "envelope_outputs.h"

#include "code_page_932.h"
#include "csv_writer.h"
#include "envelope_records.h"
#include "utf8.h"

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

// Bytes enough for one character more than the sheet shows: four per
// character in UTF-8, two in code page 932.
std::size_t sheetTextBytes(Encoding encoding)
{
    return (SheetTextCharacters + 1) * (encoding == Encoding::Utf8 ? 4 : 2);
}

// The UTF-8 text of code page 932 bytes, up to a character cut off at the
// end.
std::string utf8FromCp932(std::string_view bytes)
{
    std::string text;
    while (!bytes.empty()) {
        const cp932::Character character = cp932::decodeCharacter(bytes);
        if (character.length == 0)
            break;
        utf8::append(text, character.codePoint);
        bytes.remove_prefix(character.length);
    }
    return text;
}

} // namespace

void CsvOutput::writeHeader()
{
    if (headerWritten_)
        return;
    headerWritten_ = true;
    if (encoding_ == Encoding::Utf8)
        out_.append(csv::Utf8ByteOrderMark);
    record_.clear();
    csv::appendHeader(record_, faces_);
    out_.append(record_);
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
    envelopes_ += counted_->multiplier;
    counted_.reset();
}

void CsvOutput::finish(const Tally &tally)
{
    writeHeader();
    record_.clear();
    csv::appendTotals(record_,
                      encoding_ == Encoding::Utf8 ? csv::TotalLabelUtf8 : csv::TotalLabelCp932,
                      tally, envelopes_);
    out_.append(record_);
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
    const std::size_t room =
        sheetTextBytes(encoding_) - std::min(sheetTextBytes(encoding_), text_.size());
    text_.append(piece.substr(0, room));
}

void SheetOutput::endRow(std::string_view)
{
    if (!counted_)
        return;
    const std::string utf8Text = encoding_ == Encoding::Utf8 ? text_ : utf8FromCp932(text_);
    sheet_.addRow(rowNumber_, utf8Text, counted_->amount, counted_->multiplier);
    counted_.reset();
}

void SheetOutput::finish(const Tally &tally)
{
    const bool utf8 = encoding_ == Encoding::Utf8;
    std::string encoded;
    sheet_.write(tally, utf8 ? "utf-8" : "Shift_JIS", [&](std::string_view part) {
        if (utf8) {
            out_.append(part);
        } else {
            cp932::encodeUtf8Prefix(part, std::string::npos, encoded);
            out_.append(encoded);
        }
    });
}

} // namespace mitoka::cli
