/*
 * Answers resolution questions with the per-monitor functions of user32, looked up by name at run
 * time so that the program also starts where they do not exist. Each function then falls back to
 * the older system-wide call. becomeDpiAware has to run before the process creates its first
 * window.
 */
#include "dpi.h"

namespace mitoka::windows {
namespace {

template <typename Function> Function user32Function(const char *name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

} // namespace

void becomeDpiAware()
{
    using SetContext = BOOL(WINAPI *)(HANDLE);
    if (auto setContext = user32Function<SetContext>("SetProcessDpiAwarenessContext")) {
        // Fails harmlessly when the manifest has set it already.
        setContext(HANDLE(-4)); // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        return;
    }
    SetProcessDPIAware();
}

UINT dpiOf(HWND window)
{
    using GetDpi = UINT(WINAPI *)(HWND);
    if (auto getDpi = user32Function<GetDpi>("GetDpiForWindow")) {
        // Zero means the call failed, for instance for an invalid window; the screen's resolution
        // is used then.
        if (const UINT dpi = getDpi(window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : 96;
}

int systemMetricFor(int index, UINT dpi)
{
    using GetMetric = int(WINAPI *)(int, UINT);
    if (auto getMetric = user32Function<GetMetric>("GetSystemMetricsForDpi"))
        return getMetric(index, dpi);
    HDC screen = GetDC(nullptr);
    const int systemDpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    // GetSystemMetrics answers for the system's resolution, so the value is scaled: 32 pixels at
    // 96 become 32 * 144 / 96 = 48 at 144.
    return MulDiv(GetSystemMetrics(index), int(dpi), systemDpi > 0 ? systemDpi : 96);
}

void adjustWindowRect(RECT &rect, DWORD style, DWORD extendedStyle, UINT dpi)
{
    using Adjust = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    if (auto adjust = user32Function<Adjust>("AdjustWindowRectExForDpi")) {
        if (adjust(&rect, style, FALSE, extendedStyle, dpi))
            return;
    }
    AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
}

} // namespace mitoka::windows
