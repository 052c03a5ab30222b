// 表を貼り付け in mitoka.exe: the clipboard's Unicode table converted by the
// shared rule (frontend/table_paste.h) and put at the entry memo's caret in
// place of its selection, as the edit control's one step of undo.
#pragma once

#include <windows.h>

#include <string>

namespace mitoka::windows {

// The clipboard's Unicode text (CF_UNICODETEXT), up to its first NUL;
// empty when there is none or another program holds the clipboard.
std::wstring clipboardUnicodeText(HWND owner);

// Converts `clipboard` and replaces the selection of the edit control
// `memo` with its rows. Returns why nothing changed, UTF-8, for a message
// box; empty once the rows are in.
std::string pasteTable(HWND memo, std::wstring_view clipboard);

} // namespace mitoka::windows
