#include "announcer.h"

#include <oleauto.h>

namespace mitoka::windows {

NotificationCalls systemNotificationCalls()
{
    // Loaded once and kept for the run: UIAutomationCore.dll is a system
    // library, taken only from the system folder.
    static const NotificationCalls calls = [] {
        NotificationCalls found;
        HMODULE core =
            LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!core)
            return found;
        auto *host = GetProcAddress(core, "UiaHostProviderFromHwnd");
        auto *raise = GetProcAddress(core, "UiaRaiseNotificationEvent");
        if (host && raise) {
            found.hostProvider =
                reinterpret_cast<NotificationCalls::HostProvider>(reinterpret_cast<void *>(host));
            found.raiseNotification = reinterpret_cast<NotificationCalls::RaiseNotification>(
                reinterpret_cast<void *>(raise));
        }
        return found;
    }();
    return calls;
}

bool announceWith(const NotificationCalls &calls, HWND window, std::wstring_view text)
{
    if (!calls.hostProvider || !calls.raiseNotification || !window || text.empty())
        return false;
    IUnknown *provider = nullptr;
    if (FAILED(calls.hostProvider(window, &provider)) || !provider)
        return false;
    BSTR spoken = SysAllocStringLen(text.data(), UINT(text.size()));
    BSTR activity = SysAllocString(AnnouncementActivity);
    bool raised = false;
    if (spoken && activity)
        raised = SUCCEEDED(
            calls.raiseNotification(provider, ActionCompleted, MostRecent, spoken, activity));
    SysFreeString(activity);
    SysFreeString(spoken);
    provider->Release();
    return raised;
}

void announce(HWND window, std::wstring_view text)
{
    announceWith(systemNotificationCalls(), window, text);
}

} // namespace mitoka::windows
