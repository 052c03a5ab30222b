#include "edit_rows.h"

#include "code_page.h"

#include <byte_text.h>

#include <algorithm>

namespace mitoka::windows {
namespace {

LRESULT send(HWND edit, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageW(edit, message, wParam, lParam);
}

} // namespace

std::wstring editText(HWND edit)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
    return text;
}

EditRows::EditRows(HWND edit, Undo undo) : m_edit(edit), m_undo(undo) {}

void EditRows::load() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_wrap.emplace(m_edit);
    if (!m_wrap->wraps()) {
        m_text = editText(m_edit);
        splitLines(m_text);
        return;
    }
    // Windows marks every wrap in the text it gives with a soft break,
    // CR CR LF, when asked to (Wine does not).
    const auto plainLength = std::size_t(GetWindowTextLengthW(m_edit));
    send(m_edit, EM_FMTLINES, TRUE);
    std::wstring text = editText(m_edit);
    send(m_edit, EM_FMTLINES, FALSE);
    if (text.size() > plainLength) {
        loadSoftBreaks(text);
        return;
    }
    m_text = std::move(text);
    splitLines(m_text);
    // Nothing wraps when the control displays as many lines as the text
    // holds; otherwise the lines that may wrap are laid out.
    const auto displayed = std::size_t(send(m_edit, EM_GETLINECOUNT));
    if (displayed == m_lines.size())
        return;
    std::vector<std::size_t> mayWrap;
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        if (!m_wrap->surelyFits(lineText(line)))
            mayWrap.push_back(line);
    }
    layOutTogether(mayWrap);
    // Wine guesses where to wrap from the length of the rest of the line
    // as it was when it last laid the line out, so a line typed by hand can
    // wrap otherwise than the same text laid out at once. Where the rows
    // found do not add up to the lines the control displays, the lines that
    // wrap are read from the control itself, line by line.
    std::size_t rows = 0;
    for (std::size_t line = 0; line < m_lines.size(); ++line)
        rows += rowCount(line);
    if (rows != displayed)
        readWrapsFromControl(mayWrap);
}

void EditRows::readWrapsFromControl(const std::vector<std::size_t> &lines) const
{
    m_rowsKnown = false;
    for (const std::size_t index : lines) {
        Line &line = m_lines[index];
        const LRESULT first = send(m_edit, EM_LINEFROMCHAR, WPARAM(line.start));
        std::vector<LineWrap::Row> rows;
        for (LRESULT row = first;; ++row) {
            const LRESULT start = send(m_edit, EM_LINEINDEX, WPARAM(row));
            if (start < LRESULT(line.start) || std::size_t(start) > line.start + line.length ||
                (row > first && std::size_t(start) == line.start + line.length))
                break;
            const auto length = std::size_t(send(m_edit, EM_LINELENGTH, WPARAM(start)));
            rows.push_back({std::size_t(start) - line.start,
                            std::min(length, line.start + line.length - std::size_t(start))});
        }
        if (rows.size() > 1) {
            if (!line.wrapped) {
                m_wrappings.emplace_back();
                line.wrapped = std::uint32_t(m_wrappings.size());
            }
            m_wrappings[line.wrapped - 1] = {std::move(rows), true};
        } else {
            line.wrapped = 0;
        }
    }
}

void EditRows::splitLines(std::wstring_view text) const
{
    // Lines end at CR LF, as in the control; a CR before it makes the CR CR
    // LF that the control takes for a break of its own, not part of the row.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L"\r\n", start);
        Line line;
        line.start = start;
        if (end == std::wstring_view::npos) {
            line.length = text.size() - start;
        } else {
            const bool crCrLf = end > start && text[end - 1] == L'\r';
            line.length = end - start - (crCrLf ? 1 : 0);
            line.breakLength = crCrLf ? 3 : 2;
        }
        m_lines.push_back(line);
        if (end == std::wstring_view::npos)
            return;
        start = end + 2;
    }
}

void EditRows::loadSoftBreaks(std::wstring_view text) const
{
    // The rows are the pieces between the breaks; the lines, and the text
    // the control holds, are without the soft ones.
    m_text.reserve(text.size());
    std::vector<LineWrap::Row> rows;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L"\r\n", start);
        const bool soft = end != std::wstring_view::npos && end > start && text[end - 1] == L'\r';
        const std::size_t rowEnd = end == std::wstring_view::npos ? text.size() : end - soft;
        if (rows.empty())
            m_lines.push_back({m_text.size(), 0});
        Line &line = m_lines.back();
        rows.push_back({m_text.size() - line.start, rowEnd - start});
        m_text.append(text.substr(start, rowEnd - start));
        if (!soft) {
            line.length = m_text.size() - line.start;
            if (rows.size() > 1) {
                m_wrappings.push_back({std::move(rows), true});
                line.wrapped = std::uint32_t(m_wrappings.size());
            }
            rows.clear();
            if (end == std::wstring_view::npos)
                return;
            line.breakLength = 2;
            m_text += L"\r\n";
        }
        start = end + 2;
    }
}

