// The window's announcements through UI Automation's notification event:
// what is raised through the calls given, nothing without them, and the
// system's calls (present on Windows 10 1709 and later, missing under
// Wine 8) used without failing either way.
#include "announcer.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <string>

namespace {

using mitoka::windows::announceWith;
using mitoka::windows::NotificationCalls;

// A provider that counts its references.
class CountedProvider final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    ULONG references = 1;
};

struct Raised {
    IUnknown *provider = nullptr;
    int kind = -1;
    int processing = -1;
    std::wstring text;
    std::wstring activity;
    int count = 0;
};

CountedProvider provider;
HWND askedFor = nullptr;
Raised raised;
HRESULT raiseResult = S_OK;

HRESULT WINAPI hostProvider(HWND window, IUnknown **out)
{
    askedFor = window;
    provider.AddRef();
    *out = &provider;
    return S_OK;
}

HRESULT WINAPI noHostProvider(HWND, IUnknown **out)
{
    *out = nullptr;
    return E_FAIL;
}

HRESULT WINAPI raiseNotification(IUnknown *from, int kind, int processing, BSTR text, BSTR activity)
{
    raised.provider = from;
    raised.kind = kind;
    raised.processing = processing;
    raised.text.assign(text, SysStringLen(text));
    raised.activity.assign(activity, SysStringLen(activity));
    ++raised.count;
    return raiseResult;
}

class Announcer : public testing::Test {
protected:
    void SetUp() override
    {
        raised = {};
        askedFor = nullptr;
        raiseResult = S_OK;
        provider.references = 1;
        window =
            CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }
    HWND window = nullptr;
};

TEST_F(Announcer, RaisesTheTextForTheWindowsProviderAndLetsItGo)
{
    const NotificationCalls calls{hostProvider, raiseNotification};
    const std::wstring text = L"合計 4,750円、数えていない行 2 行";
    EXPECT_TRUE(announceWith(calls, window, text));
    EXPECT_EQ(askedFor, window);
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(raised.provider, &provider);
    EXPECT_EQ(raised.text, text);
    EXPECT_EQ(raised.activity, mitoka::windows::AnnouncementActivity);
    EXPECT_EQ(raised.kind, mitoka::windows::ActionCompleted);
    EXPECT_EQ(raised.processing, mitoka::windows::MostRecent);
    EXPECT_EQ(provider.references, 1u) << "the provider was not released";
}

TEST_F(Announcer, AFailureOfTheSystemIsReportedAndStillReleasesTheProvider)
{
    raiseResult = E_FAIL;
    EXPECT_FALSE(announceWith({hostProvider, raiseNotification}, window, L"合計 0円"));
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(provider.references, 1u);
}

TEST_F(Announcer, NothingIsRaisedWithoutTheCallsAProviderAWindowOrText)
{
    EXPECT_FALSE(announceWith({}, window, L"合計 0円"));
    EXPECT_FALSE(announceWith({hostProvider, nullptr}, window, L"合計 0円"));
    EXPECT_FALSE(announceWith({nullptr, raiseNotification}, window, L"合計 0円"));
    EXPECT_FALSE(announceWith({noHostProvider, raiseNotification}, window, L"合計 0円"));
    EXPECT_FALSE(announceWith({hostProvider, raiseNotification}, nullptr, L"合計 0円"));
    EXPECT_FALSE(announceWith({hostProvider, raiseNotification}, window, L""));
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(provider.references, 1u);
}

TEST_F(Announcer, TheSystemsCallsAreBothThereOrBothMissing)
{
    const NotificationCalls calls = mitoka::windows::systemNotificationCalls();
    EXPECT_EQ(calls.hostProvider == nullptr, calls.raiseNotification == nullptr);
    HMODULE core = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const bool present = core && GetProcAddress(core, "UiaRaiseNotificationEvent") &&
                         GetProcAddress(core, "UiaHostProviderFromHwnd");
    EXPECT_EQ(calls.raiseNotification != nullptr, present);
    std::printf("UiaRaiseNotificationEvent is %s\n", present ? "there" : "missing");
    // Whichever it is, announcing neither fails nor throws.
    mitoka::windows::announce(window, L"合計 4,750円");
    mitoka::windows::announce(nullptr, L"合計 4,750円");
}

} // namespace
