// The window's two reports of its entry memo after a calculation
// (frontend::WindowCommands builds them): the envelope table on the
// clipboard, and the sheet's page opened in the user's browser for
// printing.
#pragma once

#include "temp_files.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace mitoka::windows {

// Puts the envelope table, code page 932 text, on the clipboard as Unicode
// and as code page 932 text.
void copyEnvelopeTable(HWND owner, const std::string &tableCp932);

// Writes the sheet's page into a new file of `files` and opens it with the
// program Windows opens web pages with. No program to open the page gets a
// message box owned by `owner`; a page that cannot be written throws.
void openSheet(HWND owner, std::string_view page, TemporaryFiles &files);

// A warning box owned by `owner`, captioned with the application title.
void warn(HWND owner, std::string_view utf8);

} // namespace mitoka::windows
