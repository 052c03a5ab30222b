// ミトカ勘定プログラム for Windows: counts out cash in yen.
#include "Unit2.h"
#include "application_window.h"
#include "code_page.h"
#include "dpi.h"
#include "extra_commands.h"
#include "temp_files.h"

#include <window_reports.h>

#include <commctrl.h>
#include <objbase.h>

#include <exception>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    mitoka::windows::becomeDpiAware();
    // The sheets that earlier runs left (killed, or ended while a browser
    // was still opening one) go now; those of a copy that runs stay.
    mitoka::windows::TemporaryFiles::deleteStale(L".html", mitoka::frontend::SheetOpeningTime);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The browser is found through the shell, whose extensions may use COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    HWND application = mitoka::windows::createApplicationWindow(instance);
    try {
        TForm2 window(instance, application);
        Form2 = &window;
        ShowWindow(application, SW_SHOWNOACTIVATE);
        window.show();

        HACCEL shortcuts = mitoka::windows::createShortcuts();
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (shortcuts && TranslateAcceleratorW(window.Handle, shortcuts, &message))
                continue;
            if (window.handleDialogKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        DestroyAcceleratorTable(shortcuts);
        Form2 = nullptr;
    } catch (const std::exception &error) {
        MessageBoxW(nullptr, mitoka::windows::fromUtf8(error.what()).c_str(),
                    mitoka::windows::applicationTitle(), MB_OK | MB_ICONSTOP);
        return 1;
    }
    DestroyWindow(application);
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}
