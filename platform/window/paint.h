// Painting bookkeeping. Every window keeps an update region (client coordinates) with a pending erase
// and a pending frame; WM_PAINT is made for a window whose region is not empty, when the queue holds
// nothing else, parents before children. Hidden windows, windows whose WM_SETREDRAW is off (or an
// ancestor's) and the locked window (LockWindowUpdate) with its descendants are not painted, and
// invalidating them has no effect (except for the locked window, whose invalidations wait for the
// unlock).
#pragma once

#include "platform/window/messages.h"

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// Without RDW_ALLCHILDREN or RDW_NOCHILDREN a window's children take part when it lacks
// WS_CLIPCHILDREN (InvalidateRect and ValidateRect follow the same rule).
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// The bounding box of the update region in client coordinates; FALSE when it is empty.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when the window needs painting.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// One window at a time; null unlocks.
BOOL LockWindowUpdate(HWND hwnd);

namespace platform {

// What BeginPaint takes from a window: the update box (client coordinates) and whether an erase and a
// frame repaint are pending. The window is validated.
struct PendingPaint {
    RECT update{};
    bool erase = false;
    bool frame = false;
};
PendingPaint TakeUpdate(HWND hwnd);
// Whether a window's painting is suppressed (WM_SETREDRAW off on it or an ancestor, or locked).
bool IsPaintSuppressed(HWND hwnd);
HWND LockedWindow();

}  // namespace platform
