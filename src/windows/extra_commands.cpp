#include "extra_commands.h"

#include "code_page.h"

#include <tally_state.h>

#include <iterator>
#include <string>

namespace mitoka::windows {
namespace {

using frontend::ExtraCommand;
using frontend::ExtraCommands;

// Ids below 0xF000, where the system's own items are, with the low four
// bits clear, which WM_SYSCOMMAND keeps for the system: one for each row of
// the table, and one for each item of the faces' submenu.
constexpr UINT FirstCommandId = 0x1000;
constexpr UINT FirstFaceId = 0x1100;
constexpr UINT IdStep = 0x10;
static_assert(std::size(ExtraCommands) * IdStep <= FirstFaceId - FirstCommandId);
static_assert(FirstFaceId + mitoka::DenominationCount * IdStep <= 0xF000);

constexpr UINT commandId(std::size_t row)
{
    return FirstCommandId + UINT(row) * IdStep;
}

constexpr UINT faceId(std::size_t face)
{
    // Face 2 gets 0x1100 + 2 * 0x10 = 0x1120; the step keeps the low four bits clear.
    return FirstFaceId + UINT(face) * IdStep;
}

std::wstring menuText(const ExtraCommand &command)
{
    std::string text = frontend::withAccessKey(command);
    if (const std::string keys = frontend::shortcutText(command.shortcut); !keys.empty())
        text.append("\t").append(keys);
    return fromUtf8(text);
}

void check(HMENU menu, UINT id, bool checked)
{
    // MF_BYCOMMAND also searches submenus, so the faces' items are found from the system menu's
    // handle.
    CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

HMENU facesMenu()
{
    HMENU faces = CreatePopupMenu();
    for (std::size_t face = 0; face < mitoka::DenominationCount; ++face) {
        // The smallest face always pays: every amount must stay payable.
        const UINT grayed = face == mitoka::SmallestFace ? MF_GRAYED : 0;
        AppendMenuW(faces, MF_STRING | grayed, faceId(face),
                    fromUtf8(frontend::faceItemText(face)).c_str());
    }
    return faces;
}

} // namespace

std::optional<MenuCommand> extraCommandOf(UINT id)
{
    for (std::size_t row = 0; row < std::size(ExtraCommands); ++row) {
        const ExtraCommand &command = ExtraCommands[row];
        if (command.kind != ExtraCommand::Kind::FaceMenu && id == commandId(row))
            return MenuCommand{&command, command.face};
        if (command.kind != ExtraCommand::Kind::FaceMenu)
            continue;
        for (std::size_t face = 0; face < mitoka::DenominationCount; ++face) {
            if (id == faceId(face))
                return MenuCommand{&command, face};
        }
    }
    return std::nullopt;
}

HACCEL createShortcuts()
{
    ACCEL shortcuts[std::size(ExtraCommands)] = {};
    int count = 0;
    for (std::size_t row = 0; row < std::size(ExtraCommands); ++row) {
        const frontend::Shortcut keys = ExtraCommands[row].shortcut;
        if (keys.key == 0)
            continue;
        const BYTE modifiers = FVIRTKEY | FCONTROL | (keys.shift ? FSHIFT : 0);
        shortcuts[count++] = {modifiers, WORD(keys.key), WORD(commandId(row))};
    }
    return CreateAcceleratorTableW(shortcuts, count);
}

void addToSystemMenu(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t row = 0; row < std::size(ExtraCommands); ++row) {
        const ExtraCommand &command = ExtraCommands[row];
        if (command.kind == ExtraCommand::Kind::FaceMenu)
            AppendMenuW(menu, MF_POPUP, UINT_PTR(facesMenu()), menuText(command).c_str());
        else
            AppendMenuW(menu, MF_STRING, commandId(row), menuText(command).c_str());
    }
    showFaces(window);
}

void showFaces(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    for (std::size_t row = 0; row < std::size(ExtraCommands); ++row) {
        if (ExtraCommands[row].kind == ExtraCommand::Kind::FaceOption)
            check(menu, commandId(row), mitoka::pays(tally::Faces, ExtraCommands[row].face));
    }
    for (std::size_t face = 0; face < mitoka::DenominationCount; ++face)
        check(menu, faceId(face), mitoka::pays(tally::Faces, face));
}

} // namespace mitoka::windows