void EditRows::layOutTogether(const std::vector<std::size_t> &lines) const
{
    // Many lines go into the hidden control at once, each ending in CR LF,
    // which costs one message for them all and two for each of their rows.
    constexpr std::size_t BatchCharacters = 8192;
    constexpr std::size_t BatchLines = 256;
    std::size_t next = 0;
    while (next < lines.size()) {
        std::wstring batch;
        std::vector<std::size_t> members; // the lines in the batch
        std::vector<std::size_t> offsets; // where each starts in it
        for (; next < lines.size() && members.size() < BatchLines; ++next) {
            const std::wstring_view text = lineText(lines[next]);
            if (text.size() > m_chunk) {
                relayOut(lines[next], 0); // laid out piece by piece when needed
                continue;
            }
            if (!members.empty() && batch.size() + text.size() > BatchCharacters)
                break;
            if (!members.empty())
                batch += L"\r\n";
            members.push_back(lines[next]);
            offsets.push_back(batch.size());
            batch += text;
        }
        if (members.empty())
            continue;
        std::vector<std::vector<LineWrap::Row>> rows(members.size());
        std::size_t member = 0;
        for (const LineWrap::Row row : m_wrap->rows(batch)) {
            while (member + 1 < members.size() && row.start >= offsets[member + 1])
                ++member;
            rows[member].push_back({row.start - offsets[member], row.length});
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (rows[i].size() > 1) {
                m_wrappings.push_back({std::move(rows[i]), true});
                m_lines[members[i]].wrapped = std::uint32_t(m_wrappings.size());
            }
        }
    }
}

std::wstring_view EditRows::lineText(std::size_t line) const
{
    const Line &stored = m_lines[line];
    if (stored.own)
        return m_owned[stored.own - 1];
    return std::wstring_view(m_text).substr(stored.start, stored.length);
}

void EditRows::relayOut(std::size_t line, std::size_t from) const
{
    Line &stored = m_lines[line];
    m_rowsKnown = false;
    if (m_wrap->surelyFits(lineText(line))) {
        stored.wrapped = 0;
        return;
    }
    if (!stored.wrapped) {
        m_wrappings.emplace_back();
        stored.wrapped = std::uint32_t(m_wrappings.size());
    }
    // Greedy wrapping is local: where a row ends depends only on where it
    // starts and on the text after it. So the rows before the one before
    // `from` stay, and the rest is laid out when it is needed.
    Wrapping &wrapping = m_wrappings[stored.wrapped - 1];
    wrapping.rows.resize(std::clamp<std::size_t>(from, 1, wrapping.rows.size()));
    wrapping.complete = false;
}

void EditRows::layOutMore(Wrapping &wrapping, std::wstring_view text) const
{
    // The last row's length is not known yet: it is laid out again, with
    // the text that follows it.
    for (;;) {
        const std::size_t from = wrapping.rows.back().start;
        const std::wstring_view piece = text.substr(from, m_chunk);
        std::vector<LineWrap::Row> rows = m_wrap->rows(piece);
        const bool toEnd = from + piece.size() == text.size();
        // The cut may have changed the last two rows of the piece: the one
        // before them is kept, its length still unknown.
        if (!toEnd && rows.size() < 3) {
            m_chunk *= 2;
            continue;
        }
        if (!toEnd)
            rows.resize(rows.size() - 2);
        wrapping.rows.pop_back();
        for (const LineWrap::Row row : rows)
            wrapping.rows.push_back({from + row.start, row.length});
        wrapping.complete = toEnd;
        return;
    }
}

bool EditRows::hasRow(std::size_t line, std::size_t row) const
{
    const Line &stored = m_lines[line];
    if (!stored.wrapped)
        return row == 0;
    Wrapping &wrapping = m_wrappings[stored.wrapped - 1];
    while (!wrapping.complete && wrapping.rows.size() <= row + 1)
        layOutMore(wrapping, lineText(line));
    return row < wrapping.rows.size();
}

std::size_t EditRows::rowCount(std::size_t line) const
{
    const Line &stored = m_lines[line];
    if (!stored.wrapped)
        return 1;
    Wrapping &wrapping = m_wrappings[stored.wrapped - 1];
    while (!wrapping.complete)
        layOutMore(wrapping, lineText(line));
    return wrapping.rows.size();
}

bool EditRows::seek(std::size_t i) const
{
    load();
    if (i < m_firstRow) {
        m_line = 0;
        m_firstRow = 0;
    }
    for (; m_line < m_lines.size(); ++m_line) {
        if (hasRow(m_line, i - m_firstRow))
            return true;
        m_firstRow += rowCount(m_line);
    }
    // Past the end: the place goes back to the last line.
    m_line = 0;
    m_firstRow = 0;
    return false;
}

