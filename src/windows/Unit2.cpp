#include "Unit2.h"

#include "application_window.h"
#include "code_page.h"
#include "column_clipboard.h"
#include "contact_address.h"
#include "dpi.h"
#include "edit_rows.h"
#include "fonts.h"
#include "hints.h"
#include "line_breaks.h"
#include "memo_font.h"
#include "window_layout_data.h"

#include <byte_text.h>

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

TForm2 *Form2 = nullptr;

namespace {

using mitoka::layout::Controls;
namespace layout = mitoka::layout;
namespace windows = mitoka::windows;

constexpr wchar_t FormClass[] = L"MitokaForm2";
constexpr int FirstControlId = 100;

// The tally and the last grand total, from start-up to exit.
mitoka::Tally Tally;
mitoka::Count GrandTotal = 0;

using Handler = void (TForm2::*)(HWND);
struct HandlerName {
    std::string_view name;
    Handler handler;
};
constexpr HandlerName Handlers[] = {
    {"B_B_ClsClick", &TForm2::B_B_ClsClick},     {"B_B_waClick", &TForm2::B_B_waClick},
    {"B_B_endClick", &TForm2::B_B_endClick},     {"B_B_calcClick", &TForm2::B_B_calcClick},
    {"Button1Click", &TForm2::Button1Click},     {"Button2Click", &TForm2::Button2Click},
    {"Panel2DblClick", &TForm2::Panel2DblClick},
};

Handler handlerNamed(std::string_view name)
{
    for (const HandlerName &entry : Handlers) {
        if (entry.name == name)
            return entry.handler;
    }
    throw std::runtime_error("the window layout names an unknown handler " + std::string(name));
}

int layoutIndex(std::wstring_view name)
{
    for (int i = 0; i < int(std::size(Controls)); ++i) {
        if (Controls[i].name == name)
            return i;
    }
    throw std::runtime_error("the window layout lacks a control");
}

void showError(HWND owner, const char *what)
{
    MessageBoxW(owner, windows::fromUtf8(what).c_str(), windows::ApplicationTitle,
                MB_OK | MB_ICONSTOP);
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
            const std::wstring text = windows::withCrLfBreaks(clipboardText(memo));
            SendMessageW(memo, EM_REPLACESEL, TRUE, LPARAM(text.c_str()));
            return 0;
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(memo, message, wParam, lParam);
}

LRESULT CALLBACK memoProcedure(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data)
{
    // No exception may cross user32's frames: one that escapes is shown, as
    // one that escapes a command is, and the window goes on.
    try {
        return memoMessage(memo, message, wParam, lParam, Controls[data]);
    } catch (const std::exception &error) {
        showError(GetParent(memo), error.what());
    } catch (...) {
        showError(GetParent(memo), "Unknown error");
    }
    return 0;
}

} // namespace

static_assert(std::size(Controls) <= 14, "TForm2::ControlCount is smaller than the layout");

TForm2::TForm2(HINSTANCE instance, HWND owner)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TForm2::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = windows::programIcon(instance, false);
    windowClass.hIconSm = windows::programIcon(instance, true);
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
    if (!Handle)
        throw std::runtime_error("the main window could not be created");
    createControls(instance);
    applyLayout(windows::dpiOf(Handle));
    addHints(instance);
}

namespace {

void deleteFonts(std::array<HFONT, TForm2::ControlCount> &fonts)
{
    for (HFONT &font : fonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}

} // namespace

TForm2::~TForm2()
{
    if (Handle && IsWindow(Handle))
        DestroyWindow(Handle);
    deleteFonts(m_fonts);
    deleteFonts(m_narrowedFonts);
    for (HICON icon : m_icons) {
        if (icon)
            DestroyIcon(icon);
    }
}

void TForm2::createControls(HINSTANCE instance)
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
        HWND handle = CreateWindowExW(extended, windowClass, L"", style, 0, 0, 0, 0, Handle,
                                      HMENU(INT_PTR(FirstControlId + i)), instance, nullptr);
        if (!handle)
            throw std::runtime_error("a control of the window could not be created");
        m_controls[std::size_t(i)] = handle;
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

    HWND *members[] = {&Memo1,  &Memo2,  &memo_b,  &B_B_Cls, &B_B_calc, &B_B_end,
                       &B_B_wa, &Panel1, &Button1, &Button2, &Panel2};
    const wchar_t *names[] = {L"Memo1",  L"Memo2",  L"memo_b",  L"B_B_Cls", L"B_B_calc", L"B_B_end",
                              L"B_B_wa", L"Panel1", L"Button1", L"Button2", L"Panel2"};
    for (std::size_t i = 0; i < std::size(members); ++i)
        *members[i] = m_controls[std::size_t(layoutIndex(names[i]))];

