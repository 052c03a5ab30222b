// The row access of mitoka.exe's memos against the edit control itself,
// under Wine: the rows found in one pass over the text are the lines the
// control displays, before and after the join pass rewrites rows of wrapped
// lines, and the rewrite is one undo step.
#include <code_page.h>
#include <edit_rows.h>
#include <memo_font.h>

#include <calculation.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <random>
#include <string>
#include <vector>

namespace {

using mitoka::windows::EditRows;
using mitoka::windows::editText;

// The rows as the control's own line messages give them, one message
// after another: the reference, whatever its cost.
class ControlRows final : public mitoka::RowList {
public:
    explicit ControlRows(HWND edit) : m_edit(edit) {}

    std::size_t count() const override
    {
        const auto lines = std::size_t(SendMessageW(m_edit, EM_GETLINECOUNT, 0, 0));
        const LRESULT lastStart = SendMessageW(m_edit, EM_LINEINDEX, lines - 1, 0);
        return SendMessageW(m_edit, EM_LINELENGTH, WPARAM(lastStart), 0) == 0 ? lines - 1 : lines;
    }
    std::wstring rowText(std::size_t i) const
    {
        const LRESULT start = SendMessageW(m_edit, EM_LINEINDEX, i, 0);
        const auto length = std::size_t(SendMessageW(m_edit, EM_LINELENGTH, WPARAM(start), 0));
        std::wstring text(std::max<std::size_t>(length, 1) + 1, L'\0');
        text[0] = wchar_t(length);
        text.resize(std::size_t(SendMessageW(m_edit, EM_GETLINE, i, LPARAM(text.data()))));
        return text;
    }
    std::string row(std::size_t i, std::size_t maxBytes) const override
    {
        if (i >= count())
            return {};
        std::wstring text = rowText(i);
        return mitoka::windows::toShiftJis(text).substr(0, maxBytes);
    }
    void replaceRow(std::size_t i, std::string_view text) override
    {
        if (i >= std::size_t(SendMessageW(m_edit, EM_GETLINECOUNT, 0, 0)))
            return;
        const LRESULT start = SendMessageW(m_edit, EM_LINEINDEX, i, 0);
        const LRESULT length = SendMessageW(m_edit, EM_LINELENGTH, WPARAM(start), 0);
        const std::wstring replacement = mitoka::windows::fromShiftJis(text);
        SendMessageW(m_edit, EM_SETSEL, WPARAM(start), LPARAM(start + length));
        SendMessageW(m_edit, EM_REPLACESEL, FALSE, LPARAM(replacement.c_str()));
    }

private:
    HWND m_edit;
};

// Two entry memos alike, in a window that is never shown.
class EntryMemos : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = CreateWindowExW(0, WC_STATICW, L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_window);
        m_font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             FIXED_PITCH | FF_MODERN, L"IPAGothic");
        for (HWND &memo : m_memos) {
            memo = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                       ES_WANTRETURN | ES_AUTOVSCROLL,
                                   168, 8, 185, 361, m_window, nullptr, nullptr, nullptr);
            ASSERT_TRUE(memo);
            SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
            mitoka::windows::setMemoFont(memo, m_font, mitoka::windows::MemoMargin);
        }
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        DeleteObject(m_font);
    }
    void setText(const std::wstring &text)
    {
        for (HWND memo : m_memos)
            SetWindowTextW(memo, text.c_str());
    }
    // Every row of the memo read both ways.
    void expectSameRows(HWND memo, const std::wstring &name)
    {
        const ControlRows reference(memo);
        const EditRows rows(memo);
        ASSERT_EQ(rows.count(), reference.count()) << testing::PrintToString(name);
        for (std::size_t i = 0; i < reference.count(); ++i)
            ASSERT_EQ(rows.rowText(i), reference.rowText(i)) << "row " << i;
        EXPECT_EQ(rows.rowText(reference.count() + 1), L"");
    }

    HWND m_window = nullptr;
    HFONT m_font = nullptr;
    HWND m_memos[2] = {};
};

