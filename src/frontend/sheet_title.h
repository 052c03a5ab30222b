// The heading the print command (Ctrl+P) asks for before it prints: a title
// (表題) and an optional date (日付), typed in a small dialog that opens
// filled with the last ones, so that Enter prints at once. They are kept
// for the run of the program only, never on disk. Both windows build their
// dialog over these texts and this check.
#pragma once

#include <sheet_heading.h>

#include <optional>
#include <string>
#include <string_view>

namespace mitoka::frontend {

// The dialog's texts, UTF-8.
inline constexpr std::string_view SheetTitleCaption = "金種表の表題";
inline constexpr std::string_view SheetTitleLabel = "表題:";
inline constexpr std::string_view SheetDateLabel = "日付 (省略可):";
inline constexpr std::string_view SheetDateHint = "2026-12-25";
inline constexpr std::string_view SheetPrintButton = "印刷";
inline constexpr std::string_view SheetCancelButton = "キャンセル";
// Said in the dialog, which stays open, for a date that is no day of the
// calendar.
inline constexpr std::string_view BadSheetDateText =
    "日付は 2026-12-25 のように年-月-日で、暦にある日を書いてください。";

// What the dialog's two fields hold, UTF-8, as typed.
struct SheetTitleFields {
    std::string title;
    std::string date;
};

// The fields as the last printed sheet had them (empty at start-up), and
// their update once the dialog prints.
const SheetTitleFields &lastSheetTitleFields();
void rememberSheetTitleFields(const SheetTitleFields &fields);

struct SheetHeadingCheck {
    // The heading to print with; nothing when the date is not a day.
    std::optional<reports::SheetHeading> heading;
    // Why not, UTF-8 (BadSheetDateText).
    std::string_view error;
};

// The heading of the fields: the title as typed, the date read as
// YYYY-MM-DD once the spaces around it are gone (none when it is empty).
SheetHeadingCheck sheetHeadingOf(const SheetTitleFields &fields);

} // namespace mitoka::frontend
