/*
 * Holds the table of window classes and answers the calls that register, find, describe and change
 * them. Application and system registrations meet in Register, which checks for a clash and copies
 * the caller's record into a shared WindowClass. Name and atom searches go through Lookup, whereas
 * calls that start from a window take the class straight from the window object. Reads and writes
 * of class values share ClassValue, so a write changes the one record that all windows of the
 * class refer to.
 */
#include "platform/window/window_class.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "platform/core/last_error.h"
#include "platform/core/winerror.h"
#include "platform/window/mouse.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

// Shared ownership lets a class found by Lookup outlive its removal from the table. Atoms are
// handed out upwards from 0xC000, and unregistering a class does not give its atom back.
struct ClassTable {
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
};

ClassTable& Classes()
{
    static ClassTable table;
    return table;
}

enum class Scope { Local, Global, System };

// The system flag outranks CS_GLOBALCLASS. The scope is worked out from the current style, so
// changing GCL_STYLE can move a class between local and global.
Scope ScopeOf(const WindowClass& c)
{
    if (c.system)
        return Scope::System;
    return (c.style & CS_GLOBALCLASS) ? Scope::Global : Scope::Local;
}

bool Names(const WindowClass& c, LPCWSTR nameOrAtom)
{
    if (IsAtomArgument(nameOrAtom))
        return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
    return SameClassName(c.name, nameOrAtom);
}

std::shared_ptr<WindowClass> Lookup(LPCWSTR nameOrAtom, HINSTANCE instance, bool localOnly)
{
    // A null pointer would otherwise count as an atom argument with value 0.
    if (!nameOrAtom)
        return nullptr;
    // One pass per scope makes the scope decide before registration order: a module's own class
    // hides a system class of the same name even when the system class was registered first. The
    // instance matters only in the local pass.
    for (Scope scope : {Scope::Local, Scope::Global, Scope::System}) {
        for (const auto& c : Classes().classes) {
            if (ScopeOf(*c) != scope || !Names(*c, nameOrAtom))
                continue;
            if (scope == Scope::Local && c->instance != instance)
                continue;
            return c;
        }
        if (localOnly)
            break;
    }
    return nullptr;
}

// Answers the atom, or 0 with the last error set. Negative extra sizes are refused here because
// the class size is later converted to an unsigned length.
ATOM Register(const WNDCLASSEXW& wc, bool system)
{
    if (!wc.lpszClassName || IsAtomArgument(wc.lpszClassName) || !*wc.lpszClassName || wc.cbClsExtra < 0 ||
        wc.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool global = (wc.style & CS_GLOBALCLASS) != 0;
    for (const auto& c : Classes().classes) {
        if (!SameClassName(c->name, wc.lpszClassName))
            continue;
        if (system && c->system)
            return c->atom;
        // Two modules may each have a local class of the same name, but a global class shares its
        // name with no other application class, whichever of them comes first. A system class of
        // that name is no obstacle to an application class, nor the reverse.
        if (!system && !c->system && (global || ScopeOf(*c) == Scope::Global || c->instance == wc.hInstance)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->atom = Classes().nextAtom++;
    c->style = wc.style;
    c->procedure = wc.lpfnWndProc;
    c->classExtra = wc.cbClsExtra;
    c->windowExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->smallIcon = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName && !IsAtomArgument(wc.lpszMenuName))
        c->menuName = wc.lpszMenuName;
    c->system = system;
    // The extra bytes start as zeros and are addressed by offset in ClassValue.
    c->extraBytes.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
    Classes().classes.push_back(c);
    return c->atom;
}

WNDCLASSEXW ToEx(const WNDCLASSW& wc)
{
    // Zero initialisation leaves hIconSm null, as the shorter record has no small icon.
    WNDCLASSEXW ex{};
    ex.cbSize = sizeof(ex);
    ex.style = wc.style;
    ex.lpfnWndProc = wc.lpfnWndProc;
    ex.cbClsExtra = wc.cbClsExtra;
    ex.cbWndExtra = wc.cbWndExtra;
    ex.hInstance = wc.hInstance;
    ex.hIcon = wc.hIcon;
    ex.hCursor = wc.hCursor;
    ex.hbrBackground = wc.hbrBackground;
    ex.lpszMenuName = wc.lpszMenuName;
    ex.lpszClassName = wc.lpszClassName;
    return ex;
}

// The pointer is borrowed from the window object, so it must not be kept beyond the current call.
WindowClass* ClassOf(HWND hwnd)
{
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return w->windowClass.get();
}

// Reads or replaces a class value; answers the previous one.
ULONG_PTR ClassValue(WindowClass& c, int index, const LONG_PTR* set, std::size_t width)
{
    // A null set makes this a plain read, which lets the Get and Set calls share the switch below.
    auto swap = [&](auto& field) { return static_cast<ULONG_PTR>(internal::SwapValue(field, set)); };
    switch (index) {
    case GCL_STYLE:
        return swap(c.style);
    case GCLP_WNDPROC:
        return swap(c.procedure);
    case GCLP_HCURSOR:
        return swap(c.cursor);
    case GCLP_HICON:
        return swap(c.icon);
    case GCLP_HICONSM:
        return swap(c.smallIcon);
    case GCLP_HBRBACKGROUND:
        return swap(c.background);
    case GCLP_HMODULE:
        return swap(c.instance);
    // The two sizes and the atom can only be read; a value passed in set is ignored.
    case GCL_CBWNDEXTRA:
        return static_cast<ULONG_PTR>(c.windowExtra);
    case GCL_CBCLSEXTRA:
        return static_cast<ULONG_PTR>(c.classExtra);
    case GCW_ATOM:
        return c.atom;
    default:
        break;
    }
    // Any other index is taken as a byte offset into the extra bytes. Only here does width matter:
    // the Long calls pass sizeof(LONG), the LongPtr calls sizeof(LONG_PTR).
    return static_cast<ULONG_PTR>(internal::SwapExtraBytes(c.extraBytes, index, set, width));
}

}  // namespace

ATOM RegisterSystemClass(const WNDCLASSEXW& wc) { return Register(wc, true); }

ATOM RegisterSystemClass(const wchar_t* name, UINT style, WNDPROC procedure, int windowExtra, LPCWSTR cursor)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = windowExtra;
    wc.hCursor = LoadCursorW(nullptr, cursor ? cursor : IDC_ARROW);
    wc.lpszClassName = name;
    return Register(wc, true);
}

