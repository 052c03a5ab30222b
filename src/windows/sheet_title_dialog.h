// The dialog the print command (Ctrl+P) opens first: the sheet's title and
// an optional date, filled with the last ones (frontend/sheet_title.h), so
// that Enter prints at once and Escape prints nothing. A date that is no
// day of the calendar is said in the dialog, which stays open with what was
// typed. Built in memory (a dialog template), modal to its owner.
#pragma once

#include <sheet_heading.h>

#include <windows.h>

#include <optional>

namespace mitoka::windows {

// The controls' ids. The message line is 0xFFFF, the id message boxes give
// their text, so that what reads a box's text reads the dialog's message.
enum SheetTitleControl : int {
    SheetTitleLabelId = 101,
    SheetTitleEditId = 102,
    SheetDateLabelId = 103,
    SheetDateEditId = 104,
    SheetDateHintId = 105,
    SheetTitleMessageId = 0xFFFF,
};

// The heading to print with, or nothing when the dialog was cancelled.
std::optional<reports::SheetHeading> askSheetHeading(HWND owner);

} // namespace mitoka::windows
