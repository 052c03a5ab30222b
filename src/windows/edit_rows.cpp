#include "edit_rows.h"

#include "code_page.h"

#include <byte_text.h>

#include <algorithm>
#include <vector>

namespace mitoka::windows {
namespace {

LRESULT send(HWND edit, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageW(edit, message, wParam, lParam);
}

// The displayed lines, an empty last line included (at least 1).
std::size_t lineCount(HWND edit)
{
    return std::size_t(send(edit, EM_GETLINECOUNT));
}

void select(HWND edit, std::size_t start, std::size_t end)
{
    send(edit, EM_SETSEL, WPARAM(start), LPARAM(end));
}

void replaceSelection(HWND edit, const std::wstring &text, bool canUndo)
{
    send(edit, EM_REPLACESEL, canUndo ? TRUE : FALSE, LPARAM(text.c_str()));
}

} // namespace

std::wstring editText(HWND edit)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
    return text;
}

std::size_t EditRows::count() const
{
    const std::size_t lines = lineCount(m_edit);
    const LRESULT lastStart = send(m_edit, EM_LINEINDEX, WPARAM(lines - 1));
    const bool lastEmpty = lastStart < 0 || send(m_edit, EM_LINELENGTH, WPARAM(lastStart)) == 0;
    return lastEmpty ? lines - 1 : lines;
}

std::wstring EditRows::rowText(std::size_t i) const
{
    if (i >= lineCount(m_edit))
        return {};
    const LRESULT start = send(m_edit, EM_LINEINDEX, WPARAM(i));
    if (start < 0)
        return {};
    const auto length = std::size_t(send(m_edit, EM_LINELENGTH, WPARAM(start)));
    if (length == 0)
        return {};
    // EM_GETLINE takes the buffer's size in its first character.
    const std::size_t capacity = std::min<std::size_t>(std::max<std::size_t>(length, 1), 0xFFFF);
    std::vector<wchar_t> buffer(capacity + 1, L'\0');
    buffer[0] = wchar_t(capacity);
    const auto copied = std::size_t(send(m_edit, EM_GETLINE, WPARAM(i), LPARAM(buffer.data())));
    return std::wstring(buffer.data(), std::min(copied, capacity));
}

std::string EditRows::row(std::size_t i, std::size_t maxBytes) const
{
    // At most two bytes a character: converting that many is enough.
    std::wstring text = rowText(i);
    if (text.size() > maxBytes)
        text.resize(maxBytes);
    return std::string(firstBytes(toShiftJis(text), maxBytes));
}

void EditRows::replaceRowText(std::size_t i, std::wstring text)
{
    if (i >= lineCount(m_edit))
        return;
    const LRESULT start = send(m_edit, EM_LINEINDEX, WPARAM(i));
    if (start < 0)
        return;
    // A row holds no line break; one would shift every row after it.
    std::erase_if(text,
                  [](wchar_t c) { return c == L'\r' || c == L'\n' || c == 0x2028 || c == 0x2029; });
    if (rowText(i) == text)
        return;
    const auto length = std::size_t(send(m_edit, EM_LINELENGTH, WPARAM(start)));
    select(m_edit, std::size_t(start), std::size_t(start) + length);
    replaceSelection(m_edit, text, false);
}

void EditRows::replaceRow(std::size_t i, std::string_view text)
{
    replaceRowText(i, fromShiftJis(text));
}

void EditRows::clear()
{
    SetWindowTextW(m_edit, L"");
}

OneUndoStep::OneUndoStep(HWND edit) : m_edit(edit), m_before(editText(edit))
{
    send(m_edit, EM_GETSEL, WPARAM(&m_selectionStart), LPARAM(&m_selectionEnd));
    m_firstVisibleLine = send(m_edit, EM_GETFIRSTVISIBLELINE);
    send(m_edit, WM_SETREDRAW, FALSE);
}

OneUndoStep::~OneUndoStep()
{
    const std::wstring after = editText(m_edit);
    if (after != m_before) {
        // The changed range: what lies between the common start and end.
        const std::size_t shorter = std::min(after.size(), m_before.size());
        std::size_t prefix = 0;
        while (prefix < shorter && after[prefix] == m_before[prefix])
            ++prefix;
        std::size_t suffix = 0;
        while (suffix < shorter - prefix &&
               after[after.size() - 1 - suffix] == m_before[m_before.size() - 1 - suffix])
            ++suffix;
        const std::wstring oldPart = m_before.substr(prefix, m_before.size() - prefix - suffix);
        const std::wstring newPart = after.substr(prefix, after.size() - prefix - suffix);
        // Back to the old text, then the new one as the one undoable edit.
        select(m_edit, prefix, after.size() - suffix);
        replaceSelection(m_edit, oldPart, false);
        select(m_edit, prefix, m_before.size() - suffix);
        replaceSelection(m_edit, newPart, true);
    }
    const std::size_t end = after.size();
    select(m_edit, std::min<std::size_t>(m_selectionStart, end),
           std::min<std::size_t>(m_selectionEnd, end));
    const LRESULT scrolled = send(m_edit, EM_GETFIRSTVISIBLELINE);
    send(m_edit, EM_LINESCROLL, 0, LPARAM(m_firstVisibleLine - scrolled));
    send(m_edit, WM_SETREDRAW, TRUE);
    InvalidateRect(m_edit, nullptr, TRUE);
}

} // namespace mitoka::windows
