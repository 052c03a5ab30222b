#include "extra_commands.h"

#include "code_page.h"

#include <doubtful_list.h>
#include <tally_state.h>
#include <window_reports.h>

#include <iterator>
#include <string>

namespace mitoka::windows {
namespace {

namespace frontend = mitoka::frontend;

// Ids below 0xF000, where the system's own items are, with the low four
// bits clear, which WM_SYSCOMMAND keeps for the system.
constexpr UINT PrintSheetId = 0x1000;
constexpr UINT CopyEnvelopesId = 0x1010;
constexpr UINT Use2000NoteId = 0x1020;
constexpr UINT DoubtfulRowsId = 0x1030;
constexpr UINT FirstFaceId = 0x1100;
constexpr UINT IdStep = 0x10;

constexpr UINT faceId(std::size_t face)
{
    return FirstFaceId + UINT(face) * IdStep;
}

std::size_t face2000()
{
    return mitoka::TwoThousandNote;
}

std::wstring menuText(std::string_view text, std::string_view shortcut = {})
{
    std::string utf8(text);
    if (!shortcut.empty())
        utf8.append("\t").append(shortcut);
    return fromUtf8(utf8);
}

void check(HMENU menu, UINT id, bool checked)
{
    CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

std::optional<ExtraCommand> extraCommandOf(UINT id)
{
    if (id == PrintSheetId)
        return ExtraCommand{ExtraCommand::Kind::PrintSheet};
    if (id == CopyEnvelopesId)
        return ExtraCommand{ExtraCommand::Kind::CopyEnvelopes};
    if (id == Use2000NoteId)
        return ExtraCommand{ExtraCommand::Kind::ToggleFace, face2000()};
    if (id == DoubtfulRowsId)
        return ExtraCommand{ExtraCommand::Kind::ListDoubtfulRows};
    for (std::size_t face = 0; face < mitoka::DenominationCount; ++face) {
        if (id == faceId(face))
            return ExtraCommand{ExtraCommand::Kind::ToggleFace, face};
    }
    return std::nullopt;
}

HACCEL createShortcuts()
{
    ACCEL shortcuts[] = {
        {FVIRTKEY | FCONTROL, 'P', WORD(PrintSheetId)},
        {FVIRTKEY | FCONTROL | FSHIFT, 'C', WORD(CopyEnvelopesId)},
    };
    return CreateAcceleratorTableW(shortcuts, int(std::size(shortcuts)));
}

void addToSystemMenu(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    HMENU faces = CreatePopupMenu();
    for (std::size_t face = 0; face < mitoka::DenominationCount; ++face) {
        const std::wstring text = std::to_wstring(mitoka::Denominations[face].face) + L"円";
        // The smallest face always pays: every amount must stay payable.
        const UINT grayed = face == mitoka::SmallestFace ? MF_GRAYED : 0;
        AppendMenuW(faces, MF_STRING | grayed, faceId(face), text.c_str());
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, PrintSheetId,
                menuText(frontend::PrintSheetText, "Ctrl+P").c_str());
    AppendMenuW(menu, MF_STRING, CopyEnvelopesId,
                menuText(frontend::CopyEnvelopesText, "Ctrl+Shift+C").c_str());
    AppendMenuW(menu, MF_STRING, Use2000NoteId, menuText(frontend::Use2000NoteText).c_str());
    AppendMenuW(menu, MF_POPUP, UINT_PTR(faces), menuText(frontend::FacesInUseText).c_str());
    AppendMenuW(menu, MF_STRING, DoubtfulRowsId,
                menuText(frontend::DoubtfulRowsCommandText).c_str());
    showFaces(window);
}

void showFaces(HWND window)
{
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return;
    check(menu, Use2000NoteId, mitoka::pays(calculation::Faces, face2000()));
    for (std::size_t face = 0; face < mitoka::DenominationCount; ++face)
        check(menu, faceId(face), mitoka::pays(calculation::Faces, face));
}

} // namespace mitoka::windows
