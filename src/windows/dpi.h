// The monitor's resolution, where the system tells it per window (Windows
// 10 and later), else the system's.
#pragma once

#include <windows.h>

namespace mitoka::windows {

// Makes the process aware of each monitor's resolution where the manifest
// could not (older systems get the system-wide awareness).
void becomeDpiAware();
UINT dpiOf(HWND window);
// A size of the system's (GetSystemMetrics) for a window at `dpi`.
int systemMetricFor(int index, UINT dpi);
// The outer rectangle of a window whose client area is `rect`, at `dpi`.
void adjustWindowRect(RECT &rect, DWORD style, DWORD extendedStyle, UINT dpi);

} // namespace mitoka::windows
