// Window device contexts and painting: GetDC, GetWindowDC, GetDCEx, ReleaseDC, BeginPaint, EndPaint and
// the default painting of DefWindowProc (the erase with the class brush, the non-client frame, WM_PRINT).
// Every top-level window has a surface of its window rectangle's size; its children draw into it at
// their place, clipped as Win32 clips them (ancestors' client areas, WS_CLIPSIBLINGS, WS_CLIPCHILDREN,
// window regions). Other top-level windows do not clip each other: the desktop compositor
// (compositor.h) lays the surfaces over each other. The screen DC (GetDC(NULL)) draws on the composed
// desktop and reads it (a screen capture).
#pragma once

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/window/messages.h"

constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_NORESETATTRS = 0x00000004;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
constexpr DWORD DCX_EXCLUDEUPDATE = 0x00000100;
constexpr DWORD DCX_INTERSECTUPDATE = 0x00000200;
constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400;
constexpr DWORD DCX_VALIDATE = 0x00200000;

constexpr LPARAM PRF_CHECKVISIBLE = 0x00000001;
constexpr LPARAM PRF_NONCLIENT = 0x00000002;
constexpr LPARAM PRF_CLIENT = 0x00000004;
constexpr LPARAM PRF_ERASEBKGND = 0x00000008;
constexpr LPARAM PRF_CHILDREN = 0x00000010;
constexpr LPARAM PRF_OWNED = 0x00000020;

// The client area's DC (null window or the desktop window: the screen DC). Each call makes a new DC with
// the default attributes; ReleaseDC deletes it. The DC of a hidden window, or of the locked window
// (LockWindowUpdate) and its descendants without DCX_LOCKWINDOWUPDATE, draws nothing.
HDC GetDC(HWND hwnd);
// The whole window, non-client area included, with (0, 0) at the window's top-left corner.
HDC GetWindowDC(HWND hwnd);
// DCX_WINDOW, DCX_CLIPCHILDREN, DCX_CLIPSIBLINGS, DCX_LOCKWINDOWUPDATE and DCX_INTERSECTRGN /
// DCX_EXCLUDERGN with a region in the window's client coordinates (window coordinates with DCX_WINDOW)
// are honoured; the cache flags change nothing.
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);

// Takes the update region (validating the window), sends WM_NCPAINT when the frame is to be drawn and
// WM_ERASEBKGND when an erase is pending (fErase answers TRUE when the window did not erase), and
// answers a DC clipped to the update region; rcPaint is the region's bounding box.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

namespace platform {

// The surface a top-level window's pixels live in (made on first use, kept at the window's size with
// its content); null for a window that is not on the screen (message-only windows).
std::shared_ptr<gdi::Surface> WindowSurface(HWND hwnd);

// DefWindowProc's painting: WM_ERASEBKGND fills the clip box with the class brush (answers whether it
// did), WM_NCPAINT draws the borders the style asks for, WM_PRINT draws the window into a DC as the
// PRF_* flags say, WM_PAINT paints nothing between BeginPaint and EndPaint.
LRESULT DefaultEraseBackground(HWND hwnd, HDC dc);
void DefaultPaintNonClient(HWND hwnd);
void DefaultPrint(HWND hwnd, HDC dc, LPARAM flags);
void DefaultPaint(HWND hwnd);

}  // namespace platform
