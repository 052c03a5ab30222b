// The items that mitoka.exe appends to its window's system menu and its
// keyboard shortcuts, under Wine: their texts with their access keys and
// the shortcut after a tab, the command each item's and each shortcut's id
// runs, ids that WM_SYSCOMMAND passes whole, and the check marks of the
// faces that pay.
// The list that 「数えていない行…」 opens: doubtful_rows_menu_test.cpp.
#include <code_page.h>
#include <extra_commands.h>

#include <tally_state.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using mitoka::windows::extraCommandOf;

// The buffer starts zeroed, so a position with no text gives an empty string. Texts longer than
// 255 characters would be cut.
std::wstring itemText(HMENU menu, int position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, UINT(position), text, 256, MF_BYPOSITION);
    return text;
}

class SystemMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        mitoka::tally::Faces = mitoka::DefaultFaces;
        m_window = CreateWindowExW(0, L"STATIC", L"test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_window);
        m_plainItems = GetMenuItemCount(GetSystemMenu(m_window, FALSE));
        mitoka::windows::addToSystemMenu(m_window);
        m_menu = GetSystemMenu(m_window, FALSE);
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        mitoka::tally::Faces = mitoka::DefaultFaces;
    }
    // The appended items, after the separator: the table's paste, then
    // item(0) to item(4): print, copy, 2000, faces, the rows not counted.
    int pasteItem() const { return m_plainItems + 1; }
    int item(int i) const { return m_plainItems + 2 + i; }
    HMENU faces() const { return GetSubMenu(m_menu, item(3)); }
    bool checked(HMENU menu, int position) const
    {
        return GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_CHECKED;
    }

    HWND m_window = nullptr;
    HMENU m_menu = nullptr;
    int m_plainItems = 0;
};

TEST_F(SystemMenu, ItemsAfterASeparatorWithTheirShortcuts)
{
    ASSERT_EQ(GetMenuItemCount(m_menu), m_plainItems + 7);
    EXPECT_TRUE(GetMenuState(m_menu, UINT(m_plainItems), MF_BYPOSITION) & MF_SEPARATOR);
    const auto utf16 = mitoka::windows::fromUtf8;
    EXPECT_EQ(itemText(m_menu, pasteItem()), utf16("表を貼り付け(&T)\tCtrl+Shift+V"));
    EXPECT_EQ(itemText(m_menu, item(0)), utf16("金種表を印刷(&P)…\tCtrl+P"));
    EXPECT_EQ(itemText(m_menu, item(1)), utf16("封筒ごとの内訳をコピー(&E)\tCtrl+Shift+C"));
    EXPECT_EQ(itemText(m_menu, item(2)), utf16("2000円札を使う(&2)"));
    EXPECT_EQ(itemText(m_menu, item(3)), utf16("使う金種(&F)"));
    EXPECT_EQ(itemText(m_menu, item(4)), utf16("数えていない行(&D)…"));
    EXPECT_FALSE(GetSubMenu(m_menu, item(4)));
    ASSERT_TRUE(faces());
    ASSERT_EQ(GetMenuItemCount(faces()), int(mitoka::DenominationCount));
    for (std::size_t face = 0; face < mitoka::DenominationCount; ++face)
        EXPECT_EQ(itemText(faces(), int(face)),
                  std::to_wstring(mitoka::Denominations[face].face) + L"円");
}

