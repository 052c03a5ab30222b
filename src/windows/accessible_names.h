// The names and descriptions screen readers give the window and its
// controls, as the form sets them. The system's own accessible object of
// each window (what Active Accessibility and UI Automation's bridge to it
// read) is wrapped, its name and description replaced and the rest of it
// (role, state, value, position, children) left as the system gives it.
//
// Windows' Dynamic Annotation (IAccPropServices::SetHwndPropStr) would
// annotate the same object; it is not used because Wine's is an empty stub,
// so the names would be lost there and could not be tested. The wrapper
// needs nothing beyond oleacc, which both systems ship.
#pragma once

#include <windows.h>

namespace mitoka::windows {

// Answers WM_GETOBJECT for the client object of `window` with `name` and
// `description` (both kept, not copied: they must outlive the window);
// returns 0, to be passed on to the window's own procedure, for any other
// object or when the system's object cannot be made.
LRESULT answerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const wchar_t *name,
                               const wchar_t *description);

// Gives the control `control` its name and description for screen
// readers, answering its WM_GETOBJECT from now on (a subclass of it).
void nameControl(HWND control, const wchar_t *name, const wchar_t *description);

} // namespace mitoka::windows
