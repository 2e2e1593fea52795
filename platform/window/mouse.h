// The mouse: cursor position and shape, cursor clipping, double clicks and mouse tracking (hover and
// leave on the clock).
#pragma once

#include "platform/window/messages.h"

BOOL GetCursorPos(LPPOINT point);
// Moves the cursor; the move reaches the window under it like an injected move.
BOOL SetCursorPos(int x, int y);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Confines the cursor to [left, right) x [top, bottom); null frees it (the virtual screen bounds it).
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(LPRECT rect);

#define IDC_ARROW ((LPCWSTR)(ULONG_PTR)32512)
#define IDC_IBEAM ((LPCWSTR)(ULONG_PTR)32513)
#define IDC_WAIT ((LPCWSTR)(ULONG_PTR)32514)
#define IDC_CROSS ((LPCWSTR)(ULONG_PTR)32515)
#define IDC_UPARROW ((LPCWSTR)(ULONG_PTR)32516)
#define IDC_SIZENWSE ((LPCWSTR)(ULONG_PTR)32642)
#define IDC_SIZENESW ((LPCWSTR)(ULONG_PTR)32643)
#define IDC_SIZEWE ((LPCWSTR)(ULONG_PTR)32644)
#define IDC_SIZENS ((LPCWSTR)(ULONG_PTR)32645)
#define IDC_SIZEALL ((LPCWSTR)(ULONG_PTR)32646)
#define IDC_NO ((LPCWSTR)(ULONG_PTR)32648)
#define IDC_HAND ((LPCWSTR)(ULONG_PTR)32649)

// System cursors (null instance): the same handle for the same id every time. Module cursors come
// from the module's resources (LoadImageW with IMAGE_CURSOR, shared).
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyCursor(HCURSOR cursor);

UINT GetDoubleClickTime();

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

// One window is tracked at a time. TME_LEAVE: WM_MOUSELEAVE (WM_NCMOUSELEAVE with TME_NONCLIENT) is
// posted once when the mouse leaves the window's client (non-client) area, at once when it is not
// there when tracking starts, and ends all tracking. TME_HOVER: WM_MOUSEHOVER once the cursor has
// rested within the hover rectangle for the hover time. While the window holds the capture the mouse
// counts as over it.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT event);
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT event);

namespace platform {

// The id a system cursor was loaded with (IDC_ARROW's 32512 ...), 0 for another cursor.
UINT SystemCursorId(HCURSOR cursor);

}  // namespace platform