TEST_F(SystemMenu, EachItemRunsItsCommandByAnIdThatSysCommandKeepsWhole)
{
    struct Expected {
        HMENU menu;
        int position;
        std::string_view command;
        std::size_t face;
    };
    std::vector<Expected> expected = {
        {m_menu, pasteItem(), "pasteTable", 0},
        {m_menu, item(0), "printSheet", 0},
        {m_menu, item(1), "copyEnvelopes", 0},
        {m_menu, item(2), "use2000", mitoka::TwoThousandNote},
        {m_menu, item(4), "doubtfulRows", 0},
    };
    for (std::size_t face = 0; face < mitoka::DenominationCount; ++face)
        expected.push_back({faces(), int(face), "facesInUse", face});
    for (const Expected &entry : expected) {
        const UINT id = GetMenuItemID(entry.menu, entry.position);
        SCOPED_TRACE(id);
        EXPECT_LT(id, 0xF000u);
        EXPECT_EQ(id & 0xF, 0u);
        const auto command = extraCommandOf(id);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->command->name, entry.command);
        EXPECT_EQ(command->face, entry.face);
    }
    // The system's own items and the controls' ids are none of these.
    for (const UINT id : {UINT(SC_CLOSE), UINT(SC_MOVE), UINT(IDOK), UINT(IDCANCEL), 100u, 0u})
        EXPECT_FALSE(extraCommandOf(id));
}

TEST_F(SystemMenu, CheckMarksFollowTheFacesThatPay)
{
    const std::size_t note2000 = mitoka::TwoThousandNote;
    const std::size_t note10000 = *mitoka::denominationIndex(10000);
    const auto expectMarks = [&] {
        EXPECT_EQ(checked(m_menu, item(2)), mitoka::pays(mitoka::tally::Faces, note2000));
        for (std::size_t face = 0; face < mitoka::DenominationCount; ++face)
            EXPECT_EQ(checked(faces(), int(face)), mitoka::pays(mitoka::tally::Faces, face))
                << mitoka::Denominations[face].face;
    };
    expectMarks();
    EXPECT_FALSE(checked(m_menu, item(2)));

    mitoka::tally::Faces =
        mitoka::DefaultFaces ^ mitoka::faceBit(note2000) ^ mitoka::faceBit(note10000);
    mitoka::windows::showFaces(m_window);
    expectMarks();
    EXPECT_TRUE(checked(m_menu, item(2)));

    // The 1-yen coin always pays: checked, and greyed so it cannot be
    // unchecked.
    const UINT smallest = GetMenuState(faces(), UINT(mitoka::SmallestFace), MF_BYPOSITION);
    EXPECT_TRUE(smallest & MF_CHECKED);
    EXPECT_TRUE(smallest & MF_GRAYED);
    for (std::size_t face = 0; face < mitoka::SmallestFace; ++face)
        EXPECT_FALSE(GetMenuState(faces(), UINT(face), MF_BYPOSITION) & MF_GRAYED);
}

TEST(Shortcuts, CtrlPPrintsCtrlShiftCCopiesTheEnvelopesCtrlShiftVPastesATable)
{
    HACCEL table = mitoka::windows::createShortcuts();
    ASSERT_TRUE(table);
    ACCEL entries[8] = {};
    const int count = CopyAcceleratorTableW(table, entries, 8);
    DestroyAcceleratorTable(table);
    ASSERT_EQ(count, 3);
    for (const ACCEL &entry : std::vector<ACCEL>(entries, entries + count)) {
        const auto command = extraCommandOf(entry.cmd);
        ASSERT_TRUE(command);
        EXPECT_EQ(entry.fVirt & FVIRTKEY, FVIRTKEY);
        if (command->command->name == "printSheet") {
            EXPECT_EQ(entry.key, 'P');
            EXPECT_EQ(entry.fVirt & (FCONTROL | FSHIFT | FALT), FCONTROL);
        } else if (command->command->name == "pasteTable") {
            EXPECT_EQ(entry.key, 'V');
            EXPECT_EQ(entry.fVirt & (FCONTROL | FSHIFT | FALT), FCONTROL | FSHIFT);
        } else {
            EXPECT_EQ(command->command->name, "copyEnvelopes");
            EXPECT_EQ(entry.key, 'C');
            EXPECT_EQ(entry.fVirt & (FCONTROL | FSHIFT | FALT), FCONTROL | FSHIFT);
        }
    }
}

} // namespace
