// Where a word-wrapping edit control breaks its stored lines into displayed
// rows, found without asking the control line by line: Wine's edit control
// finds a line by walking every line before it, so asking for each row of
// a long list would take time quadratic in its length.
//
// Most lines are short: a line whose characters' advances surely add up to
// less than the control's width is one row, found from a table of advances.
// Any other line (a long one, one with a tab, a character the font lacks or
// one outside the simple scripts) is put into a hidden edit control of the
// same style, size, font and margins, which breaks it exactly as the real
// one does.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mitoka::windows {

class LineWrap {
public:
    explicit LineWrap(HWND edit);
    ~LineWrap();
    LineWrap(const LineWrap &) = delete;
    LineWrap &operator=(const LineWrap &) = delete;

    // False when the control never wraps (ES_AUTOHSCROLL).
    bool wraps() const { return m_wraps; }
    // True when `line` surely fits one displayed row.
    bool surelyFits(std::wstring_view line) const;
    // The displayed rows of `piece`, which starts at the start of a row:
    // where each starts in the piece and how many characters the control
    // gives as its text (a line break that ends a row on screen is not).
    // From the hidden control; each call costs two messages a row.
    struct Row {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    std::vector<Row> rows(std::wstring_view piece);

private:
    HWND probe();

    HWND m_edit;
    bool m_wraps = false;
    int m_width = 0;
    // Advance of each character of the basic plane that surely has its
    // own glyph in the control's font; 0 for the others.
    std::vector<std::uint16_t> m_advances;
    HWND m_probe = nullptr;
};

} // namespace mitoka::windows