    // The first tab stop takes the focus, with the caret at the start.
    for (const wchar_t *name : layout::TabOrder) {
        if (Controls[layoutIndex(name)].focus == layout::Focus::Tab) {
            m_lastFocus = m_controls[std::size_t(layoutIndex(name))];
            break;
        }
    }
}

void TForm2::addHints(HINSTANCE instance)
{
    m_tooltip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, Handle, nullptr, instance, nullptr);
    if (!m_tooltip)
        return; // the window works without hints
    for (int i = 0; i < int(std::size(Controls)); ++i) {
        const std::wstring_view hint = windows::hintOf(i);
        if (!m_controls[std::size_t(i)] || hint.empty())
            continue;
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Handle;
        tool.uId = UINT_PTR(m_controls[std::size_t(i)]);
        tool.lpszText = const_cast<wchar_t *>(hint.data());
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, LPARAM(&tool));
    }
    SendMessageW(m_tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, windows::HintShowDelayMs);
    SendMessageW(m_tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, windows::HintHideDelayMs);
}

void TForm2::applyLayout(UINT dpi)
{
    m_dpi = dpi;
    const auto scaled = [dpi](int value) { return MulDiv(value, int(dpi), 96); };

    // Fonts: a control with its own size or families gets its own font,
    // the others that of the window. The old fonts go only once no control
    // uses them any more.
    std::array<HFONT, ControlCount> fonts{};
    const layout::Control &form = Controls[0];
    fonts[0] = windows::createFont(form.fonts, true, scaled(form.fontPixelSize));
    for (std::size_t i = 1; i < std::size(Controls); ++i) {
        const layout::Control &control = Controls[i];
        if (control.fontPixelSize == 0 && !control.fonts)
            continue;
        const bool ownFamilies = control.fonts != nullptr;
        fonts[i] = windows::createFont(
            ownFamilies ? control.fonts : form.fonts, !ownFamilies,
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
            windows::setMemoFont(control, font, scaled(windows::MemoMargin));
        else
            SendMessageW(control, WM_SETFONT, WPARAM(font), TRUE);
    }
    std::swap(fonts, m_fonts);
    deleteFonts(fonts);
    deleteFonts(m_narrowedFonts);
    fitResultColumn({});

    // The icons at this resolution's sizes; the old ones go once replaced.
    const auto instance = HINSTANCE(GetWindowLongPtrW(Handle, GWLP_HINSTANCE));
    for (const bool small : {false, true}) {
        HICON &held = m_icons[small ? 1 : 0];
        if (HICON icon = windows::programIconFor(instance, small, dpi)) {
            SendMessageW(Handle, WM_SETICON, small ? ICON_SMALL : ICON_BIG, LPARAM(icon));
            if (held)
                DestroyIcon(held);
            held = icon;
        }
    }

    RECT frame{0, 0, scaled(form.geometry.width), scaled(form.geometry.height)};
    windows::adjustWindowRect(frame, DWORD(GetWindowLongPtrW(Handle, GWL_STYLE)),
                              DWORD(GetWindowLongPtrW(Handle, GWL_EXSTYLE)), dpi);
    SetWindowPos(Handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm2::show()
{
    // Centred on the screen, title bar and border included.
    RECT frame;
    GetWindowRect(Handle, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    if (Controls[0].centreOnScreen)
        SetWindowPos(Handle, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(Handle, SW_SHOW);
    UpdateWindow(Handle);
    SetForegroundWindow(Handle);
    if (m_lastFocus) {
        SetFocus(m_lastFocus);
        if (m_lastFocus == memo_b)
            SendMessageW(memo_b, EM_SETSEL, 0, 0);
    }
}

bool TForm2::handleDialogKey(MSG &message)
{
    return Handle && IsDialogMessageW(Handle, &message);
}

int TForm2::indexOf(HWND control) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (control && m_controls[i] == control)
            return int(i);
    }
    return -1;
}

void TForm2::runHandler(int index, bool doubleClick)
{
    const layout::Control &control = Controls[index];
    const std::string_view name = doubleClick ? control.onDoubleClick : control.onClick;
    if (name.empty())
        return;
    // An error that escapes a command is shown; the window goes on.
    try {
        (this->*handlerNamed(name))(m_controls[std::size_t(index)]);
    } catch (const std::exception &error) {
        showError(Handle, error.what());
    } catch (...) {
        showError(Handle, "Unknown error");
    }
}

void TForm2::drawPanel(const DRAWITEMSTRUCT &item)
{
    // A lowered outer and a raised inner bevel, one pixel each, and the
    // caption centred both ways.
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(item.hDC, &box, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
    wchar_t caption[256] = {};
    GetWindowTextW(item.hwndItem, caption, int(std::size(caption)));
    const int index = indexOf(item.hwndItem);
    HFONT font =
        index >= 0 && m_fonts[std::size_t(index)] ? m_fonts[std::size_t(index)] : m_fonts[0];
    HGDIOBJ previous = SelectObject(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, caption, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, previous);
}

LRESULT CALLBACK TForm2::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form =
            static_cast<TForm2 *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->Handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(form));
    }
    auto *form = reinterpret_cast<TForm2 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

LRESULT TForm2::handle(UINT message, WPARAM wParam, LPARAM lParam)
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
        const int index = id - FirstControlId;
        if (index < 0 || index >= int(std::size(Controls)))
            break;
        if (Controls[index].kind == layout::Kind::Button && code == BN_CLICKED)
            runHandler(index, false);
        else if (Controls[index].kind == layout::Kind::Panel && code == STN_DBLCLK)
            runHandler(index, true);
        return 0;
    }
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
            if (HWND focus = GetFocus(); focus && IsChild(Handle, focus))
                m_lastFocus = focus;
        } else if (m_lastFocus) {
            SetFocus(m_lastFocus);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Minimized, the program is its button on the taskbar, which belongs
        // to the application window.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && GetWindow(Handle, GW_OWNER)) {
            ShowWindow(GetWindow(Handle, GW_OWNER), SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        applyLayout(HIWORD(wParam));
        const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(Handle, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(Handle);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}

// --- The calculation commands ---------------------------------------------

namespace {

void replaceRow(HWND memo, std::size_t row, std::string_view text)
{
    windows::EditRows rows(memo);
    rows.replaceRow(row, text);
    rows.commit();
}

} // namespace

void TForm2::ShowRow(int row, int faceMultiplier, mitoka::Count count, std::string_view zeroSuffix)
{
    replaceRow(Memo2, std::size_t(row), mitoka::rowText(count, faceMultiplier, zeroSuffix));
}

void TForm2::ShowTally()
{
    for (const mitoka::ResultRowRule &rule : mitoka::ResultRows)
        ShowRow(int(rule.row), rule.faceMultiplier, Tally.counters[rule.counter], rule.zeroSuffix);
}

void TForm2::ShowGrandTotal()
{
    GrandTotal = mitoka::grandTotal(Tally);
    replaceRow(Memo2, mitoka::TotalRow, mitoka::decimalText(GrandTotal));
}

void TForm2::JoinSums()
{
    windows::EditRows rows(memo_b, windows::EditRows::Undo::OneStep);
    mitoka::joinSums(rows);
    rows.commit();
}

void TForm2::fitResultColumn(std::wstring_view coming)
{
    const int index = indexOf(Memo2);
    if (index < 0 || !Controls[index].narrowToFit)
        return;
    HFONT &narrowed = m_narrowedFonts[std::size_t(index)];
    HFONT normal = m_fonts[std::size_t(index)] ? m_fonts[std::size_t(index)] : m_fonts[0];
    HFONT fitted = windows::narrowedToFit(Memo2, normal, coming);
    if (!fitted && !narrowed)
        return;
    windows::setMemoFont(Memo2, fitted ? fitted : normal,
                         MulDiv(windows::MemoMargin, int(m_dpi), 96));
    if (narrowed)
        DeleteObject(narrowed);
    narrowed = fitted;
}

void TForm2::B_B_calcClick(HWND)
{
    {
        windows::EditRows rows(memo_b, windows::EditRows::Undo::OneStep);
        Tally = mitoka::calculate(rows);
        rows.commit();
    }
    // Narrowed for the old and the new rows before the writes, so that no
    // row is ever wider than the column, and widened again after them.
    fitResultColumn(windows::fromShiftJis(mitoka::columnText(mitoka::resultColumn(Tally))));
    ShowTally();
    ShowGrandTotal();
    fitResultColumn({});
    SetFocus(memo_b);
}

void TForm2::B_B_waClick(HWND)
{
    JoinSums();
}

// --- The window commands ---------------------------------------------------

void TForm2::ClearAll()
{
    windows::EditRows(memo_b).clear();
    mitoka::ResetTally(Tally);
    fitResultColumn(windows::fromShiftJis(mitoka::columnText(mitoka::startupResultColumn())));
    ShowTally();
    replaceRow(Memo2, mitoka::TotalRow, {});
    fitResultColumn({});
}

void TForm2::B_B_ClsClick(HWND)
{
    ClearAll();
    SetFocus(memo_b);
}

void TForm2::B_B_endClick(HWND)
{
    ClearAll();
    PostMessageW(Handle, WM_CLOSE, 0, 0);
}

void TForm2::Button1Click(HWND)
{
    windows::copyWholeText(Handle, Memo1);
}

void TForm2::Button2Click(HWND)
{
    windows::copyWholeText(Handle, Memo2);
}

void TForm2::Panel2DblClick(HWND)
{
    // Owned by the window, which takes no input while the box is up; the
    // box itself stands in the middle of the screen.
    MessageBoxW(Handle, windows::fromUtf8(mitoka::ContactAddress).c_str(),
                windows::ApplicationTitle, MB_OK | MB_APPLMODAL);
}
