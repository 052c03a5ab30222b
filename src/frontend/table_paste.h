// 表を貼り付け (Ctrl+Shift+V): a table copied from a spreadsheet, or CSV
// text, taken from the clipboard and put into the entry memo as the rows
// the memo counts ("35000*1 田中 一郎"), by the tables library's conversion.
// Both windows call tablePaste() and only read their clipboard and put the
// text at their memo's caret, in place of the selection, as one undo step.
#pragma once

#include <string>
#include <string_view>

namespace mitoka::frontend {

// The command's item text, UTF-8.
inline constexpr std::string_view PasteTableText = "表を貼り付け";

// What the command says when the clipboard holds no table of amounts, and
// after a table it cannot read; the memo is left as it was.
inline constexpr std::string_view NoTableText =
    "クリップボードに金額の表がありません (表計算ソフトの表か、カンマ区切りの金額をコピーして"
    "ください)。記入欄は変えていません。";
// "表の 3 行目を読めません (…)。記入欄は変えていません。"
std::string unreadableTableText(std::size_t line);

// Where the caret or the selection stands in the memo: the converted rows
// get rows of their own, so that none is read together with the text
// around them.
struct PastePlace {
    bool startsRow = true; // nothing, or a line break, before the selection
    bool endsRow = true;   // nothing, or a line break, after the selection
};

struct TablePaste {
    // The text to put in place of the selection, UTF-8, rows joined by the
    // line break asked for; empty when nothing is to change.
    std::string text;
    // Why nothing changes, UTF-8; empty when `text` is to be inserted.
    std::string message;
    bool pastes() const { return message.empty(); }
};

// The clipboard's UTF-8 text converted for the memo. Every character of the
// table is kept (the rows are UTF-8, as the memo is Unicode).
TablePaste tablePaste(std::string_view clipboardUtf8, PastePlace place, std::string_view lineBreak);

} // namespace mitoka::frontend
