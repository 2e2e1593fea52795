// The window calls: creation and destruction, the tree, geometry and z-order, visibility, state,
// text, properties and message sending. Messages follow Win32's order (see docs/ARCHITECTURE.md).
#pragma once

#include <cstddef>
#include <functional>

#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window_class.h"

// Creation sends WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE inside the call, then
// shows a WS_VISIBLE window (WM_SHOWWINDOW, WM_WINDOWPOSCHANGING/CHANGED, activation of a top-level
// window) and last sends WM_PARENTNOTIFY to the parent. A child needs a parent; for any other window
// a parent argument names the owner (its top-level window); HWND_MESSAGE makes a message-only window.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                   HMENU menuOrId, HINSTANCE instance, LPVOID param);
// Destroys the owned windows first, hides the window, sends WM_DESTROY to it and then to its
// descendants (parents first) and WM_NCDESTROY to the descendants and last to it (children first).
// Its timers, properties, capture and focus go with it; messages posted to it are dropped.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a procedure that GetWindowLongPtrW(GWLP_WNDPROC) or a class answered (a plain procedure or
// a procedure made by platform::CreateWindowProcThunk).
LRESULT CallWindowProcW(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The tree
HWND GetDesktopWindow();
// The parent of a child window, the owner of a WS_POPUP window, otherwise null.
HWND GetParent(HWND hwnd);
// Moves a window under another parent (null: the desktop) at the top of its new siblings; the window
// keeps its coordinates, now in the new parent's client area. Answers the previous parent.
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT command);
HWND GetTopWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// The first child of parent (null: top-level windows; HWND_MESSAGE: message-only windows) after
// childAfter whose class and text match (null matches everything).
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

// Geometry. Client rectangles start at (0, 0); window rectangles are in screen coordinates.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// Maps points from one window's client coordinates to another's (null: the screen); answers the
// horizontal offset in the low word and the vertical in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The window rectangle that holds a client rectangle for a style (the borders WS_BORDER,
// WS_DLGFRAME, WS_THICKFRAME, WS_CAPTION, WS_EX_CLIENTEDGE, WS_EX_STATICEDGE and WS_EX_DLGMODALFRAME
// add). Windows here have no menu bar and no scroll bars.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// Sends WM_WINDOWPOSCHANGING, WM_NCCALCSIZE when the size changes, activates a top-level window
// unless SWP_NOACTIVATE, then sends WM_WINDOWPOSCHANGED (whose default processing sends WM_MOVE and
// WM_SIZE) when anything changed.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// SW_HIDE, SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE and SW_SHOWNORMAL (the other commands show like
// SW_SHOW: windows here are never minimised or maximised). Answers whether it was visible.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
// The deepest visible, enabled window under a screen point that does not answer HTTRANSPARENT.
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

// State
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);
int GetWindowTextLengthW(HWND hwnd);
BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE value);
HANDLE GetPropW(HWND hwnd, LPCWSTR name);
HANDLE RemovePropW(HWND hwnd, LPCWSTR name);

// The thread and process of a window: every window belongs to the one user-interface thread.
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

namespace platform {

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// A window procedure bound to state (what the class libraries build with their thunks): the answer
// can be stored wherever a WNDPROC goes (GWLP_WNDPROC, a class) and is called through
// CallWindowProcW. It stays valid until DestroyWindowProcThunk.
WNDPROC CreateWindowProcThunk(WindowProcedure procedure);
void DestroyWindowProcThunk(WNDPROC thunk);

// The sizes of the non-client borders that a style gives (left, top, right and bottom insets).
RECT NonClientInsets(DWORD style, DWORD exStyle);

// The windows alive (made and not yet destroyed), the desktop window and the message root left out.
std::size_t LiveWindowCount();

}  // namespace platform
