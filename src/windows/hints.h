// Which hint a control of the layout shows, by the hint rule both windows
// share: the layout table's settings stand for the controls' own.
#pragma once

#include <string_view>

namespace mitoka::windows {

// The hint shown over the control at `index` in the layout table; empty
// for none.
std::wstring_view hintOf(int index);

} // namespace mitoka::windows
