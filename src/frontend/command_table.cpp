#include "command_table.h"

namespace mitoka::frontend {

std::string withAccessKey(const ExtraCommand &command)
{
    static constexpr std::string_view Ellipsis = "…";
    std::string_view words = command.text;
    const bool ellipsis = words.ends_with(Ellipsis);
    if (ellipsis)
        words.remove_suffix(Ellipsis.size());
    std::string text(words);
    if (command.accessKey != 0)
        text.append("(&").append(1, command.accessKey).append(")");
    if (ellipsis)
        text.append(Ellipsis);
    return text;
}

std::string shortcutText(Shortcut shortcut)
{
    if (shortcut.key == 0)
        return {};
    std::string text = shortcut.shift ? "Ctrl+Shift+" : "Ctrl+";
    return text.append(1, shortcut.key);
}

std::string faceItemText(std::size_t face)
{
    return std::to_string(Denominations[face].face) + "円";
}

std::string faceItemName(std::size_t face)
{
    return "face" + std::to_string(Denominations[face].face);
}

} // namespace mitoka::frontend
