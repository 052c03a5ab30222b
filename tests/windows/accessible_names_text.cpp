// Prints what screen readers read of mitoka.exe's window through Active
// Accessibility: for the window and each of its controls, one line in UTF-8
// of its control id (0 for the window), name, description and role number,
// separated by tabs, for the window checks. Exit status 1 when the window
// is not there or an object cannot be read.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

std::string utf8(const wchar_t *wide)
{
    if (!wide)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

std::string text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR *),
                 IAccessible &object)
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    std::string result;
    if (SUCCEEDED((object.*get)(self, &value)) && value)
        result = utf8(value);
    SysFreeString(value);
    return result;
}

bool print(HWND window, int id)
{
    IAccessible *object = nullptr;
    // __uuidof, not IID_IAccessible: MinGW-w64's oleacc import library lists
    // that name as a function, whose thunk the linker may give instead.
    const HRESULT found = AccessibleObjectFromWindow(
        window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void **>(&object));
    if (FAILED(found) || !object) {
        std::fprintf(stderr, "control %d: no accessible object (0x%08lx)\n", id,
                     static_cast<unsigned long>(found));
        return false;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(self, &role);
    std::printf("%d\t%s\t%s\t%ld\n", id, text(&IAccessible::get_accName, *object).c_str(),
                text(&IAccessible::get_accDescription, *object).c_str(),
                role.vt == VT_I4 ? role.lVal : -1L);
    object->Release();
    return true;
}

bool failed = false;

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    if (!print(control, GetDlgCtrlID(control)))
        failed = true;
    return TRUE;
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = FindWindowW(L"MitokaForm2", nullptr);
    if (!window) {
        std::fputs("the window of mitoka.exe is not there\n", stderr);
        return 1;
    }
    if (!print(window, 0))
        failed = true;
    EnumChildWindows(window, printControl, 0);
    CoUninitialize();
    return failed ? 1 : 0;
}
