#include "accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <new>

namespace mitoka::windows {
namespace {

// MinGW-w64's oleacc import library lists IID_IAccessible as a function, so
// the linker may bind that name to an import thunk rather than the GUID (and
// every call then asks for a garbage interface). The compiler's own copy of
// the GUID does not depend on the libraries or their order.
const IID &accessibleInterface = __uuidof(IAccessible);

// The system's accessible object of a window with its own name and
// description. Every other call goes to the system's object.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible *system, const wchar_t *name, const wchar_t *description)
        : m_system(system), m_name(name), m_description(description)
    {
    }
    NamedAccessible(const NamedAccessible &) = delete;
    NamedAccessible &operator=(const NamedAccessible &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, accessibleInterface)) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        // The children's enumerator and the window handle come from the
        // system's object; nothing else does, so that COM marshals this
        // object (never the system's, through its IMarshal) to the client.
        if (IsEqualIID(id, IID_IEnumVARIANT) || IsEqualIID(id, IID_IOleWindow))
            return m_system->QueryInterface(id, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return m_system->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return m_system->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override
    {
        return m_system->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argument) override
    {
        return m_system->Invoke(member, id, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: the name and description of the object itself are ours.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (isSelf(child))
            return answer(m_name, name);
        return m_system->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (isSelf(child))
            return answer(m_description, description);
        return m_system->get_accDescription(child, description);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return m_system->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override
    {
        return m_system->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        return m_system->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return m_system->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return m_system->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override
    {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return m_system->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override
    {
        return m_system->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        return m_system->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return m_system->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return m_system->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height,
                                          VARIANT child) override
    {
        return m_system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        return m_system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *child) override
    {
        return m_system->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return m_system->accDoDefaultAction(child);
    }
    // The names come from the form: nobody renames them.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_system->put_accValue(child, value);
    }

private:
    ~NamedAccessible() { m_system->Release(); }

    static bool isSelf(const VARIANT &child)
    {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // S_FALSE with no string when the form gives none, as the system's
    // objects answer for a property they lack.
    static HRESULT answer(const wchar_t *text, BSTR *out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!text || !*text)
            return S_FALSE;
        *out = SysAllocString(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible *m_system;
    const wchar_t *m_name;
    const wchar_t *m_description;
    std::atomic<ULONG> m_references{1};
};

struct Names {
    const wchar_t *name;
    const wchar_t *description;
};

LRESULT CALLBACK namedControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data)
{
    if (message == WM_GETOBJECT) {
        const auto &names = *reinterpret_cast<const Names *>(data);
        if (LRESULT answered =
                answerAccessibleObject(control, wParam, lParam, names.name, names.description))
            return answered;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, namedControlProcedure, id);
        delete reinterpret_cast<const Names *>(data);
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

LRESULT answerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const wchar_t *name,
                               const wchar_t *description)
{
    // The object id comes as a 32-bit value in the low half of lParam.
    if (LONG(DWORD(lParam)) != OBJID_CLIENT)
        return 0;
    IAccessible *system = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, accessibleInterface,
                                         reinterpret_cast<void **>(&system))) ||
        !system)
        return 0;
    auto *named = new (std::nothrow) NamedAccessible(system, name, description);
    if (!named) {
        system->Release();
        return 0;
    }
    // LresultFromObject holds its own reference while the caller has not
    // taken the object; a negative result is an error, passed on as none.
    const LRESULT result = LresultFromObject(accessibleInterface, wParam, named);
    named->Release();
    return result > 0 ? result : 0;
}

void nameControl(HWND control, const wchar_t *name, const wchar_t *description)
{
    auto *names = new Names{name, description};
    if (!SetWindowSubclass(control, namedControlProcedure, 0x4E41, DWORD_PTR(names)))
        delete names;
}

} // namespace mitoka::windows
