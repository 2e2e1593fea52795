// Window state: enabled, the window values (style, ids, procedure, extra bytes), text and properties.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/last_error.h"
#include "platform/window/focus.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace {

using platform::WindowObject;
using platform::WindowSystem;
namespace internal = platform::internal;

// Replaces a style word, with WM_STYLECHANGING / WM_STYLECHANGED around the change.
LONG_PTR ChangeStyle(HWND hwnd, int index, DWORD value)
{
    // w is dereferenced without a check, so callers pass a handle they have just looked up, as
    // WindowValue does.
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
    STYLESTRUCT change{field, value};
    SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The WM_STYLECHANGING handler may have destroyed the window, which would leave w and field
    // dangling. The window is looked up again, and a vanished one answers 0.
    w = WindowSystem::Get().Find(hwnd);
    if (!w)
        return 0;
    DWORD& again = index == GWL_STYLE ? w->style : w->exStyle;
    const DWORD old = again;
    // The handler receives the address of change and may edit styleNew, so what it left there is
    // stored rather than value. The old style is read again just before, in case the handler
    // changed the field itself.
    again = change.styleNew;
    change.styleOld = old;
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // The cast through LONG keeps the sign: a style of 0x80000000 comes back as a negative number
    // in a 64-bit LONG_PTR, the same as for a plain read in WindowValue.
    return static_cast<LONG_PTR>(static_cast<LONG>(old));
}

// Reads (set null) or replaces a window value; answers the previous one.
LONG_PTR WindowValue(HWND hwnd, int index, const LONG_PTR* set, std::size_t width)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* w = internal::Window(hwnd);
    if (!w)
        return 0;
    auto swap = [&](auto& field) { return internal::SwapValue(field, set); };
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE:
        // A write goes through ChangeStyle because it has to send messages. A read sends none.
        if (set)
            return ChangeStyle(hwnd, index, static_cast<DWORD>(*set));
        return static_cast<LONG_PTR>(static_cast<LONG>(index == GWL_STYLE ? w->style : w->exStyle));
    case GWLP_WNDPROC:
        return swap(w->procedure);
    case GWLP_HINSTANCE:
        return swap(w->instance);
    case GWLP_ID:
        return swap(w->id);
    case GWLP_USERDATA:
        return swap(w->userData);
    case GWLP_HWNDPARENT:
        // A child window answers its tree parent and ignores set, so moving it takes SetParent.
        // For other windows this index reads or replaces the owner.
        if (ws.IsChildWindow(*w))
            return reinterpret_cast<LONG_PTR>(w->parent);
        return swap(w->owner);
    default:
        break;
    }
    // The remaining indexes are byte offsets into the window's extra bytes. An unknown negative
    // index ends up here too and is refused with ERROR_INVALID_INDEX.
    return internal::SwapExtraBytes(w->extraBytes, index, set, width);
}

// Gives atoms and strings one key space: atom 5 is stored under "#5", so a property set by that
// string is the same property.
std::wstring PropertyKey(LPCWSTR name)
{
    if (platform::IsAtomArgument(name))
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

}  // namespace

namespace platform::internal {

LONG_PTR SwapExtraBytes(std::vector<BYTE>& bytes, int index, const LONG_PTR* set, std::size_t width)
{
    // The negative test comes first because the cast would turn -1 into a huge offset. With 12
    // extra bytes and a width of 8, index 4 still fits (4 + 8 = 12) and index 5 does not.
    if (index < 0 || static_cast<std::size_t>(index) + width > bytes.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR old = 0;
    // The offset need not be aligned, hence memcpy instead of a typed read. A width of 4 leaves
    // the upper half of old zero, and the cast below then restores the sign.
    std::memcpy(&old, bytes.data() + index, width);
    if (width == sizeof(LONG))
        old = static_cast<LONG>(old);
    if (set)
        std::memcpy(bytes.data() + index, set, width);
    return old;
}

}  // namespace platform::internal

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowObject* w = internal::Window(hwnd);
    if (!w)
        return FALSE;
    // The answer is the state before the call, not success. Asking for the state the window
    // already has sends no message.
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessageW(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // The window cancels its modes while it is still enabled. Its handler may destroy it, so
        // the pointer is fetched again before the style is written.
        SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
        if ((w = WindowSystem::Get().Find(hwnd)) == nullptr)
            return FALSE;
        w->style |= WS_DISABLED;
        // The focus leaves after the disabled bit is set and before WM_ENABLE is sent. Only a
        // focus on this very window is dropped, not one on a child of it.
        if (GetFocus() == hwnd)
            SetFocus(nullptr);
        SendMessageW(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(WindowValue(hwnd, index, nullptr, sizeof(LONG))); }

LONG SetWindowLongW(HWND hwnd, int index, LONG value)
{
    // Widening keeps the sign, so a negative value stays negative in the LONG_PTR that WindowValue
    // reads.
    const LONG_PTR wide = value;
    return static_cast<LONG>(WindowValue(hwnd, index, &wide, sizeof(LONG)));
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return WindowValue(hwnd, index, nullptr, sizeof(LONG_PTR)); }

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    return WindowValue(hwnd, index, &value, sizeof(LONG_PTR));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!internal::Window(hwnd))
        return FALSE;
    // The text travels as WM_SETTEXT, so the window's procedure decides what to do with it. A null
    // text is sent as an empty string, which spares handlers a null pointer.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount)
{
    if (!internal::Window(hwnd) || !buffer || maxCount <= 0)
        return 0;
    // Terminated beforehand, so the caller gets a valid string even from a procedure that ignores
    // WM_GETTEXT.
    buffer[0] = L'\0';
    return static_cast<int>(
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    if (!internal::Window(hwnd))
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE value)
{
    WindowObject* w = internal::Window(hwnd);
    if (!w || !name)
        return FALSE;
    // Setting a name again replaces its value, and the previous handle is not released here. A
    // stored null reads back from GetPropW just like a missing property.
    w->properties[PropertyKey(name)] = value;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name)
{
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->properties.find(PropertyKey(name));
    return it == w->properties.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name)
{
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    if (!w || !name)
        return nullptr;
    auto it = w->properties.find(PropertyKey(name));
    if (it == w->properties.end())
        return nullptr;
    // Copied out first, because erase invalidates the iterator.
    HANDLE value = it->second;
    w->properties.erase(it);
    return value;
}
