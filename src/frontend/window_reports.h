// The reports a window gives of its entry memo: the envelope table for the
// clipboard and the printable sheet, built by the reports library from the
// memo's rows after a calculation, and the texts of the commands that give
// them. Both windows call these; each only puts the result where its
// toolkit puts such things.
#pragma once

#include <calculation.h>
#include <doubtful_rows.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mitoka::frontend {

// The commands' texts, UTF-8.
inline constexpr std::string_view PrintSheetText = "金種表を印刷…";
inline constexpr std::string_view CopyEnvelopesText = "封筒ごとの内訳をコピー";
inline constexpr std::string_view Use2000NoteText = "2000円札を使う";
inline constexpr std::string_view FacesInUseText = "使う金種";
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
// UTF-8 HTML; throws SheetTooLong for a list of more counted rows than the
// sheet holds.
std::string sheetPage(const RowList &rows, const Tally &tally, const DoubtfulRows &doubtful);

} // namespace mitoka::frontend
