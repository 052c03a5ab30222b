// Texts shortened for a report or a list: cut at a character, never inside
// one, with "…" where something was left off.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mitoka::reports {

// The start of valid UTF-8 text: at most `count` characters, and "…" when
// something was left off.
inline std::string firstCharacters(std::string_view utf8, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
        if (!continuation && characters++ == count)
            return std::string(utf8.substr(0, i)) + "…";
    }
    return std::string(utf8);
}

} // namespace mitoka::reports
