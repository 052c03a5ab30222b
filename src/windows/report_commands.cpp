#include "report_commands.h"

#include "application_window.h"
#include "code_page.h"
#include "column_clipboard.h"

#include <window_reports.h>

#include <shellapi.h>

#include <string>

namespace mitoka::windows {

void copyEnvelopeTable(HWND owner, const std::string &tableCp932)
{
    putText(owner, fromShiftJis(tableCp932), tableCp932);
}

void openSheet(HWND owner, std::string_view page, TemporaryFiles &files)
{
    const std::wstring path = files.write(page, L".html");
    const auto opened =
        INT_PTR(ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32.
    if (opened <= 32)
        warn(owner, frontend::NoBrowserText);
}

void warn(HWND owner, std::string_view utf8)
{
    MessageBoxW(owner, fromUtf8(utf8).c_str(), applicationTitle(), MB_OK | MB_ICONWARNING);
}

} // namespace mitoka::windows
