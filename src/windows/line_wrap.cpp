/*
 * Works out how an edit control breaks a line into rows. A quick test sums character widths
 * measured once at construction, and an exact one puts the text into a hidden copy of the control
 * and reads the rows back. The copy is created at first need and reused. Width and advances are
 * those at construction, so a later change of the control's font or size is not seen.
 */
#include "line_wrap.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace mitoka::windows {
namespace {

// The characters whose advances the table holds: ASCII, Japanese
// punctuation and kana, the unified ideographs, the full-width and
// half-width forms. A row of these is laid out as the sum of its advances.
struct Range {
    wchar_t first, last;
};
constexpr Range SimpleRanges[] = {
    {0x0020, 0x007E}, {0x3000, 0x30FF}, {0x4E00, 0x9FFF}, {0xFF01, 0xFF9F}};

// A line that comes this close to the width is left to the hidden control,
// which settles rounding either way.
constexpr int Safety = 2;

} // namespace

LineWrap::LineWrap(HWND edit) : m_edit(edit)
{
    const auto style = DWORD(GetWindowLongPtrW(edit, GWL_STYLE));
    // A multi-line edit control wraps only when it lacks ES_AUTOHSCROLL.
    m_wraps = (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
    if (!m_wraps)
        return;
    RECT box{};
    SendMessageW(edit, EM_GETRECT, 0, LPARAM(&box));
    m_width = box.right - box.left;

    // One entry for each UTF-16 unit, so a wchar_t is always a valid index. Zero means not
    // measured, and surelyFits then refuses the line.
    m_advances.assign(0x10000, 0);
    HDC dc = GetDC(edit);
    if (!dc)
        return;
    HGDIOBJ font = HFONT(SendMessageW(edit, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    std::wstring characters;
    std::vector<WORD> glyphs;
    std::vector<INT> widths;
    for (const Range range : SimpleRanges) {
        const std::size_t count = std::size_t(range.last - range.first) + 1;
        characters.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            characters[i] = wchar_t(range.first + i);
        glyphs.assign(count, 0xFFFF);
        widths.assign(count, 0);
        if (GetGlyphIndicesW(dc, characters.data(), int(count), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
            !GetCharWidth32W(dc, range.first, range.last, widths.data()))
            continue;
        for (std::size_t i = 0; i < count; ++i) {
            // A character the font lacks keeps 0, because the control may draw it from another
            // font with another width.
            if (glyphs[i] != 0xFFFF && widths[i] > 0 && widths[i] < 0x10000)
                m_advances[range.first + i] = std::uint16_t(widths[i]);
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
}

LineWrap::~LineWrap()
{
    if (m_probe)
        DestroyWindow(m_probe);
}

bool LineWrap::surelyFits(std::wstring_view line) const
{
    // This test must come first: for a control that does not wrap, the constructor returns before
    // filling the table.
    if (!m_wraps)
        return true;
    const int room = m_width - Safety;
    int width = 0;
    for (const wchar_t c : line) {
        const int advance = m_advances[std::size_t(c)];
        width += advance;
        // With m_width 100 the room is 98: seven characters of 14 make exactly 98 and fit, an
        // eighth makes 112 and does not. Stopping here also keeps the sum small however long the
        // line is.
        if (advance == 0 || width > room)
            return false;
    }
    return true;
}

HWND LineWrap::probe()
{
    if (m_probe)
        return m_probe;
    auto style = DWORD(GetWindowLongPtrW(m_edit, GWL_STYLE)) & ~DWORD(WS_VISIBLE | WS_TABSTOP);
    HWND parent = GetParent(m_edit);
    // A child window cannot be created without a parent.
    if (!parent)
        style &= ~DWORD(WS_CHILD);
    RECT size{};
    GetWindowRect(m_edit, &size);
    m_probe = CreateWindowExW(DWORD(GetWindowLongPtrW(m_edit, GWL_EXSTYLE)), WC_EDITW, L"", style,
                              0, 0, size.right - size.left, size.bottom - size.top, parent, nullptr,
                              HINSTANCE(GetWindowLongPtrW(m_edit, GWLP_HINSTANCE)), nullptr);
    if (!m_probe)
        return nullptr;
    SendMessageW(m_probe, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(m_probe, WM_SETFONT, SendMessageW(m_edit, WM_GETFONT, 0, 0), FALSE);
    // Margins follow the font, since setting a font can change them.
    const auto margins = DWORD(SendMessageW(m_edit, EM_GETMARGINS, 0, 0));
    SendMessageW(m_probe, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, LPARAM(margins));
    // The same width to wrap at, whatever the frame of a hidden control.
    RECT box{};
    SendMessageW(m_probe, EM_GETRECT, 0, LPARAM(&box));
    if (box.right - box.left != m_width) {
        box.right = box.left + m_width;
        SendMessageW(m_probe, EM_SETRECTNP, 0, LPARAM(&box));
    }
    return m_probe;
}

std::vector<LineWrap::Row> LineWrap::rows(std::wstring_view piece)
{
    std::vector<Row> rows;
    HWND control = probe();
    if (!control)
        return {{0, piece.size()}};
    // WM_SETTEXT needs a terminating NUL, which a view does not promise.
    const std::wstring text(piece);
    SendMessageW(control, WM_SETTEXT, 0, LPARAM(text.c_str()));
    const auto count = std::size_t(SendMessageW(control, EM_GETLINECOUNT, 0, 0));
    for (std::size_t row = 0; row < count; ++row) {
        const LRESULT start = SendMessageW(control, EM_LINEINDEX, WPARAM(row), 0);
        // Starts must grow and stay within the piece, so the rows never overlap and the
        // subtraction below cannot wrap around.
        if (start < 0 || std::size_t(start) > piece.size() ||
            (row > 0 && std::size_t(start) <= rows.back().start))
            break;
        // EM_LINELENGTH takes a character index, not a row number. In a piece of 10, a row
        // starting at 6 is capped at 4.
        const LRESULT length = SendMessageW(control, EM_LINELENGTH, WPARAM(start), 0);
        rows.push_back({std::size_t(start),
                        std::min(std::size_t(std::max<LRESULT>(length, 0)), piece.size() - start)});
    }
    if (rows.empty())
        rows.push_back({0, piece.size()});
    return rows;
}

} // namespace mitoka::windows
