// Conversions at the edge of the Windows window: the controls hold UTF-16,
// the calculation works on code page 932 (Shift-JIS) bytes whatever the
// system's own code page is.
#pragma once

#include <string>
#include <string_view>

namespace mitoka::windows {

inline constexpr unsigned ShiftJisCodePage = 932;

// Characters that code page 932 lacks become its default character "?".
std::string toShiftJis(std::wstring_view text);
// Bytes that are no code page 932 character become U+30FB or U+FFFD, as
// Windows decodes them.
std::wstring fromShiftJis(std::string_view bytes);
std::wstring fromUtf8(std::string_view bytes);

} // namespace mitoka::windows
