// Plain text on the clipboard, as Unicode and as code page 932 bytes
// (marked Japanese, so that the bytes mean the same on a Windows of any
// language), and a column's Copy command, which puts its whole text there.
#pragma once

#include <windows.h>

#include <string_view>

namespace mitoka::windows {

// Replaces the clipboard's contents with `text` and its code page 932
// bytes `shiftJis`; copies nothing, silently, when another program holds
// the clipboard.
void putText(HWND owner, std::wstring_view text, std::string_view shiftJis);

// Selects the memo's whole text and puts it on the clipboard.
void copyWholeText(HWND owner, HWND memo);

} // namespace mitoka::windows
