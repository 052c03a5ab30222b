// The table of the commands beside the buttons, that both windows build
// their menus and shortcuts from.
#include "command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using mitoka::frontend::ExtraCommand;
using mitoka::frontend::ExtraCommands;

const ExtraCommand &named(std::string_view name)
{
    for (const ExtraCommand &command : ExtraCommands) {
        if (command.name == name)
            return command;
    }
    throw std::runtime_error("no command " + std::string(name));
}

TEST(CommandTable, MenuTextsWithTheirAccessKeysAndShortcuts)
{
    struct Expected {
        std::string_view name;
        std::string text;
        std::string shortcut;
    };
    const Expected table[] = {
        {"pasteTable", "表を貼り付け(&T)", "Ctrl+Shift+V"},
        {"printSheet", "金種表を印刷(&P)…", "Ctrl+P"},
        {"copyEnvelopes", "封筒ごとの内訳をコピー(&E)", "Ctrl+Shift+C"},
        {"use2000", "2000円札を使う(&2)", ""},
        {"facesInUse", "使う金種(&F)", ""},
        {"doubtfulRows", "数えていない行(&D)…", ""},
    };
    ASSERT_EQ(std::size(ExtraCommands), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(ExtraCommands[i].name, table[i].name); // in menu order
        EXPECT_EQ(mitoka::frontend::withAccessKey(ExtraCommands[i]), table[i].text);
        EXPECT_EQ(mitoka::frontend::shortcutText(ExtraCommands[i].shortcut), table[i].shortcut);
    }
    // Without an access key the text stays as it is.
    ExtraCommand plain = named("printSheet");
    plain.accessKey = 0;
    EXPECT_EQ(mitoka::frontend::withAccessKey(plain), "金種表を印刷…");
}

// A row added later must not take a letter, a shortcut or a name that
// another item has, nor one of the system menu's own access keys.
TEST(CommandTable, AccessKeysShortcutsAndNamesAreEachTheirOwn)
{
    std::set<char> keys = {'R', 'M', 'S', 'N', 'X', 'C'};
    // Ctrl+V is the memo's plain paste.
    std::set<std::string> shortcuts = {"Ctrl+V"};
    std::set<std::string_view> names;
    for (const ExtraCommand &command : ExtraCommands) {
        SCOPED_TRACE(command.name);
        EXPECT_TRUE(keys.insert(command.accessKey).second) << command.accessKey;
        EXPECT_TRUE(names.insert(command.name).second);
        if (command.shortcut.key != 0) {
            EXPECT_TRUE(shortcuts.insert(mitoka::frontend::shortcutText(command.shortcut)).second);
            EXPECT_GE(command.shortcut.key, 'A');
            EXPECT_LE(command.shortcut.key, 'Z');
        }
        EXPECT_EQ(command.run != nullptr, command.kind == ExtraCommand::Kind::Command);
        if (command.kind == ExtraCommand::Kind::FaceOption) {
            EXPECT_LT(command.face, mitoka::DenominationCount);
        }
    }
}

class Recorder : public mitoka::frontend::ExtraCommandHandlers {
public:
    std::vector<std::string> calls;
    void pasteTable() override { calls.push_back("pasteTable"); }
    void printSheet() override { calls.push_back("printSheet"); }
    void copyEnvelopes() override { calls.push_back("copyEnvelopes"); }
    void listDoubtfulRows() override { calls.push_back("doubtfulRows"); }
};

TEST(CommandTable, EachCommandRunsItsOwnHandler)
{
    for (const ExtraCommand &command : ExtraCommands) {
        if (command.kind != ExtraCommand::Kind::Command)
            continue;
        Recorder recorder;
        (recorder.*command.run)();
        EXPECT_EQ(recorder.calls, std::vector<std::string>{std::string(command.name)});
    }
    EXPECT_EQ(named("use2000").face, mitoka::TwoThousandNote);
}

TEST(CommandTable, FaceItemsSayYen)
{
    EXPECT_EQ(mitoka::frontend::faceItemText(0), "10000円");
    EXPECT_EQ(mitoka::frontend::faceItemText(mitoka::TwoThousandNote), "2000円");
    EXPECT_EQ(mitoka::frontend::faceItemText(mitoka::SmallestFace), "1円");
    EXPECT_EQ(mitoka::frontend::faceItemName(0), "face10000");
    EXPECT_EQ(mitoka::frontend::faceItemName(mitoka::SmallestFace), "face1");
}

} // namespace
