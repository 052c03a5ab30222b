// The commands a window offers beside its buttons, as one table that both
// windows build their menus and keyboard shortcuts from: the Qt window its
// memos' context menus, mitoka.exe its system menu and accelerators. A new
// command is one row here, one pure function in ExtraCommandHandlers, and
// that function in each window.
#pragma once

#include "doubtful_list.h"
#include "table_paste.h"

#include <calculation.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace mitoka::frontend {

// The items' texts, UTF-8 (「数えていない行…」 is doubtful_list.h's,
// 「表を貼り付け」 table_paste.h's).
inline constexpr std::string_view PrintSheetText = "金種表を印刷…";
inline constexpr std::string_view CopyEnvelopesText = "封筒ごとの内訳をコピー";
inline constexpr std::string_view Use2000NoteText = "2000円札を使う";
inline constexpr std::string_view FacesInUseText = "使う金種";

// What each window does for the commands of the table; both windows derive
// from this.
class ExtraCommandHandlers {
public:
    virtual void pasteTable() = 0;
    virtual void printSheet() = 0;
    virtual void copyEnvelopes() = 0;
    virtual void listDoubtfulRows() = 0;

protected:
    ~ExtraCommandHandlers() = default;
};

// A keyboard shortcut: Ctrl, Shift if `shift`, and an upper-case letter;
// no shortcut where `key` is 0.
struct Shortcut {
    char key = 0;
    bool shift = false;
};

struct ExtraCommand {
    enum class Kind {
        Command,    // runs `run`
        FaceOption, // a check mark: pays with the face `face`, or not
        FaceMenu,   // a submenu of every face, each a check mark
    };
    Kind kind;
    // The name the Qt window gives the item (tests find items by it).
    std::string_view name;
    // The item's text, UTF-8, and the letter that chooses it from the
    // keyboard where a menu underlines one.
    std::string_view text;
    char accessKey;
    Shortcut shortcut = {};
    void (ExtraCommandHandlers::*run)() = nullptr;
    std::size_t face = 0;
};

// In menu order. The access keys are none of the system menu's own
// (R, M, S, N, X, C in a Japanese Windows).
inline constexpr ExtraCommand ExtraCommands[] = {
    {ExtraCommand::Kind::Command,
     "pasteTable",
     PasteTableText,
     'T',
     {'V', true},
     &ExtraCommandHandlers::pasteTable},
    {ExtraCommand::Kind::Command,
     "printSheet",
     PrintSheetText,
     'P',
     {'P'},
     &ExtraCommandHandlers::printSheet},
    {ExtraCommand::Kind::Command,
     "copyEnvelopes",
     CopyEnvelopesText,
     'E',
     {'C', true},
     &ExtraCommandHandlers::copyEnvelopes},
    {ExtraCommand::Kind::FaceOption, "use2000", Use2000NoteText, '2', {}, nullptr, TwoThousandNote},
    {ExtraCommand::Kind::FaceMenu, "facesInUse", FacesInUseText, 'F'},
    {ExtraCommand::Kind::Command,
     "doubtfulRows",
     DoubtfulRowsCommandText,
     'D',
     {},
     &ExtraCommandHandlers::listDoubtfulRows},
};

// "金種表を印刷(&P)…": the text with its access key, in the Japanese way
// after the words and before a closing "…".
std::string withAccessKey(const ExtraCommand &command);

// "Ctrl+Shift+C"; empty for no shortcut.
std::string shortcutText(Shortcut shortcut);

// The face items of the FaceMenu submenu: "10000円", and the name the Qt
// window gives the item, "face10000".
std::string faceItemText(std::size_t face);
std::string faceItemName(std::size_t face);

} // namespace mitoka::frontend
