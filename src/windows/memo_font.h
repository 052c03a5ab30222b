// The font of a memo: set with the margins of the Qt window's memos, and,
// for a column whose rows must each stay one displayed row, narrowed until
// its widest row fits, as the Qt window narrows its font.
#pragma once

#include <windows.h>

#include <string_view>

namespace mitoka::windows {

// Space between a memo's border and its text on either side, in pixels at
// 96 pixels per inch: the Qt window's document margin.
inline constexpr int MemoMargin = 4;

// Sets the font, then the margins (a new font resets them).
void setMemoFont(HWND memo, HFONT font, int margin);

// A new font, `font` narrowed so that every row of the memo's text and of
// `alsoFit` fits the memo's width; nullptr when `font` fits as it is. The
// caller owns the font.
HFONT narrowedToFit(HWND memo, HFONT font, std::wstring_view alsoFit);

} // namespace mitoka::windows
