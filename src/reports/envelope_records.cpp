/*
 * Selects the rows that count and writes them as one table. envelopeRecords reads and parses each
 * row and keeps its text and number; envelopeTable then writes header, records and totals in the
 * chosen format. All three use the tally's faces, so the tally must belong to the same rows.
 */
#include "envelope_records.h"

#include "csv_writer.h"
#include "tsv_writer.h"

#include <limits>

namespace mitoka::reports {

std::optional<AmountLine> countedLine(const std::optional<AmountLine> &line)
{
    // A multiplier of zero or less drops the row, just as a missing amount line does.
    if (line && line->multiplier > 0)
        return line;
    return std::nullopt;
}

std::vector<EnvelopeRecord> envelopeRecords(const RowList &rows)
{
    std::vector<EnvelopeRecord> records;
    const std::size_t count = rows.count();
    for (std::size_t i = 0; i < count; ++i) {
        // TallyLine reads only the first bytes; the record keeps the row.
        std::string text = rows.row(i, std::numeric_limits<std::size_t>::max());
        // Skipped rows leave gaps in the numbering: if row 2 does not count, row 3 is still 3.
        if (const auto line = countedLine(readAmountLine(text)))
            records.push_back({i + 1, std::move(text), *line});
    }
    return records;
}

std::string envelopeTable(const std::vector<EnvelopeRecord> &records, const Tally &tally,
                          RecordFormat format, std::string_view totalLabel)
{
    const bool csv = format == RecordFormat::Csv;
    std::string out;
    if (csv)
        csv::appendHeader(out, tally.faces);
    else
        tsv::appendHeader(out, tally.faces);
    Count envelopes = 0;
    for (const EnvelopeRecord &record : records) {
        const AmountLine &line = record.line;
        if (csv)
            csv::appendRecord(out, record.rowNumber, record.text, line.amount, line.multiplier,
                              tally.faces);
        else
            tsv::appendRecord(out, record.rowNumber, record.text, line.amount, line.multiplier,
                              tally.faces);
        // Counts envelopes, not records: two rows with multipliers 3 and 2 add up to 5.
        envelopes += line.multiplier;
    }
    if (csv)
        csv::appendTotals(out, totalLabel, tally, envelopes);
    else
        tsv::appendTotals(out, totalLabel, tally, envelopes);
    return out;
}

} // namespace mitoka::reports
