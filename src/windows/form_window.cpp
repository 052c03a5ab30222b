#include "form_window.h"

#include "accessible_names.h"
#include "application_window.h"
#include "code_page.h"
#include "dpi.h"
#include "fonts.h"
#include "hints.h"
#include "line_breaks.h"
#include "memo_font.h"
#include "window_layout_data.h"

#include <hint_rule.h>

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>

namespace mitoka::windows {
namespace {

using layout::Controls;

constexpr wchar_t FormClass[] = L"MitokaForm2";
constexpr int FirstControlId = 100;
constexpr std::size_t ControlCount = std::size(Controls);

int layoutIndex(std::wstring_view name)
{
    for (int i = 0; i < int(ControlCount); ++i) {
        if (Controls[i].name == name)
            return i;
    }
    throw std::runtime_error("the window layout lacks a control");
}

// The clipboard's Unicode text, up to its first NUL but never past the end
// of its memory; empty when there is none.
std::wstring clipboardText(HWND owner)
{
    std::wstring text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return text;
    try {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
                const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
                text.assign(chars, std::find(chars, chars + units, L'\0'));
                GlobalUnlock(data);
            }
        }
    } catch (...) {
        CloseClipboard();
        throw;
    }
    CloseClipboard();
    return text;
}

// The memos' own keys: Tab moves on to the next control instead of typing
// a tab, Esc is left to the window (a multi-line edit control in a window
// with dialog keys would close the window), a read-only column shows the no-drop pointer, and a
// paste into the entry memo gets CR LF line breaks.
LRESULT memoMessage(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                    const layout::Control &control)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Never DLGC_HASSETSEL: Tab into the memo would select all of it,
        // and the next key would replace the whole list.
        if (const auto *key = reinterpret_cast<const MSG *>(lParam);
            key && key->message == WM_KEYDOWN &&
            (key->wParam == VK_TAB || key->wParam == VK_ESCAPE))
            return DLGC_WANTCHARS | DLGC_WANTARROWS;
        return DefSubclassProc(memo, message, wParam, lParam) & ~LRESULT(DLGC_HASSETSEL);
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && control.cursor == layout::Cursor::NoDrop) {
            SetCursor(LoadCursorW(nullptr, IDC_NO));
            return TRUE;
        }
        break;
    case WM_PASTE:
        if (!control.readOnly && IsClipboardFormatAvailable(CF_UNICODETEXT)) {
            const std::wstring text = withCrLfBreaks(clipboardText(memo));
            SendMessageW(memo, EM_REPLACESEL, TRUE, LPARAM(text.c_str()));
            return 0;
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(memo, message, wParam, lParam);
}

// Runs a command; an error that escapes it is shown and the window goes on.
template <typename Command> void guarded(HWND window, Command command)
{
    try {
        command();
    } catch (const std::exception &error) {
        FormWindow::showError(window, error.what());
    } catch (...) {
        FormWindow::showError(window, "Unknown error");
    }
}

LRESULT CALLBACK memoProcedure(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data)
{
    // No exception may cross user32's frames: one that escapes is shown, as
    // one that escapes a command is, and the window goes on.
    LRESULT result = 0;
    guarded(GetParent(memo),
            [&] { result = memoMessage(memo, message, wParam, lParam, Controls[data]); });
    return result;
}

void deleteFonts(std::vector<HFONT> &fonts)
{
    for (HFONT &font : fonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}

} // namespace

void FormWindow::showError(HWND owner, const char *what)
{
    MessageBoxW(owner, fromUtf8(what).c_str(), applicationTitle(), MB_OK | MB_ICONSTOP);
}

