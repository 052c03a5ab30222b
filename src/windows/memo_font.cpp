/*
 * Sets a memo's font and makes a narrower one when its rows are too wide. The narrowing splits the
 * memo's text and the extra text into rows at CR LF, measures the widest in the given font, and
 * creates fonts of falling width until that row fits. The new font is only returned; giving it to
 * the memo is a separate call.
 */
#include "memo_font.h"

#include "edit_rows.h"

#include <algorithm>
#include <vector>

namespace mitoka::windows {
namespace {

std::vector<std::wstring_view> rowsOf(std::wstring_view text)
{
    std::vector<std::wstring_view> rows;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L"\r\n", start);
        // At the last row end is npos, and substr cuts the huge count to what is left. Text that
        // ends in a line break gives one more, empty row.
        rows.push_back(text.substr(start, end - start));
        if (end == std::wstring_view::npos)
            return rows;
        start = end + 2;
    }
}

int widestRow(HDC dc, HFONT font, const std::vector<std::wstring_view> &rows)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    int widest = 0;
    for (const std::wstring_view row : rows) {
        SIZE size{};
        if (!row.empty() && GetTextExtentPoint32W(dc, row.data(), int(row.size()), &size))
            widest = std::max(widest, int(size.cx));
    }
    SelectObject(dc, previous);
    return widest;
}

} // namespace

void setMemoFont(HWND memo, HFONT font, int margin)
{
    SendMessageW(memo, WM_SETFONT, WPARAM(font), TRUE);
    SendMessageW(memo, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

HFONT narrowedToFit(HWND memo, HFONT font, std::wstring_view alsoFit)
{
    const std::wstring text = editText(memo);
    std::vector<std::wstring_view> rows = rowsOf(text);
    for (const std::wstring_view row : rowsOf(alsoFit))
        rows.push_back(row);
    RECT box{};
    SendMessageW(memo, EM_GETRECT, 0, LPARAM(&box));
    const int available = box.right - box.left;

    HDC dc = GetDC(memo);
    if (!dc)
        return nullptr;
    HFONT fitted = nullptr;
    const int widest = widestRow(dc, font, rows);
    if (available > 0 && widest > available) {
        LOGFONTW narrowed{};
        TEXTMETRICW metrics{};
        const HGDIOBJ previous = SelectObject(dc, font);
        // The first width tried is the average one scaled to the space: 8 pixels, with 100
        // available and 130 needed, gives 800 / 130 = 6.
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        GetObjectW(font, sizeof narrowed, &narrowed);
        // Glyph widths round, so the first guess is checked and narrowed
        // further until the widest row really fits.
        for (LONG width = std::max<LONG>(1, metrics.tmAveCharWidth * available / widest);
             width >= 1; --width) {
            narrowed.lfWidth = width;
            HFONT candidate = CreateFontIndirectW(&narrowed);
            if (!candidate)
                break;
            // The last candidate made is returned even if no width fits, so each earlier one is
            // freed here.
            if (fitted)
                DeleteObject(fitted);
            fitted = candidate;
            if (widestRow(dc, fitted, rows) <= available)
                break;
        }
    }
    ReleaseDC(memo, dc);
    return fitted;
}

} // namespace mitoka::windows