std::shared_ptr<WindowClass> FindWindowClass(LPCWSTR nameOrAtom, HINSTANCE instance)
{
    return Lookup(nameOrAtom, instance, false);
}

bool SameClassName(const std::wstring& a, const std::wstring& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // "Button" and "BUTTON" match; the folding is per character and follows the C locale.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

}  // namespace platform

using platform::WindowClass;

ATOM RegisterClassExW(const WNDCLASSEXW* wc)
{
    // The size check comes before any other field is read, so a caller that forgot to set cbSize
    // gets an error.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return platform::Register(*wc, false);
}

ATOM RegisterClassW(const WNDCLASSW* wc)
{
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return platform::Register(platform::ToEx(*wc), false);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance)
{
    auto& classes = platform::Classes().classes;
    auto c = platform::Lookup(className, instance, false);
    // A system class is reported as missing, which keeps applications from removing it.
    if (!c || c->system) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // c is a separate shared pointer, so the value being compared stays intact while remove shifts
    // the elements.
    classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out)
{
    auto c = platform::FindWindowClass(className, instance);
    if (!c || !out) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    out->cbSize = sizeof(WNDCLASSEXW);
    out->style = c->style;
    out->lpfnWndProc = c->procedure;
    out->cbClsExtra = c->classExtra;
    out->cbWndExtra = c->windowExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    // The two text pointers lead into the class's own strings, so they hold only as long as the
    // class does. The caller must not free them.
    out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    out->lpszClassName = c->name.c_str();
    out->hIconSm = c->smallIcon;
    return c->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* out)
{
    WNDCLASSEXW ex{};
    const BOOL atom = GetClassInfoExW(instance, className, &ex);
    if (!atom || !out)
        return FALSE;
    out->style = ex.style;
    out->lpfnWndProc = ex.lpfnWndProc;
    out->cbClsExtra = ex.cbClsExtra;
    out->cbWndExtra = ex.cbWndExtra;
    out->hInstance = ex.hInstance;
    out->hIcon = ex.hIcon;
    out->hCursor = ex.hCursor;
    out->hbrBackground = ex.hbrBackground;
    out->lpszMenuName = ex.lpszMenuName;
    out->lpszClassName = ex.lpszClassName;
    return atom;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount)
{
    WindowClass* c = platform::ClassOf(hwnd);
    if (!c || !buffer || maxCount <= 0)
        return 0;
    // One place is kept for the terminator: "Button" with maxCount 4 gives "But" and answers 3.
    const int n = std::min<int>(static_cast<int>(c->name.size()), maxCount - 1);
    std::wmemcpy(buffer, c->name.data(), static_cast<std::size_t>(n));
    buffer[n] = L'\0';
    return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index)
{
    WindowClass* c = platform::ClassOf(hwnd);
    return c ? platform::ClassValue(*c, index, nullptr, sizeof(LONG_PTR)) : 0;
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    WindowClass* c = platform::ClassOf(hwnd);
    return c ? platform::ClassValue(*c, index, &value, sizeof(LONG_PTR)) : 0;
}

DWORD GetClassLongW(HWND hwnd, int index)
{
    WindowClass* c = platform::ClassOf(hwnd);
    return c ? static_cast<DWORD>(platform::ClassValue(*c, index, nullptr, sizeof(LONG))) : 0;
}

DWORD SetClassLongW(HWND hwnd, int index, LONG value)
{
    WindowClass* c = platform::ClassOf(hwnd);
    // ClassValue takes a pointer to LONG_PTR, so the value is widened with its sign first; passing
    // the address of a LONG would read too many bytes on a 64-bit system.
    const LONG_PTR wide = value;
    return c ? static_cast<DWORD>(platform::ClassValue(*c, index, &wide, sizeof(LONG))) : 0;
}
