// Painting bookkeeping. Every window keeps an update region (client coordinates) with a pending erase
// and a pending frame; WM_PAINT is made for a window whose region is not empty, when the queue holds
// nothing else, parents before children. Hidden windows, windows whose WM_SETREDRAW is off (or an
// ancestor's; redraw off also clears WS_VISIBLE, and such a window stays composed as it was) and the locked window (LockWindowUpdate) with its descendants are not painted, and
// invalidating them has no effect (except for the locked window, whose invalidations wait for the
// unlock).
#pragma once

#include <vector>

#include "platform/gdi/region.h"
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
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// The bounding box of the update region in client coordinates; FALSE when it is empty.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Copies the update region (client coordinates) into region; answers NULLREGION, SIMPLEREGION,
// COMPLEXREGION or ERROR.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// Sends WM_PAINT at once when the window needs painting.
BOOL UpdateWindow(HWND hwnd);
// RDW_ERASENOW sends the pending WM_NCPAINT and WM_ERASEBKGND at once (the update region stays for
// WM_PAINT); RDW_UPDATENOW paints at once.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// One window at a time; null unlocks.
BOOL LockWindowUpdate(HWND hwnd);

// The window region (window coordinates) restricts where the window is hit and drawn. The window owns
// the region from then on (the handle is deleted); null removes it. GetWindowRgn copies it into region
// and answers its kind, ERROR when the window has none.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN region);

namespace platform {

// What BeginPaint takes from a window: the update region (client coordinates) and whether an erase
// and a frame repaint are pending. The window is validated.
struct PendingPaint {
    Region update;
    bool erase = false;
    bool frame = false;
};
PendingPaint TakeUpdate(HWND hwnd);
// Whether a window's painting is suppressed (WM_SETREDRAW off on it or an ancestor, or locked).
bool IsPaintSuppressed(HWND hwnd);
HWND LockedWindow();
// How many times the window has been painted (BeginPaint) since it was created; 0 for no window. Tests
// read it to see that a pass paints each window once.
int PaintCount(HWND hwnd);

// The part of a window (its whole window rectangle, or only the client area) that is on the screen,
// in screen coordinates: cut to every ancestor's client area and to the window regions, less the
// siblings above it (of the window and of each ancestor) where it or that ancestor has
// WS_CLIPSIBLINGS (always for top-level windows, unless clipTopLevelSiblings is false: window DCs draw
// on their top-level window's own surface), and less its visible children when clipChildren. Empty for
// a hidden or message-only window.
Region VisibleRegion(HWND hwnd, bool clientOnly, bool clipChildren, bool clipTopLevelSiblings = true);
// A window's rectangle on the screen cut to its window region.
Region WindowShape(HWND hwnd);
// The window region of a window in window coordinates, null when it has none.
const Region* WindowRegion(HWND hwnd);
// The visible windows from the bottom of the z-order to the top, each parent before its children: the
// order in which the desktop composes them.
std::vector<HWND> CompositionOrder();

}  // namespace platform