FormWindow::FormWindow(HINSTANCE instance, HWND owner, FormCommands &commands)
    : m_commands(commands), m_controls(ControlCount), m_fonts(ControlCount),
      m_narrowedFonts(ControlCount)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FormWindow::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = programIcon(instance, false);
    windowClass.hIconSm = programIcon(instance, true);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = FormClass;
    RegisterClassExW(&windowClass);

    const layout::Control &form = Controls[0];
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (form.minimizeButton)
        style |= WS_MINIMIZEBOX;
    if (form.maximizeButton)
        style |= WS_MAXIMIZEBOX;
    if (!form.fixedSize)
        style |= WS_THICKFRAME;
    CreateWindowExW(WS_EX_CONTROLPARENT, FormClass, form.text, style, CW_USEDEFAULT, CW_USEDEFAULT,
                    form.geometry.width, form.geometry.height, owner, nullptr, instance, this);
    if (!m_handle)
        throw std::runtime_error("the main window could not be created");
    createControls(instance);
    applyLayout(dpiOf(m_handle));
    addHints(instance);
}

FormWindow::~FormWindow()
{
    if (m_handle && IsWindow(m_handle))
        DestroyWindow(m_handle);
    deleteFonts(m_fonts);
    deleteFonts(m_narrowedFonts);
    for (HICON icon : m_icons) {
        if (icon)
            DestroyIcon(icon);
    }
}

void FormWindow::createControls(HINSTANCE instance)
{
    for (int i = 0; i < int(std::size(Controls)); ++i) {
        const layout::Control &control = Controls[i];
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD extended = 0;
        const wchar_t *windowClass = nullptr;
        switch (control.kind) {
        case layout::Kind::Form:
        case layout::Kind::Notebook:
        case layout::Kind::Page:
            // The notebook and its one page only fill the client area: the
            // controls sit on the window itself.
            continue;
        case layout::Kind::Memo:
            windowClass = WC_EDITW;
            extended = WS_EX_CLIENTEDGE;
            style |= ES_MULTILINE | ES_WANTRETURN;
            if (control.readOnly)
                style |= ES_READONLY;
            if (control.align == layout::Align::Right)
                style |= ES_RIGHT;
            else if (control.align == layout::Align::Centre)
                style |= ES_CENTER;
            if (control.verticalScrollBar)
                style |= WS_VSCROLL | ES_AUTOVSCROLL;
            // Without ES_AUTOHSCROLL a line too wide for the column would
            // wrap and push every row below it one row down; without
            // ES_AUTOVSCROLL a write that needs more rows than the column
            // shows would be refused.
            if (control.fixedRows)
                style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
            break;
        case layout::Kind::Button:
            windowClass = WC_BUTTONW;
            style |= BS_PUSHBUTTON;
            break;
        case layout::Kind::Panel:
            windowClass = WC_STATICW;
            style |= SS_OWNERDRAW | SS_NOTIFY;
            break;
        }
        if (control.focus == layout::Focus::Tab)
            style |= WS_TABSTOP;
        HWND handle = CreateWindowExW(extended, windowClass, L"", style, 0, 0, 0, 0, m_handle,
                                      HMENU(INT_PTR(FirstControlId + i)), instance, nullptr);
        if (!handle)
            throw std::runtime_error("a control of the window could not be created");
        m_controls[std::size_t(i)] = handle;
        nameControl(handle, control.accessibleName, control.accessibleDescription);
        if (control.kind == layout::Kind::Memo) {
            // No length limit but memory; the rows are set with CR LF breaks.
            SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
            SetWindowSubclass(handle, memoProcedure, 1, DWORD_PTR(i));
            if (control.inputMethodOff)
                ImmAssociateContext(handle, nullptr);
        }
        SetWindowTextW(handle, control.text);
    }

    // The tab order is the order of the window's children.
    HWND previous = HWND_TOP;
    for (const wchar_t *name : layout::TabOrder) {
        HWND control = m_controls[std::size_t(layoutIndex(name))];
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }

    // The first tab stop takes the focus, with the caret at the start.
    for (const wchar_t *name : layout::TabOrder) {
        if (Controls[layoutIndex(name)].focus == layout::Focus::Tab) {
            m_lastFocus = m_controls[std::size_t(layoutIndex(name))];
            break;
        }
    }
}

void FormWindow::addHints(HINSTANCE instance)
{
    m_tooltip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, m_handle, nullptr, instance, nullptr);
    if (!m_tooltip)
        return; // the window works without hints
    for (int i = 0; i < int(std::size(Controls)); ++i) {
        const std::wstring_view hint = hintOf(i);
        if (!m_controls[std::size_t(i)] || hint.empty())
            continue;
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_handle;
        tool.uId = UINT_PTR(m_controls[std::size_t(i)]);
        tool.lpszText = const_cast<wchar_t *>(hint.data());
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, LPARAM(&tool));
    }
    SendMessageW(m_tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, frontend::HintShowDelayMs);
    SendMessageW(m_tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, frontend::HintHideDelayMs);
}

