// Row access over an EDIT control's displayed lines. With word wrap a
// stored line too wide for the control continues on the next displayed
// line, and that continuation is a row of its own; the control's own line
// messages (EM_GETLINECOUNT, EM_LINEINDEX, EM_GETLINE) count them so.
#pragma once

#include <calculation.h>

#include <windows.h>

#include <string>
#include <string_view>

namespace mitoka::windows {

class EditRows final : public RowList {
public:
    explicit EditRows(HWND edit) : m_edit(edit) {}

    // The displayed lines, not counting one empty last line.
    std::size_t count() const override;
    // Code page 932 bytes of row i; empty at or past the end.
    std::string row(std::size_t i, std::size_t maxBytes) const override;
    // Replaces the characters of row i, not its line break; nothing where
    // the line does not exist. Line breaks in `text` are dropped.
    void replaceRow(std::size_t i, std::string_view text) override;

    std::wstring rowText(std::size_t i) const;
    void replaceRowText(std::size_t i, std::wstring text);

    // Empties the control: no rows.
    void clear();

private:
    HWND m_edit;
};

// The whole text of an edit control.
std::wstring editText(HWND edit);

// Makes every change to an edit control's text between its construction and
// its destruction one step of the control's own undo: one Ctrl+Z gives the
// text back as it was before. The control's undo holds one replacement, so
// the changed range is put back and then written again as one replacement.
// The caret, the selection and the scrolled place stay where they were.
class OneUndoStep {
public:
    explicit OneUndoStep(HWND edit);
    ~OneUndoStep();
    OneUndoStep(const OneUndoStep &) = delete;
    OneUndoStep &operator=(const OneUndoStep &) = delete;

private:
    HWND m_edit;
    std::wstring m_before;
    DWORD m_selectionStart = 0;
    DWORD m_selectionEnd = 0;
    LRESULT m_firstVisibleLine = 0;
};

} // namespace mitoka::windows