// Rows of every kind in a seeded random order: amounts, sums, notes, long
// notes that wrap (with and without spaces, in ASCII and Japanese), tabs,
// characters outside the simple scripts, empty rows.
std::wstring mixedList(std::size_t rows, unsigned seed)
{
    const std::wstring kinds[] = {
        L"1200",
        L"300+200",
        L"1 + 2",
        L"700*3人",
        L"",
        L"田中さん",
        L"a note that is far too long to fit on one row of the memo 12+3 and then some",
        L"123456789012345678901234567890123456789012345+1",
        L"ｱﾙﾌｧﾍﾞｯﾄのメモ書きは長くなると次の行に続きますので気を付けてください",
        L"tab\there\tand\tthere 5+5",
        L"emoji \U0001F600 and é 40+2",
        L"                                                              spaces",
        L"35000*1 田中 一郎",
    };
    std::mt19937 random(seed);
    std::wstring text;
    for (std::size_t i = 0; i < rows; ++i) {
        text += kinds[random() % std::size(kinds)];
        if (i + 1 < rows || random() % 2)
            text += L"\r\n";
    }
    return text;
}

TEST_F(EntryMemos, ReadsTheRowsTheControlDisplays)
{
    const std::wstring cases[] = {
        L"",
        L"\r\n",
        L"1200\r\n\r\n",
        L"書き方例\r\npomuraka\r\n1200\r\n35 0\r\n\r\n",
        std::wstring(3000, L'x'),
        std::wstring(1000, L'漢') + L"\r\n1",
        L"lone\rcarriage\nreturns\r\r\nand a soft break",
        mixedList(300, 1),
        mixedList(300, 2),
    };
    for (const std::wstring &text : cases) {
        setText(text);
        expectSameRows(m_memos[0], text.substr(0, 40));
    }
}

// A line typed key by key is laid out by the control piece by piece, which
// in Wine can wrap it otherwise than the same text laid out at once.
TEST_F(EntryMemos, ReadsTheRowsOfLinesTypedKeyByKey)
{
    const std::wstring typed[] = {
        L"a note typed by hand that goes on and on 12+3 over several rows of the memo",
        L"ｱﾙﾌｧﾍﾞｯﾄのメモ書きは長くなると折り返して次の行に続きます 1200 and more words here",
        L"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30",
    };
    for (const std::wstring &text : typed) {
        setText(L"1200\r\n");
        SendMessageW(m_memos[0], EM_SETSEL, 6, 6);
        for (const wchar_t c : text)
            SendMessageW(m_memos[0], WM_CHAR, c, 0);
        expectSameRows(m_memos[0], text.substr(0, 40));
    }
}

// The join pass rewrites rows, some of them inside wrapped lines, which the
// control then wraps anew: the rows that follow are the ones it displays.
TEST_F(EntryMemos, JoinsAsTheControlDoesRowByRow)
{
    const std::wstring cases[] = {
        mixedList(400, 3),
        mixedList(400, 4),
        L"1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1 1+1",
        std::wstring(40, L'9') + L"+1" + std::wstring(200, L'8') + L"+2",
    };
    for (const std::wstring &text : cases) {
        setText(text);
        {
            EditRows rows(m_memos[0], EditRows::Undo::OneStep);
            mitoka::joinSums(rows);
            rows.commit();
        }
        ControlRows reference(m_memos[1]);
        mitoka::joinSums(reference);
        ASSERT_EQ(editText(m_memos[0]), editText(m_memos[1])) << testing::PrintToString(text);
        expectSameRows(m_memos[0], text.substr(0, 40));
    }
}

TEST_F(EntryMemos, CalculatesAsTheControlDoesRowByRow)
{
    setText(mixedList(500, 5));
    mitoka::Tally tally;
    {
        EditRows rows(m_memos[0], EditRows::Undo::OneStep);
        tally = mitoka::calculate(rows);
        rows.commit();
    }
    ControlRows reference(m_memos[1]);
    EXPECT_EQ(tally, mitoka::calculate(reference));
    EXPECT_EQ(editText(m_memos[0]), editText(m_memos[1]));
}

