// A column's Copy command: selects the column's whole text and puts it on
// the clipboard as plain text, Unicode and code page 932 bytes (marked
// Japanese, so that the bytes mean the same on a Windows of any language).
#pragma once

#include <windows.h>

namespace mitoka::windows {

// Copies nothing, silently, when another program holds the clipboard.
void copyWholeText(HWND owner, HWND memo);

} // namespace mitoka::windows
