// Times mitoka.exe's commands from outside, in the same Wine session: it
// finds the running window, and for each run presses 「消去」, puts a list on
// the clipboard, then times a paste into the entry memo (WM_PASTE, as Ctrl+V
// sends it), 「計算」 with sums to join, and 「計算」 again with nothing left
// to join, after one short round that is not timed. Each message is sent
// and waited for, so each time is the whole command. The list has rows of
// mixed kinds in a seeded random order.
//
// Usage: window_timing ROWS RUNS
// Prints the median milliseconds: "paste N", "calculate N", "again N".
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::wstring memoText(long rows)
{
    std::mt19937 random(20261215);
    std::wstring text;
    for (long i = 0; i < rows; ++i) {
        const std::wstring n = std::to_wstring(random() % 50000 + 1);
        switch (random() % 10) {
        case 0:
            text += n;
            break;
        case 1:
            text += L"  " + n;
            break;
        case 2:
            text += n + L"*3";
            break;
        case 3:
            text += n + L"+" + std::to_wstring(random() % 7);
            break;
        case 4:
            text += L"700円が3人";
            break;
        case 5:
            break;
        case 6:
            text += L"1 000";
            break;
        case 7:
            text += L"ｱﾙﾌｧﾍﾞｯﾄのメモ書きは長くなると折り返して次の行に続きます、" + n;
            break;
        case 8:
            text += L"田中 一郎";
            break;
        default:
            text += L"$" + std::to_wstring(random() % 1000);
            break;
        }
        text += L"\r\n";
    }
    return text;
}

struct Controls {
    HWND memo = nullptr;
    HWND calculate = nullptr;
    HWND clear = nullptr;
};

BOOL CALLBACK noteControl(HWND control, LPARAM found)
{
    auto &controls = *reinterpret_cast<Controls *>(found);
    wchar_t className[32] = {};
    wchar_t text[32] = {};
    GetClassNameW(control, className, 32);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    if (lstrcmpiW(className, L"Edit") == 0 && !(style & ES_READONLY)) {
        controls.memo = control;
    } else if (lstrcmpiW(className, L"Button") == 0) {
        GetWindowTextW(control, text, 32);
        if (lstrcmpW(text, L"計算") == 0)
            controls.calculate = control;
        else if (lstrcmpW(text, L"消去") == 0)
            controls.clear = control;
    }
    return TRUE;
}

void press(HWND form, HWND button)
{
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), LPARAM(button));
}

bool putOnClipboard(const std::wstring &text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    void *target = memory ? GlobalLock(memory) : nullptr;
    if (target) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(target));
        GlobalUnlock(memory);
    }
    const bool put = target && SetClipboardData(CF_UNICODETEXT, memory);
    if (!put && memory)
        GlobalFree(memory);
    CloseClipboard();
    return put;
}

template <typename Step> double millisecondsOf(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_timing ROWS RUNS\n");
        return 2;
    }
    const long rows = std::atol(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    // The window may still be starting.
    HWND form = nullptr;
    Controls controls;
    for (int tries = 0; tries < 600 && !(controls.memo && controls.calculate && controls.clear);
         ++tries) {
        Sleep(tries ? 100 : 0);
        form = FindWindowW(L"MitokaForm2", nullptr);
        if (form && IsWindowVisible(form))
            EnumChildWindows(form, noteControl, LPARAM(&controls));
    }
    if (!controls.memo || !controls.calculate || !controls.clear) {
        std::fprintf(stderr, "window_timing: mitoka.exe's window is not running\n");
        return 1;
    }
    // One short round first, untimed: the first paste and calculation of a
    // session also load fonts and set up the clipboard.
    press(form, controls.clear);
    if (putOnClipboard(memoText(std::min(rows, 1000L)))) {
        SendMessageW(controls.memo, WM_PASTE, 0, 0);
        press(form, controls.calculate);
    }
    const std::wstring text = memoText(rows);
    std::vector<double> paste, calculate, again;
    for (int run = 0; run < runs; ++run) {
        press(form, controls.clear);
        if (!putOnClipboard(text)) {
            std::fprintf(stderr, "window_timing: the clipboard could not be set\n");
            return 1;
        }
        paste.push_back(millisecondsOf([&] { SendMessageW(controls.memo, WM_PASTE, 0, 0); }));
        calculate.push_back(millisecondsOf([&] { press(form, controls.calculate); }));
        again.push_back(millisecondsOf([&] { press(form, controls.calculate); }));
    }
    std::printf("paste %.1f\ncalculate %.1f\nagain %.1f\n", median(paste), median(calculate),
                median(again));
    return 0;
}
