// The printable sheet: one self-contained HTML page, in Japanese, for A4
// portrait, the record of a day's payout. Its heading (the title and date
// given, when given), then the rows that look like money but are not
// counted as written, when there are any, then the bank order (the pieces
// to fetch per denomination, coins also in rolls of 50, with boxes to check
// what came from the bank), then the envelope table (the pieces that go
// into each person's envelope, a box to tick when it is filled and room for
// the receiver's seal), then the cross-check of the two.
#pragma once

#include "calculation.h"
#include "envelope_records.h"
#include "sheet_heading.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::reports {

// Coins come from the bank in rolls of this many pieces.
inline constexpr Count CoinsPerRoll = 50;
// The envelope table shows a row's text up to this many characters, so
// that a long note cannot fill pages.
inline constexpr std::size_t SheetTextCharacters = 100;
// The sheet holds at most this many counted rows, some 500 printed pages,
// so that its memory stays bounded (a few MiB) whatever the input. The
// envelope table of a longer list is for a spreadsheet.
inline constexpr std::size_t SheetRowLimit = 10000;
// The sheet names at most this many rows that look like money but are not
// counted as written; a line gives how many more there are.
inline constexpr std::size_t SheetDoubtfulRows = 50;

// Collects the counted rows and writes the page. Holds what the page shows:
// each counted row's number, amount, multiplier and the start of its text.
class SheetWriter {
public:
    // A row that the amount pass counts `times` times (above 0); `utf8Text`
    // is its text in UTF-8.
    void addRow(std::size_t rowNumber, std::string_view utf8Text, std::int64_t amount, Count times);
    std::size_t rowCount() const { return rows_.size(); }

    // The title and date the page is headed with; its title is kept up to
    // SheetTitleCharacters characters. None by default.
    void setHeading(const SheetHeading &heading);

    // A row that looks like money but is not counted as written, and why
    // (UTF-8); the first SheetDoubtfulRows are kept. `count` is how many
    // such rows the memo has in all, these included.
    void addDoubtfulRow(std::size_t rowNumber, std::string_view utf8Text, std::string_view reason);
    void setDoubtfulCount(std::size_t count) { doubtfulCount_ = std::max(count, doubtful_.size()); }

    // Writes the page for the tally of the same rows, in UTF-8, declaring
    // `charset` as its encoding (the caller converts it when that is not
    // UTF-8). Hands it to `write` in parts that each end between two table
    // rows, so that the whole page is never held at once.
    void write(const Tally &tally, std::string_view charset,
               const std::function<void(std::string_view)> &write) const;
    // The whole page at once.
    std::string page(const Tally &tally, std::string_view charset = "utf-8") const;

private:
    struct Row {
        std::size_t number;
        std::string text;
        std::int64_t amount;
        Count times;
    };
    struct DoubtfulRow {
        std::size_t number;
        std::string text;
        std::string reason;
    };
    void writeHeading(std::string &out) const;
    void writeDoubtful(std::string &out) const;

    std::vector<Row> rows_;
    std::vector<DoubtfulRow> doubtful_;
    std::size_t doubtfulCount_ = 0;
    SheetHeading heading_;
};

// Adds `records` to `sheet` as its counted rows, `utf8Text(record.text)`
// giving each one's text in UTF-8 (the records of a window hold code page
// 932 bytes, the page's engine's hold UTF-8), and returns true; returns
// false, adding none of them, when the sheet cannot hold them all.
template <class Utf8Text>
bool addEnvelopeRecords(SheetWriter &sheet, const std::vector<EnvelopeRecord> &records,
                        const Utf8Text &utf8Text)
{
    if (sheet.rowCount() > SheetRowLimit || records.size() > SheetRowLimit - sheet.rowCount())
        return false;
    for (const EnvelopeRecord &record : records)
        sheet.addRow(record.rowNumber, utf8Text(record.text), record.line.amount,
                     record.line.multiplier);
    return true;
}

// An integer with its thousands grouped by commas: -1,234,567.
std::string groupedText(std::int64_t value);

// `text` with &, <, >, " and ' written as character references.
void appendHtmlEscaped(std::string &out, std::string_view text);

} // namespace mitoka::reports
