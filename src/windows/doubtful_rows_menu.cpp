#include "doubtful_rows_menu.h"

#include "code_page.h"

#include <doubtful_list.h>

#include <algorithm>
#include <string>

namespace mitoka::windows {
namespace {

// The item of listed row i has id FirstRowId + i; 0 is what TrackPopupMenuEx
// returns when nothing was chosen, and what the disabled lines have.
constexpr UINT FirstRowId = 1;

// A menu shows "&" as the underline of the next character; "&&" is an "&".
std::wstring menuText(std::string_view utf8)
{
    std::wstring text = fromUtf8(utf8);
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at + 2))
        text.insert(at, 1, L'&');
    return text;
}

void appendLine(HMENU menu, UINT flags, UINT id, std::string_view utf8)
{
    AppendMenuW(menu, MF_STRING | flags, id, menuText(utf8).c_str());
}

} // namespace

HMENU createDoubtfulRowsMenu(const DoubtfulRows &rows)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return nullptr;
    appendLine(menu, MF_GRAYED, 0, frontend::doubtfulRowsHeading(rows.count));
    for (std::size_t i = 0; i < rows.first.size(); ++i)
        appendLine(menu, 0, FirstRowId + UINT(i), frontend::doubtfulRowLine(rows.first[i]));
    if (rows.count > rows.first.size())
        appendLine(menu, MF_GRAYED, 0,
                   frontend::moreDoubtfulRowsText(rows.count - rows.first.size()));
    return menu;
}

std::optional<std::size_t> doubtfulRowOf(const DoubtfulRows &rows, UINT id)
{
    if (id < FirstRowId || id - FirstRowId >= rows.first.size())
        return std::nullopt;
    return rows.first[id - FirstRowId].index;
}

void showRow(HWND edit, std::size_t row)
{
    // One empty last line, after the last line break, is no row.
    const auto lines = std::size_t(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    std::size_t rowCount = lines;
    if (lines > 1) {
        const LRESULT lastStart = SendMessageW(edit, EM_LINEINDEX, lines - 1, 0);
        if (SendMessageW(edit, EM_LINELENGTH, WPARAM(lastStart), 0) == 0)
            --rowCount;
    }
    const std::size_t line = rowCount == 0 ? 0 : std::min(row, rowCount - 1);
    const LRESULT start = SendMessageW(edit, EM_LINEINDEX, line, 0);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, WPARAM(start), LPARAM(start));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

bool showChosenRow(HWND memo, const DoubtfulRows &rows, UINT id)
{
    const std::optional<std::size_t> row = doubtfulRowOf(rows, id);
    if (!row)
        return false;
    showRow(memo, *row);
    return true;
}

UINT trackDoubtfulRowsMenu(HWND owner, HWND memo, const DoubtfulRows &rows)
{
    HMENU menu = createDoubtfulRowsMenu(rows);
    if (!menu)
        return 0;
    POINT corner{0, 0};
    ClientToScreen(memo, &corner);
    const BOOL chosen = TrackPopupMenuEx(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON,
        corner.x, corner.y, owner, nullptr);
    DestroyMenu(menu);
    return UINT(chosen);
}

} // namespace mitoka::windows
