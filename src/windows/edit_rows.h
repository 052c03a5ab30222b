// Row access over an EDIT control's displayed lines. With word wrap a
// stored line too wide for the control continues on the next displayed
// line, and that continuation is a row of its own, as the control's own
// line messages (EM_GETLINECOUNT, EM_LINEINDEX, EM_GETLINE) count them.
//
// The text is read with one message, the rows are found in one pass over it
// (see line_wrap.h), and the replacements are written back as one edit at
// commit(): a pass over a long list costs time linear in its length,
// where asking the control row by row would cost quadratic time. The passes
// walk the rows in order, so the access keeps its place and moves on from
// it; a replacement inside a wrapped line lays that line out again only as
// far as the next row read needs.
#pragma once

#include "line_wrap.h"

#include <calculation.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::windows {

class EditRows final : public RowList {
public:
    // How the replacements are written back.
    enum class Undo {
        None,    // not undoable
        OneStep, // one Ctrl+Z gives back the text as it was before them all;
                 // the caret, the selection and the scrolled place stay
    };
    // The control's text must change only through this object while it
    // lives. The replacements reach the control at commit(); without it they
    // are dropped, so a command that fails on the way leaves the text as it
    // was.
    explicit EditRows(HWND edit, Undo undo = Undo::None);
    EditRows(const EditRows &) = delete;
    EditRows &operator=(const EditRows &) = delete;

    // The displayed lines, not counting one empty last line.
    std::size_t count() const override;
    // Code page 932 bytes of row i; empty at or past the end.
    std::string row(std::size_t i, std::size_t maxBytes) const override;
    // Replaces the characters of row i, not its line break; nothing where
    // the line does not exist. Line breaks in `text` are dropped.
    void replaceRow(std::size_t i, std::string_view text) override;

    std::wstring rowText(std::size_t i) const;
    void replaceRowText(std::size_t i, std::wstring text);

    // Writes the replacements made so far into the control as one edit.
    void commit();

    // Empties the control: no rows; with Undo::OneStep one Ctrl+Z gives the
    // text back.
    void clear();

private:
    // A stored line: its characters without its line break, in m_text or
    // in a string of its own once it has been rewritten.
    struct Line {
        std::size_t start = 0; // in m_text
        std::size_t length = 0;
        std::uint32_t own = 0;        // 1 + index into m_owned; 0: in m_text
        std::uint32_t wrapped = 0;    // 1 + index into m_wrappings; 0: one row
        std::uint8_t breakLength = 0; // CR LF: 2; CR CR LF: 3; none: 0
    };
    // The displayed rows of a stored line that wraps, laid out as far as
    // they were needed; the length of the last one is known only when the
    // layout is complete.
    struct Wrapping {
        std::vector<LineWrap::Row> rows{{0, 0}};
        bool complete = false;
    };

    void load() const;
    void forget() const;
    void splitLines(std::wstring_view text) const;
    // The text with a soft break at every wrap: the rows are known.
    void loadSoftBreaks(std::wstring_view text) const;
    // Lays out these lines in the hidden control, many at once.
    void layOutTogether(const std::vector<std::size_t> &lines) const;
    // Reads the rows of these lines from the control's own line messages.
    void readWrapsFromControl(const std::vector<std::size_t> &lines) const;
    std::wstring_view lineText(std::size_t line) const;
    // Lays out line `line` anew from its row `from` on, as far as needed.
    void relayOut(std::size_t line, std::size_t from) const;
    void layOutMore(Wrapping &wrapping, std::wstring_view text) const;
    // True when row `row` of line `line` exists; lays out as far as it.
    bool hasRow(std::size_t line, std::size_t row) const;
    std::size_t rowCount(std::size_t line) const;
    // Moves to the line that holds row i; false when row i does not exist.
    bool seek(std::size_t i) const;
    // Row `row` of the current line: its start and end in the line's text.
    std::pair<std::size_t, std::size_t> span(std::size_t row) const;

    HWND m_edit;
    Undo m_undo;
    mutable bool m_loaded = false;
    mutable std::wstring m_text;
    mutable std::vector<Line> m_lines;
    mutable std::vector<std::wstring> m_owned;
    mutable std::vector<Wrapping> m_wrappings;
    mutable std::optional<LineWrap> m_wrap;
    mutable std::size_t m_chunk = 1024;
    // The place: the current line and the row number of its first row.
    mutable std::size_t m_line = 0;
    mutable std::size_t m_firstRow = 0;
    mutable std::size_t m_rows = 0; // every line's rows; valid when m_rowsKnown
    mutable bool m_rowsKnown = false;
    bool m_changed = false;
};

// The whole text of an edit control.
std::wstring editText(HWND edit);

} // namespace mitoka::windows
