/*
 * Creates the program's taskbar window and supplies its title and icons. createApplicationWindow
 * registers a class with applicationProcedure and both icons from programIcon, then creates the
 * window titled by applicationTitle. From then on applicationProcedure passes activation to the
 * popup last in use and leaves most other messages to DefWindowProcW.
 */
#include "application_window.h"

#include "code_page.h"
#include "dpi.h"

#include <application_identity.h>

#include <string>

namespace mitoka::windows {
namespace {

constexpr wchar_t ApplicationClass[] = L"MitokaApplication";

LRESULT CALLBACK applicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        // Activated from the taskbar: the window the user last worked in
        // (the main window or its message box) takes over.
        if (LOWORD(wParam) != WA_INACTIVE) {
            HWND popup = GetLastActivePopup(window);
            // GetLastActivePopup returns the window itself when no owned popup was active more
            // recently; the first test keeps it from activating itself. A hidden or disabled popup
            // cannot take over either, so the default handling goes on.
            if (popup != window && IsWindowVisible(popup) && IsWindowEnabled(popup)) {
                SetActiveWindow(popup);
                return 0;
            }
        }
        break;
    case WM_GETMINMAXINFO:
        // No lower limit on the size, so the window can stay at 0 by 0.
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = POINT{0, 0};
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

const wchar_t *applicationTitle()
{
    // Converted once, at the first call; being static, the string outlives the call, so the
    // returned pointer stays valid.
    static const std::wstring title = fromUtf8(ApplicationTitle);
    return title.c_str();
}

HICON programIcon(HINSTANCE instance, bool small)
{
    const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}

HICON programIconFor(HINSTANCE instance, bool small, UINT dpi)
{
    const int size = systemMetricFor(small ? SM_CXSMICON : SM_CXICON, dpi);
    // Without LR_SHARED each call loads a separate icon at exactly this size, which is why
    // ownership passes to the caller.
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

HWND createApplicationWindow(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = applicationProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = programIcon(instance, false);
    windowClass.hIconSm = programIcon(instance, true);
    windowClass.lpszClassName = ApplicationClass;
    RegisterClassExW(&windowClass);
    // In the middle of the screen, without size: nothing of it is seen but
    // its taskbar button.
    return CreateWindowExW(0, ApplicationClass, applicationTitle(),
                           WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                           GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                           0, nullptr, nullptr, instance, nullptr);
}

} // namespace mitoka::windows
