// The controls' fonts: the first installed family of the layout's list,
// then the Japanese fonts every Windows has.
#pragma once

#include <windows.h>

namespace mitoka::windows {

// `pixelHeight` is the character height; `fixedPitch` picks the fixed-pitch
// Windows fallback, otherwise the proportional one.
HFONT createFont(const wchar_t *const *families, bool fixedPitch, int pixelHeight);

} // namespace mitoka::windows
