#include "report_commands.h"

#include "application_window.h"
#include "code_page.h"
#include "column_clipboard.h"
#include "edit_rows.h"

#include <tally_state.h>
#include <window_reports.h>

#include <shellapi.h>

#include <string>

namespace mitoka::windows {

void copyEnvelopeTable(HWND owner, HWND memo)
{
    const std::string table = frontend::envelopeTableCp932(EditRows(memo), calculation::Tally);
    putText(owner, fromShiftJis(table), table);
}

void openSheet(HWND owner, HWND memo, TemporaryFiles &files)
{
    std::string page;
    try {
        page = frontend::sheetPage(EditRows(memo), calculation::Tally, calculation::Doubtful);
    } catch (const frontend::SheetTooLong &tooLong) {
        MessageBoxW(owner, fromUtf8(tooLong.what()).c_str(), applicationTitle(),
                    MB_OK | MB_ICONWARNING);
        return;
    }
    const std::wstring path = files.write(page, L".html");
    const auto opened =
        INT_PTR(ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32.
    if (opened <= 32)
        MessageBoxW(owner, fromUtf8(frontend::NoBrowserText).c_str(), applicationTitle(),
                    MB_OK | MB_ICONWARNING);
}

} // namespace mitoka::windows