TEST_F(EntryMemos, OneUndoGivesBackEveryJoinedRow)
{
    const std::wstring text = L"300+200\r\nnote\r\n" + mixedList(200, 6);
    setText(text);
    SendMessageW(m_memos[0], EM_SETSEL, 5, 5);
    {
        EditRows rows(m_memos[0], EditRows::Undo::OneStep);
        ASSERT_GT(mitoka::joinSums(rows), 1u);
        rows.commit();
    }
    EXPECT_NE(editText(m_memos[0]), text);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(m_memos[0], EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 5u);
    SendMessageW(m_memos[0], EM_UNDO, 0, 0);
    EXPECT_EQ(editText(m_memos[0]), text);
}

TEST_F(EntryMemos, ReplacesTheEmptyLastLineAndClears)
{
    setText(L"\r\n0000\r\n");
    {
        EditRows rows(m_memos[0]);
        EXPECT_EQ(rows.count(), 2u);
        rows.replaceRow(2, "1200");
        rows.replaceRow(3, "lost");
        rows.commit();
    }
    EXPECT_EQ(editText(m_memos[0]), L"\r\n0000\r\n1200");
    {
        EditRows rows(m_memos[0]);
        rows.replaceRow(2, "");
        rows.commit();
    }
    EXPECT_EQ(editText(m_memos[0]), L"\r\n0000\r\n");
    {
        // Without commit() nothing reaches the control.
        EditRows rows(m_memos[0]);
        rows.replaceRow(1, "dropped");
    }
    EXPECT_EQ(editText(m_memos[0]), L"\r\n0000\r\n");
    EditRows(m_memos[0]).clear();
    EXPECT_EQ(EditRows(m_memos[0]).count(), 0u);
}

} // namespace

namespace {

// The result column: right-aligned, never wrapping. Its font narrows until
// the widest value fits, and is none narrower than needed.
TEST(ResultColumn, NarrowsItsFontUntilEveryValueFits)
{
    HWND column = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                                  WS_POPUP | ES_MULTILINE | ES_RIGHT | ES_READONLY |
                                      ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                                  72, 80, 89, 233, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(column);
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             FIXED_PITCH | FF_MODERN, L"IPAGothic");
    mitoka::windows::setMemoFont(column, font, mitoka::windows::MemoMargin);
    RECT box{};
    SendMessageW(column, EM_GETRECT, 0, LPARAM(&box));
    const auto widest = [&](HFONT measured, const std::wstring &text) {
        HDC dc = GetDC(column);
        const HGDIOBJ previous = SelectObject(dc, measured);
        LONG width = 0;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(L"\r\n", start), text.size());
            SIZE size{};
            GetTextExtentPoint32W(dc, text.data() + start, int(end - start), &size);
            width = std::max(width, size.cx);
            start = end + 2;
        }
        SelectObject(dc, previous);
        ReleaseDC(column, dc);
        return width;
    };

    SetWindowTextW(column, L"\r\n0000\r\n000\r\n");
    EXPECT_EQ(mitoka::windows::narrowedToFit(column, font, L"1200"), nullptr);

    for (const std::wstring text :
         {L"\r\n-2147480000\r\n-3000\r\n-2147483648", L"\r\n-6442450940000\r\n0"}) {
        SetWindowTextW(column, text.c_str());
        ASSERT_GT(widest(font, text), box.right - box.left);
        HFONT narrowed = mitoka::windows::narrowedToFit(column, font, L"");
        ASSERT_TRUE(narrowed);
        EXPECT_LE(widest(narrowed, text), box.right - box.left);
        // A font one unit wider would not fit: it narrows no more than needed.
        LOGFONTW wider{};
        GetObjectW(narrowed, sizeof wider, &wider);
        ++wider.lfWidth;
        HFONT tooWide = CreateFontIndirectW(&wider);
        EXPECT_GT(widest(tooWide, text), box.right - box.left);
        DeleteObject(tooWide);
        // The rows still to come count too.
        const std::wstring coming = L"-21474836480000";
        HFONT forComing = mitoka::windows::narrowedToFit(column, font, coming);
        ASSERT_TRUE(forComing);
        EXPECT_LE(widest(forComing, coming), box.right - box.left);
        EXPECT_LE(widest(forComing, text), box.right - box.left);
        DeleteObject(forComing);
        DeleteObject(narrowed);
    }
    DestroyWindow(column);
    DeleteObject(font);
}

} // namespace
