// The application window: a window without size that stands for the program
// on the taskbar and in the task switcher, titled with the application
// title, and owns the main window.
#pragma once

#include <windows.h>

namespace mitoka::windows {

// The application title (application_identity.h): the taskbar button's text
// and the caption of the program's message boxes.
const wchar_t *applicationTitle();

// The program icon (resource MAINICON), large or small, at the system's
// sizes: shared, the system frees it.
HICON programIcon(HINSTANCE instance, bool small);
// The program icon at a size for a window at `dpi`; the caller destroys it.
HICON programIconFor(HINSTANCE instance, bool small, UINT dpi);

HWND createApplicationWindow(HINSTANCE instance);

} // namespace mitoka::windows
