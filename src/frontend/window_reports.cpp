#include "window_reports.h"

#include <code_page_932.h>
#include <csv_writer.h>
#include <envelope_records.h>
#include <sheet_writer.h>

#include <algorithm>
#include <string>

namespace mitoka::frontend {

std::string envelopeTableCp932(const RowList &rows, const Tally &tally)
{
    // The label constant is UTF-8 while the rows are code page 932 bytes, so it is converted
    // before both share one output.
    std::string totalLabel;
    cp932::encodeUtf8Prefix(reports::csv::TotalLabelUtf8, reports::csv::TotalLabelUtf8.size(),
                            totalLabel);
    return reports::envelopeTable(reports::envelopeRecords(rows), tally, reports::RecordFormat::Tsv,
                                  totalLabel);
}

SheetTooLong::SheetTooLong()
    : std::runtime_error(
          "金種表に載せられるのは金額の行 " + std::to_string(reports::SheetRowLimit) +
          " 行までです。長い一覧は「封筒ごとの内訳をコピー」で表計算ソフトへ貼り付けてください。")
{
}

std::string sheetPage(const RowList &rows, const Tally &tally, const DoubtfulRows &doubtful,
                      const reports::SheetHeading &heading)
{
    reports::SheetWriter sheet;
    sheet.setHeading(heading);
    for (std::size_t i = 0; i < std::min(doubtful.first.size(), reports::SheetDoubtfulRows); ++i) {
        const DoubtfulRow &row = doubtful.first[i];
        sheet.addDoubtfulRow(row.index + 1, cp932::decodeToUtf8(row.text), doubtText(row.doubt));
    }
    sheet.setDoubtfulCount(doubtful.count);
    if (!reports::addEnvelopeRecords(
            sheet, reports::envelopeRecords(rows),
            [](const std::string &text) { return cp932::decodeToUtf8(text); }))
        throw SheetTooLong();
    return sheet.page(tally);
}

} // namespace mitoka::frontend
