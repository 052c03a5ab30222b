// Which hint a control of the layout shows: the hint owner is the control
// if it shows hints, otherwise its nearest enclosing control that does (a
// control whose ParentShowHint is on takes the setting of its parent); the
// text is the owner's own hint, otherwise the nearest enclosing one.
#pragma once

#include <string_view>

namespace mitoka::windows {

// Delays of the hint window, in milliseconds.
inline constexpr int HintShowDelayMs = 500;
inline constexpr int HintHideDelayMs = 2500;

// The hint shown over the control at `index` in the layout table; empty
// for none.
std::wstring_view hintOf(int index);

} // namespace mitoka::windows
