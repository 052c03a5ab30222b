// The list of 「数えていない行…」 in mitoka.exe: the doubtful rows of the
// last 計算 (tally::Doubtful) as a popup menu at the entry memo, and
// the row chosen there shown in the memo. The memo's rows are its displayed
// lines, so row i is the edit control's line i.
#pragma once

#include <doubtful_rows.h>

#include <windows.h>

#include <cstddef>
#include <optional>

namespace mitoka::windows {

// The popup's items: the heading (disabled), one item per listed row
// (frontend::doubtfulRowLine), and, when more rows were doubtful than are
// listed, a disabled line that says how many more. The caller destroys it.
HMENU createDoubtfulRowsMenu(const DoubtfulRows &rows);

// The row of the memo that the popup's item `id` stands for; nothing for 0
// (the popup closed without a choice) or an id of none of its rows.
std::optional<std::size_t> doubtfulRowOf(const DoubtfulRows &rows, UINT id);

// Puts the caret at the start of row `row` of the edit control (its last
// row when it has fewer now), scrolls it into view and gives the control
// the focus.
void showRow(HWND edit, std::size_t row);

// Shows in `memo` the row of the popup's item `id`; false when `id` is no
// row's, and nothing changes.
bool showChosenRow(HWND memo, const DoubtfulRows &rows, UINT id);

// Opens the popup of `rows` at the top left of `memo`, owned by `owner`,
// and returns the id of the item chosen there, 0 for none.
UINT trackDoubtfulRowsMenu(HWND owner, HWND memo, const DoubtfulRows &rows);

} // namespace mitoka::windows
