// The envelope table: one record for every row that the amount pass counts,
// holding what goes into each envelope of that row, then the totals. The
// CSV and the tab-separated text write it, and the sheet shows it.
#pragma once

#include "calculation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::reports {

// A row's amount line when the row counts: an amount line whose multiplier
// adds something.
std::optional<AmountLine> countedLine(const std::optional<AmountLine> &line);

struct EnvelopeRecord {
    std::size_t rowNumber = 0; // 1 for the first row
    std::string text;          // the row after the join pass
    AmountLine line;           // its amount, and its multiplier: the envelopes
};

// The records of the rows, read after the join pass, for a front end that
// holds them all (a window).
std::vector<EnvelopeRecord> envelopeRecords(const RowList &rows);

enum class RecordFormat { Csv, Tsv };

// The whole table at once in one format: the header, the records and the
// totals with `totalLabel`, in the encoding of the texts given. The CSV
// without a byte order mark.
std::string envelopeTable(const std::vector<EnvelopeRecord> &records, const Tally &tally,
                          RecordFormat format, std::string_view totalLabel);

} // namespace mitoka::reports
