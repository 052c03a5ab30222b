// Conversions at the edge of the Windows window: the controls hold UTF-16,
// the calculation works on code page 932 (Shift-JIS) bytes whatever the
// system's own code page is. The conversion is the engine's code page 932
// table, the one every other program of the project uses, not the system's
// converter: that one substitutes look-alikes for characters without a code
// ("²" becomes "2", the invisible soft hyphen "-"), which would make digits
// and signs where the other programs count nothing.
#pragma once

#include <string>
#include <string_view>

namespace mitoka::windows {

// Characters that code page 932 lacks become its default character "?".
std::string toShiftJis(std::wstring_view text);
// Bytes that are no code page 932 character (the engine writes none) become
// U+FFFD.
std::wstring fromShiftJis(std::string_view bytes);
std::wstring fromUtf8(std::string_view bytes);
// What the controls hold, as the shared layer takes text: UTF-8.
std::string toUtf8(std::wstring_view text);

} // namespace mitoka::windows
