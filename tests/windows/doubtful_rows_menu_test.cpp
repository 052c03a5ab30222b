// The popup of 「数えていない行…」 in mitoka.exe, under Wine: its items for a
// list of doubtful rows (the heading, one line per row with "&" kept as
// written, the count of rows left out after a full list), and a choice there putting the
// caret at the start of that row of the entry memo, wrapped lines counted
// as rows, and on the last row when the memo has fewer rows now.
#include <code_page.h>
#include <doubtful_rows_menu.h>

#include <doubtful_list.h>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using mitoka::Doubt;
using mitoka::DoubtfulRow;
using mitoka::DoubtfulRows;
using mitoka::windows::fromUtf8;
using mitoka::windows::toShiftJis;

std::wstring itemText(HMENU menu, int position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, UINT(position), text, 256, MF_BYPOSITION);
    return text;
}

bool grayed(HMENU menu, int position)
{
    return GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_GRAYED;
}

DoubtfulRow row(std::size_t index, const std::wstring &text, Doubt doubt)
{
    return {index, toShiftJis(text), doubt};
}

// Three rows listed of five doubtful ones.
DoubtfulRows cutList()
{
    return {{row(2, L"1,200", Doubt::NotAnAmount), row(8, L"700円が3人", Doubt::NotAnAmount),
             row(11, L"A&B\t1000+2000+3000", Doubt::DroppedTerm)},
            5};
}

struct Menu {
    explicit Menu(const DoubtfulRows &rows) : handle(mitoka::windows::createDoubtfulRowsMenu(rows))
    {
    }
    ~Menu() { DestroyMenu(handle); }
    Menu(const Menu &) = delete;
    Menu &operator=(const Menu &) = delete;
    HMENU handle;
};

TEST(DoubtfulRowsMenu, HeadingRowsAndTheCountLeftOut)
{
    const DoubtfulRows rows = cutList();
    const Menu menu(rows);
    ASSERT_TRUE(menu.handle);
    // The texts as the menu holds them: "&&" is how a menu shows an "&".
    const std::vector<std::wstring> expected = {
        fromUtf8("数えていない行が 5 行あります。"),
        fromUtf8("3行目: 1,200 — 金額として読めません"),
        fromUtf8("9行目: 700円が3人 — 金額として読めません"),
        fromUtf8("12行目: A&&B 1000+2000+3000 — 足し算は2つの項までです (3つ目からは足されません)"),
        fromUtf8("ほかに 2 行あります。"),
    };
    ASSERT_EQ(GetMenuItemCount(menu.handle), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(itemText(menu.handle, int(i)), expected[i]);
        // Only the rows can be chosen, each for its own row of the memo.
        const bool isRow = i >= 1 && i <= rows.first.size();
        EXPECT_EQ(grayed(menu.handle, int(i)), !isRow);
        const UINT id = GetMenuItemID(menu.handle, int(i));
        const auto chosen = mitoka::windows::doubtfulRowOf(rows, id);
        if (isRow) {
            ASSERT_TRUE(chosen);
            EXPECT_EQ(*chosen, rows.first[i - 1].index);
        } else {
            EXPECT_FALSE(chosen);
        }
    }
    // 0: the popup closed without a choice.
    EXPECT_FALSE(mitoka::windows::doubtfulRowOf(rows, 0));
}

TEST(DoubtfulRowsMenu, NoCountLeftOutWhenEveryRowIsListed)
{
    DoubtfulRows rows = cutList();
    rows.count = rows.first.size();
    const Menu menu(rows);
    ASSERT_EQ(GetMenuItemCount(menu.handle), 1 + int(rows.first.size()));
    EXPECT_EQ(itemText(menu.handle, 0), fromUtf8("数えていない行が 3 行あります。"));
    EXPECT_EQ(itemText(menu.handle, 3).substr(0, 5), fromUtf8("12行目:"));
}

TEST(DoubtfulRowsMenu, AWindowsFullListThenTheCountLeftOut)
{
    DoubtfulRows rows;
    for (std::size_t i = 0; i < mitoka::frontend::ListedDoubtfulRows; ++i)
        rows.first.push_back({2 * i, "1,200", Doubt::NotAnAmount});
    rows.count = rows.first.size() + 234;
    const Menu menu(rows);
    const int last = 1 + int(rows.first.size());
    ASSERT_EQ(GetMenuItemCount(menu.handle), last + 1);
    EXPECT_EQ(itemText(menu.handle, 0), fromUtf8("数えていない行が 1234 行あります。"));
    EXPECT_EQ(itemText(menu.handle, last - 1), fromUtf8("1999行目: 1,200 — 金額として読めません"));
    EXPECT_EQ(itemText(menu.handle, last), fromUtf8("ほかに 234 行あります。"));
    EXPECT_EQ(mitoka::windows::doubtfulRowOf(rows, GetMenuItemID(menu.handle, last - 1)),
              std::optional<std::size_t>(1998));
}

