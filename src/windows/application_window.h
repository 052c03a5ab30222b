// The application window: a window without size that stands for the program
// on the taskbar and in the task switcher, titled with the application
// title, and owns the main window.
#pragma once

#include <windows.h>

namespace mitoka::windows {

// The application title: the taskbar button's text and the caption of the
// program's message boxes.
inline constexpr wchar_t ApplicationTitle[] = L"ヌエラ";

// The program icon (resource MAINICON), large or small.
HICON programIcon(HINSTANCE instance, bool small);

HWND createApplicationWindow(HINSTANCE instance);

} // namespace mitoka::windows