std::pair<std::size_t, std::size_t> EditRows::span(std::size_t row) const
{
    const Line &stored = m_lines[m_line];
    const std::size_t length = lineText(m_line).size();
    if (!stored.wrapped)
        return {0, length};
    const LineWrap::Row span = m_wrappings[stored.wrapped - 1].rows[row];
    return {span.start, std::min(span.start + span.length, length)};
}

std::size_t EditRows::count() const
{
    load();
    if (!m_rowsKnown) {
        m_rows = 0;
        for (std::size_t line = 0; line < m_lines.size(); ++line)
            m_rows += rowCount(line);
        m_rowsKnown = true;
    }
    return lineText(m_lines.size() - 1).empty() ? m_rows - 1 : m_rows;
}

std::wstring EditRows::rowText(std::size_t i) const
{
    if (!seek(i))
        return {};
    const auto [start, end] = span(i - m_firstRow);
    return std::wstring(lineText(m_line).substr(start, end - start));
}

std::string EditRows::row(std::size_t i, std::size_t maxBytes) const
{
    if (!seek(i))
        return {};
    // At most two bytes a character: converting that many is enough.
    const auto [start, end] = span(i - m_firstRow);
    const std::wstring_view text = lineText(m_line).substr(start, std::min(end - start, maxBytes));
    return std::string(firstBytes(toShiftJis(text), maxBytes));
}

void EditRows::replaceRowText(std::size_t i, std::wstring text)
{
    if (!seek(i))
        return;
    // A row holds no line break; one would shift every row after it.
    std::erase_if(text,
                  [](wchar_t c) { return c == L'\r' || c == L'\n' || c == 0x2028 || c == 0x2029; });
    const std::size_t row = i - m_firstRow;
    const auto [start, end] = span(row);
    if (lineText(m_line).substr(start, end - start) == text)
        return;
    Line &stored = m_lines[m_line];
    if (!stored.own) {
        m_owned.emplace_back(lineText(m_line));
        stored.own = std::uint32_t(m_owned.size());
    }
    m_owned[stored.own - 1].replace(start, end - start, text);
    m_changed = true;
    relayOut(m_line, row);
}

void EditRows::replaceRow(std::size_t i, std::string_view text)
{
    replaceRowText(i, fromShiftJis(text));
}

void EditRows::commit()
{
    if (!m_changed)
        return;
    m_changed = false;
    std::wstring after;
    after.reserve(m_text.size());
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        const Line &stored = m_lines[line];
        after += lineText(line);
        after.append(m_text, stored.start + stored.length, stored.breakLength);
    }
    const std::wstring &before = m_text;
    // The changed range: what lies between the common start and end.
    const std::size_t shorter = std::min(after.size(), before.size());
    std::size_t prefix = 0;
    while (prefix < shorter && after[prefix] == before[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           after[after.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    const std::wstring newPart = after.substr(prefix, after.size() - prefix - suffix);

    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
    send(m_edit, EM_GETSEL, WPARAM(&selectionStart), LPARAM(&selectionEnd));
    const LRESULT firstVisibleLine = send(m_edit, EM_GETFIRSTVISIBLELINE);
    send(m_edit, WM_SETREDRAW, FALSE);
    send(m_edit, EM_SETSEL, WPARAM(prefix), LPARAM(before.size() - suffix));
    send(m_edit, EM_REPLACESEL, m_undo == Undo::OneStep ? TRUE : FALSE, LPARAM(newPart.c_str()));
    send(m_edit, EM_SETSEL, std::min<std::size_t>(selectionStart, after.size()),
         std::min<std::size_t>(selectionEnd, after.size()));
    const LRESULT scrolled = send(m_edit, EM_GETFIRSTVISIBLELINE);
    if (scrolled != firstVisibleLine)
        send(m_edit, EM_LINESCROLL, 0, LPARAM(firstVisibleLine - scrolled));
    send(m_edit, WM_SETREDRAW, TRUE);
    InvalidateRect(m_edit, nullptr, TRUE);

    forget();
}

void EditRows::forget() const
{
    // Read again when the access goes on.
    m_loaded = false;
    m_text.clear();
    m_lines.clear();
    m_owned.clear();
    m_wrappings.clear();
    m_wrap.reset();
    m_line = m_firstRow = 0;
    m_rowsKnown = false;
}

void EditRows::clear()
{
    if (m_undo == Undo::OneStep) {
        // The control's own replace of all its text, which its Ctrl+Z takes
        // back (SetWindowTextW empties the undo).
        send(m_edit, EM_SETSEL, 0, -1);
        send(m_edit, EM_REPLACESEL, TRUE, LPARAM(L""));
    } else {
        SetWindowTextW(m_edit, L"");
    }
    m_changed = false;
    forget();
}

} // namespace mitoka::windows