// An entry memo, narrow enough for long lines to wrap, in a window that is never shown.
class ChosenRow : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = CreateWindowExW(0, WC_STATICW, L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_window);
        m_memo = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                     ES_AUTOVSCROLL | ES_WANTRETURN,
                                 10, 10, 200, 120, m_window, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_memo);
    }
    void TearDown() override { DestroyWindow(m_window); }

    void setText(const std::wstring &text)
    {
        SetWindowTextW(m_memo, text.c_str());
        SendMessageW(m_memo, EM_SETSEL, 0, 0);
        SendMessageW(m_memo, EM_SCROLLCARET, 0, 0);
    }
    std::pair<DWORD, DWORD> selection() const
    {
        DWORD start = 0, end = 0;
        SendMessageW(m_memo, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return {start, end};
    }
    // Chooses the popup's first row, as the window does with the id that
    // TrackPopupMenuEx returns.
    bool choose(const DoubtfulRows &rows)
    {
        const Menu menu(rows);
        return mitoka::windows::showChosenRow(m_memo, rows, GetMenuItemID(menu.handle, 1));
    }

    HWND m_window = nullptr;
    HWND m_memo = nullptr;
};

TEST_F(ChosenRow, PutsTheCaretAtTheStartOfTheDisplayedRowAndScrollsToIt)
{
    std::wstring text;
    for (int i = 0; i < 12; ++i)
        text += L"田中 " + std::to_wstring(i) + L"\r\n";
    // One line that the memo shows as several rows.
    for (int i = 0; i < 30; ++i)
        text += L"word" + std::to_wstring(i) + L" ";
    text += L"\r\n";
    for (int i = 0; i < 12; ++i)
        text += L"row " + std::to_wstring(i) + L"\r\n";
    const std::wstring target = fromUtf8("700円が3人");
    const auto at = DWORD(text.size());
    text += target + L"\r\n田中 1\r\n";
    setText(text);

    const auto row = std::size_t(SendMessageW(m_memo, EM_LINEFROMCHAR, at, 0));
    ASSERT_GT(row, 12u + 1u + 12u) << "the long line must wrap for the row to count its rows";
    DoubtfulRows rows{{{row, toShiftJis(target), Doubt::NotAnAmount}}, 1};
    ASSERT_TRUE(choose(rows));

    EXPECT_EQ(selection(), std::make_pair(at, at));
    EXPECT_EQ(GetFocus(), m_memo);
    const auto first = std::size_t(SendMessageW(m_memo, EM_GETFIRSTVISIBLELINE, 0, 0));
    RECT area;
    SendMessageW(m_memo, EM_GETRECT, 0, LPARAM(&area));
    const auto caret = DWORD(SendMessageW(m_memo, EM_POSFROMCHAR, at, 0));
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, row);
    EXPECT_GE(short(HIWORD(caret)), area.top);
    EXPECT_LT(short(HIWORD(caret)), area.bottom);
}

TEST_F(ChosenRow, OnTheLastRowWhenTheMemoHasFewerRowsNow)
{
    struct Case {
        const wchar_t *text;
        std::size_t row;
        DWORD caret;
    };
    const Case cases[] = {
        {L"a\r\nbb\r\nccc", 1, 3},
        {L"a\r\nbb\r\nccc", 7, 7},
        // The empty line after the last line break is no row.
        {L"a\r\nbb\r\nccc\r\n", 7, 7},
        {L"a\r\nbb\r\n\r\n", 7, 7},
        {L"", 3, 0},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << entry.row << " of \"" << toShiftJis(entry.text) << "\"");
        setText(entry.text);
        SendMessageW(m_memo, EM_SETSEL, 1, 2);
        ASSERT_TRUE(choose({{{entry.row, "1,200", Doubt::NotAnAmount}}, 1}));
        EXPECT_EQ(selection(), std::make_pair(entry.caret, entry.caret));
    }
}

TEST_F(ChosenRow, NoChoiceLeavesTheMemoAlone)
{
    setText(L"a\r\nbb\r\nccc");
    SendMessageW(m_memo, EM_SETSEL, 1, 2);
    const DoubtfulRows rows = cutList();
    const Menu menu(rows);
    // Nothing chosen, the heading, the count left out, an id of no item.
    for (const UINT id : {0u, GetMenuItemID(menu.handle, 0), GetMenuItemID(menu.handle, 4), 4u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(mitoka::windows::showChosenRow(m_memo, rows, id));
        EXPECT_EQ(selection(), std::make_pair(DWORD(1), DWORD(2)));
    }
}

} // namespace
