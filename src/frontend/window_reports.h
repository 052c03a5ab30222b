// The reports a window gives of its entry memo: the envelope table for the
// clipboard and the printable sheet, built by the reports library from the
// memo's rows after a calculation (the commands that give them are in
// command_table.h). Both windows call these; each only puts the result where its
// toolkit puts such things.
#pragma once

#include <calculation.h>
#include <doubtful_rows.h>
#include <sheet_heading.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mitoka::frontend {

// What a window says when no browser opens the sheet, UTF-8.
inline constexpr std::string_view NoBrowserText =
    "金種表をブラウザで開けませんでした。既定のブラウザを設定してから、もう一度お試しください。";

// A sheet handed to the browser is kept at least this long: a browser may
// take seconds to start and open it. A window that ends sooner leaves it in
// the temporary folder, and the next start of either window deletes every
// sheet that no running copy holds once it is this old.
inline constexpr std::chrono::seconds SheetOpeningTime{10};

// The envelope table of `rows` (read after the join pass) and `tally` as
// tab-separated text with CR LF line breaks, in the rows' own code page 932
// bytes: what spreadsheets take from the clipboard as a table.
std::string envelopeTableCp932(const RowList &rows, const Tally &tally);

// A list longer than the sheet holds.
class SheetTooLong : public std::runtime_error {
public:
    SheetTooLong();
};

// The sheet's page for `rows` and `tally`, with the rows that looked like
// money but were not counted as written (`doubtful`, as 計算 found them),
// headed with `heading` (its title in UTF-8; none by default), UTF-8 HTML:
// the page of `mitoka-calc --sheet --title=... --date=...` for the same
// memo. Throws SheetTooLong for a list of more counted rows than the sheet
// holds.
std::string sheetPage(const RowList &rows, const Tally &tally, const DoubtfulRows &doubtful,
                      const reports::SheetHeading &heading = {});

} // namespace mitoka::frontend
