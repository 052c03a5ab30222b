// Prints the resolution Wine gives the primary monitor as a program aware of
// each monitor's resolution (as mitoka.exe is) sees it, and the system's,
// as "monitor 120 system 120". The window check reads it to tell whether a
// resolution setting has reached the Wine session before it judges how the
// window scales.
#include <windows.h>

#include <cstdio>
#include <shellscalingapi.h>

int main()
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT x = 0;
    UINT y = 0;
    if (FAILED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &x, &y)))
        return 1;
    std::printf("monitor %u system %u\n", y, GetDpiForSystem());
    return 0;
}
