// Window classes. A class is found by name (compared without case) or atom: first the classes that the
// given module registered, then the global ones (CS_GLOBALCLASS), then the system classes that the
// platform's own facilities register (the system controls, the menu window, the desktop).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/messages.h"

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

// cbSize is the size of this record on this system (sizeof(WNDCLASSEXW)).
struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

#define MAKEINTATOM(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))

// Last-error codes of the window calls.
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr DWORD ERROR_INVALID_INDEX = 1413;
constexpr DWORD ERROR_NO_WILDCARD_CHARACTERS = 1417;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr DWORD ERROR_INVALID_WINDOW_STYLE = 2002;

ATOM RegisterClassW(const WNDCLASSW* wc);
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* out);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* out);
int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount);
// Class values (GCL_STYLE, GCLP_HCURSOR ...) and the class's extra bytes (offsets from 0). A changed
// value holds for every window of the class.
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);
DWORD GetClassLongW(HWND hwnd, int index);
DWORD SetClassLongW(HWND hwnd, int index, LONG value);

namespace platform {

struct WindowClass {
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;
    bool system = false;
    std::vector<BYTE> extraBytes;
    int windowCount = 0;  // live windows of the class
};

// Registers a class of the platform itself: found from every module, never unregistered. Registering
// a name again replaces nothing and answers the existing atom.
ATOM RegisterSystemClass(const WNDCLASSEXW& wc);
// The same for the usual case: no background brush, the arrow cursor unless another system cursor is
// named.
ATOM RegisterSystemClass(const wchar_t* name, UINT style, WNDPROC procedure, int windowExtra = 0,
                         LPCWSTR cursor = nullptr);

// The class a name or an atom (a value below 0x10000) names for a module; null when there is none.
std::shared_ptr<WindowClass> FindWindowClass(LPCWSTR nameOrAtom, HINSTANCE instance);

// Whether a name argument is an atom rather than a text.
inline bool IsAtomArgument(LPCWSTR name) { return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0; }

// Compares class names the way the window calls do: without case.
bool SameClassName(const std::wstring& a, const std::wstring& b);

}  // namespace platform
