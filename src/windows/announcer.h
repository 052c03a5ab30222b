// Speech for screen readers without moving the focus: UI Automation's
// notification event (Windows 10 1709 and later), raised for a window.
// The system's calls are looked up at run time in UIAutomationCore.dll;
// where they are missing (older Windows, Wine) nothing is said and
// nothing fails.
#pragma once

#include <windows.h>

#include <oleauto.h>
#include <unknwn.h>

#include <string_view>

namespace mitoka::windows {

// The two calls of UIAutomationCore.dll the notification needs: the
// provider UI Automation already has for a window, and the event raised for
// it. The provider is passed as IUnknown (it is an
// IRawElementProviderSimple); the kind and processing are the values of
// NotificationKind and NotificationProcessing.
struct NotificationCalls {
    using HostProvider = HRESULT(WINAPI *)(HWND window, IUnknown **provider);
    using RaiseNotification = HRESULT(WINAPI *)(IUnknown *provider, int kind, int processing,
                                                BSTR text, BSTR activity);
    HostProvider hostProvider = nullptr;
    RaiseNotification raiseNotification = nullptr;
};

// NotificationKind_ActionCompleted and NotificationProcessing_MostRecent:
// a command's result, and a newer one replaces one not yet spoken.
inline constexpr int ActionCompleted = 2;
inline constexpr int MostRecent = 3;
// The activity the window's announcements share, so that screen readers
// can tell them from other notifications.
inline constexpr wchar_t AnnouncementActivity[] = L"MitokaTotal";

// The calls as the system has them (both null when it lacks either).
NotificationCalls systemNotificationCalls();

// Raises the notification of `text` for `window` through `calls`; true
// when it was raised. Empty text and missing calls raise nothing.
bool announceWith(const NotificationCalls &calls, HWND window, std::wstring_view text);

// Has screen readers say `text` for `window`, through the system's calls.
void announce(HWND window, std::wstring_view text);

} // namespace mitoka::windows