void FormWindow::applyLayout(UINT dpi)
{
    m_dpi = dpi;
    const auto scaled = [dpi](int value) { return MulDiv(value, int(dpi), 96); };

    // Fonts: a control with its own size or families gets its own font,
    // the others that of the window. The old fonts go only once no control
    // uses them any more.
    std::vector<HFONT> fonts(ControlCount);
    const layout::Control &form = Controls[0];
    fonts[0] = createFont(form.fonts, true, scaled(form.fontPixelSize));
    for (std::size_t i = 1; i < std::size(Controls); ++i) {
        const layout::Control &control = Controls[i];
        if (control.fontPixelSize == 0 && !control.fonts)
            continue;
        const bool ownFamilies = control.fonts != nullptr;
        fonts[i] =
            createFont(ownFamilies ? control.fonts : form.fonts, !ownFamilies,
                       scaled(control.fontPixelSize ? control.fontPixelSize : form.fontPixelSize));
    }
    for (std::size_t i = 1; i < std::size(Controls); ++i) {
        HWND control = m_controls[i];
        if (!control)
            continue;
        const layout::Rect &box = Controls[i].geometry;
        MoveWindow(control, scaled(box.x), scaled(box.y), scaled(box.width), scaled(box.height),
                   TRUE);
        HFONT font = fonts[i] ? fonts[i] : fonts[0];
        if (Controls[i].kind == layout::Kind::Memo)
            setMemoFont(control, font, scaled(MemoMargin));
        else
            SendMessageW(control, WM_SETFONT, WPARAM(font), TRUE);
    }
    std::swap(fonts, m_fonts);
    deleteFonts(fonts);
    deleteFonts(m_narrowedFonts);
    for (std::size_t i = 0; i < ControlCount; ++i) {
        if (Controls[i].narrowToFit)
            fitColumn(m_controls[i], {});
    }

    // The icons at this resolution's sizes; the old ones go once replaced.
    const auto instance = HINSTANCE(GetWindowLongPtrW(m_handle, GWLP_HINSTANCE));
    for (const bool small : {false, true}) {
        HICON &held = m_icons[small ? 1 : 0];
        if (HICON icon = programIconFor(instance, small, dpi)) {
            SendMessageW(m_handle, WM_SETICON, small ? ICON_SMALL : ICON_BIG, LPARAM(icon));
            if (held)
                DestroyIcon(held);
            held = icon;
        }
    }

    RECT frame{0, 0, scaled(form.geometry.width), scaled(form.geometry.height)};
    adjustWindowRect(frame, DWORD(GetWindowLongPtrW(m_handle, GWL_STYLE)),
                     DWORD(GetWindowLongPtrW(m_handle, GWL_EXSTYLE)), dpi);
    SetWindowPos(m_handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::show()
{
    // Centred on the screen, title bar and border included.
    RECT frame;
    GetWindowRect(m_handle, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    if (Controls[0].centreOnScreen)
        SetWindowPos(m_handle, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(m_handle, SW_SHOW);
    UpdateWindow(m_handle);
    SetForegroundWindow(m_handle);
    if (m_lastFocus) {
        SetFocus(m_lastFocus);
        if (const int index = indexOf(m_lastFocus);
            index >= 0 && Controls[index].kind == layout::Kind::Memo)
            SendMessageW(m_lastFocus, EM_SETSEL, 0, 0);
    }
}

bool FormWindow::handleDialogKey(MSG &message)
{
    return m_handle && IsDialogMessageW(m_handle, &message);
}

int FormWindow::indexOf(HWND control) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (control && m_controls[i] == control)
            return int(i);
    }
    return -1;
}

void FormWindow::runHandler(int index, bool doubleClick)
{
    const layout::Control &control = Controls[index];
    const std::string_view name = doubleClick ? control.onDoubleClick : control.onClick;
    if (name.empty())
        return;
    guarded(m_handle, [&] { m_commands.runCommand(name, m_controls[std::size_t(index)]); });
}

bool FormWindow::runMenuCommand(UINT id)
{
    bool known = false;
    guarded(m_handle, [&] { known = m_commands.runMenuCommand(id); });
    return known;
}

void FormWindow::drawPanel(const DRAWITEMSTRUCT &item)
{
    // A lowered outer and a raised inner bevel, one pixel each, and the
    // caption centred both ways.
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(item.hDC, &box, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
    wchar_t caption[256] = {};
    GetWindowTextW(item.hwndItem, caption, int(std::size(caption)));
    const int index = indexOf(item.hwndItem);
    HFONT font = fontOf(index >= 0 ? std::size_t(index) : 0);
    HGDIOBJ previous = SelectObject(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, caption, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, previous);
}

LRESULT CALLBACK FormWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form =
            static_cast<FormWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->m_handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(form));
    }
    auto *form = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == IDOK) {
            // Enter presses the button that holds the focus, and no other.
            const int focused = indexOf(GetFocus());
            if (focused >= 0 && Controls[focused].kind == layout::Kind::Button)
                runHandler(focused, false);
            return 0;
        }
        // A menu item (code 0) or a keyboard shortcut (code 1).
        if (lParam == 0 && code <= 1 && runMenuCommand(UINT(id)))
            return 0;
        const int index = id - FirstControlId;
        if (index < 0 || index >= int(std::size(Controls)))
            break;
        if (Controls[index].kind == layout::Kind::Button && code == BN_CLICKED)
            runHandler(index, false);
        else if (Controls[index].kind == layout::Kind::Panel && code == STN_DBLCLK)
            runHandler(index, true);
        return 0;
    }
    case WM_GETOBJECT:
        if (LRESULT object =
                answerAccessibleObject(m_handle, wParam, lParam, Controls[0].accessibleName,
                                       Controls[0].accessibleDescription))
            return object;
        break;
    case WM_DRAWITEM:
        drawPanel(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // Read-only memos keep the window colour; panels draw themselves.
        if (const int index = indexOf(HWND(lParam));
            index >= 0 && Controls[index].kind == layout::Kind::Memo) {
            auto dc = HDC(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return LRESULT(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_ACTIVATE:
        // The focused control is kept while another window is active.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(m_handle, focus))
                m_lastFocus = focus;
        } else if (m_lastFocus) {
            SetFocus(m_lastFocus);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // The window's own items in its system menu have ids below the
        // system's.
        if ((wParam & 0xFFF0) < 0xF000 && runMenuCommand(UINT(wParam & 0xFFF0)))
            return 0;
        // Minimized, the program is its button on the taskbar, which belongs
        // to the application window.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && GetWindow(m_handle, GW_OWNER)) {
            ShowWindow(GetWindow(m_handle, GW_OWNER), SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        applyLayout(HIWORD(wParam));
        const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_handle, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ENDSESSION:
        if (wParam)
            guarded(m_handle, [&] { m_commands.endSession(); });
        return 0;
    case WM_CLOSE:
        DestroyWindow(m_handle);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

HFONT FormWindow::fontOf(std::size_t index) const
{
    return m_fonts[index] ? m_fonts[index] : m_fonts[0];
}

HWND FormWindow::control(std::wstring_view name) const
{
    return m_controls[std::size_t(layoutIndex(name))];
}

void FormWindow::fitColumn(HWND memo, std::wstring_view coming)
{
    const int index = indexOf(memo);
    if (index < 0 || !Controls[index].narrowToFit)
        return;
    HFONT &narrowed = m_narrowedFonts[std::size_t(index)];
    HFONT normal = fontOf(std::size_t(index));
    HFONT fitted = narrowedToFit(memo, normal, coming);
    if (!fitted && !narrowed)
        return;
    setMemoFont(memo, fitted ? fitted : normal, MulDiv(MemoMargin, int(m_dpi), 96));
    if (narrowed)
        DeleteObject(narrowed);
    narrowed = fitted;
}

} // namespace mitoka::windows
