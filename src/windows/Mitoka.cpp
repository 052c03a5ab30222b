// ミトカ勘定プログラム for Windows: counts out cash in yen.
#include "Unit2.h"
#include "application_window.h"
#include "code_page.h"
#include "dpi.h"

#include <commctrl.h>

#include <exception>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    mitoka::windows::becomeDpiAware();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    HWND application = mitoka::windows::createApplicationWindow(instance);
    try {
        TForm2 window(instance, application);
        Form2 = &window;
        ShowWindow(application, SW_SHOWNOACTIVATE);
        window.show();

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (window.handleDialogKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Form2 = nullptr;
    } catch (const std::exception &error) {
        MessageBoxW(nullptr, mitoka::windows::fromUtf8(error.what()).c_str(),
                    mitoka::windows::applicationTitle(), MB_OK | MB_ICONSTOP);
        return 1;
    }
    DestroyWindow(application);
    return 0;
}
