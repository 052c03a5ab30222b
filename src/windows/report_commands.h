// The window's two reports of its entry memo after a calculation: the
// envelope table on the clipboard, and the sheet's page opened in the
// user's browser for printing.
#pragma once

#include "temp_files.h"

#include <windows.h>

namespace mitoka::windows {

// Puts the envelope table of the memo's rows and calculation::Tally on the
// clipboard, as Unicode and as code page 932 text.
void copyEnvelopeTable(HWND owner, HWND memo);

// Writes the sheet's page of the memo's rows and calculation::Tally into a
// new file of `files` and opens it with the program Windows opens web pages
// with. A list too long for the sheet, or no program to open the page,
// gets a message box owned by `owner`; a page that cannot be written
// throws.
void openSheet(HWND owner, HWND memo, TemporaryFiles &files);

} // namespace mitoka::windows
