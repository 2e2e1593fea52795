/*
 * Answers for the cursor's position, shape and clip from the shared input state, gives out system
 * cursors, and tracks one window at a time for hover and leave. TrackMouseEvent starts the
 * tracking; MouseReached, CaptureReleased and CheckMouseTracking later compare the tracked window
 * with the mouse's current target. What they find is posted, not sent, so it arrives through the
 * message queue. The queue calls CheckMouseTracking while it looks for a message and
 * NextTrackingDue to learn how long it may wait.
 */
#include "platform/window/mouse.h"

#include <cstdlib>
#include <limits>

#include "platform/core/clock.h"
#include "platform/core/handle_table.h"
#include "platform/core/last_error.h"
#include "platform/core/winerror.h"
#include "platform/gdi/icons.h"
#include "platform/window/desktop.h"
#include "platform/window/focus.h"
#include "platform/window/input_state.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace {

namespace internal = platform::internal;

struct SystemCursor {
    UINT id;
};

struct Cursors {
    platform::HandleTable<HICON, SystemCursor> table;
    // One handle per id: LoadCursorW answers the same one each time, so handles can be compared.
    std::vector<std::pair<UINT, HCURSOR>> loaded;
};

Cursors& TheCursors()
{
    static Cursors cursors;
    return cursors;
}

bool IsSystemCursorId(UINT id) { return id >= 32512 && id <= 32651; }

struct Tracking {
    // Null means that nothing is tracked; assigning Tracking{} is how tracking ends.
    HWND hwnd = nullptr;
    DWORD flags = 0;
    UINT hoverTime = 0;
    POINT anchor{};
    std::uint64_t hoverStart = 0;
    bool hoverArmed = false;
    // Starts at a tick the clock does not reach, so the first check is not skipped.
    std::uint64_t lastCheck = std::numeric_limits<std::uint64_t>::max();
};

Tracking& TheTracking()
{
    static Tracking tracking;
    return tracking;
}

std::uint64_t Now() { return platform::CurrentClock().TickMilliseconds(); }

// The window that mouse messages go to now, and the hit code they carry.
internal::Hit CurrentTarget()
{
    // While a window has the capture it counts as hit in its client area, wherever the cursor is,
    // so non-client tracking is then taken as left.
    if (const HWND capture = GetCapture())
        return {capture, HTCLIENT};
    return internal::HitTestScreen(internal::Input().cursor);
}

bool Over(const Tracking& t, HWND target, LRESULT hit)
{
    if (target != t.hwnd)
        return false;
    return (t.flags & TME_NONCLIENT) ? hit != HTCLIENT : hit == HTCLIENT;
}

void PostLeave(Tracking& t)
{
    PostMessageW(t.hwnd, (t.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    t = Tracking{};
}

// The mouse is no longer over the tracked window: leave tracking posts, hover tracking just ends.
bool Left(Tracking& t)
{
    if (t.flags & TME_LEAVE) {
        PostLeave(t);
        return true;
    }
    t = Tracking{};
    return false;
}

void PostHover(Tracking& t)
{
    const POINT cursor = internal::Input().cursor;
    if (t.flags & TME_NONCLIENT) {
        const internal::Hit hit = CurrentTarget();
        PostMessageW(t.hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(hit.code), MAKELPARAM(cursor.x, cursor.y));
    } else {
        POINT client = cursor;
        ScreenToClient(t.hwnd, &client);
        PostMessageW(t.hwnd, WM_MOUSEHOVER, internal::MouseKeyFlags(internal::Input().asyncKeys),
                     MAKELPARAM(client.x, client.y));
    }
    // A hover is reported once per request; a leave request made with it stays active.
    t.hoverArmed = false;
    t.flags &= ~TME_HOVER;
    if (!(t.flags & TME_LEAVE))
        t = Tracking{};
}

bool OutsideHoverRect(POINT anchor, POINT pt)
{
    const auto& d = platform::Desktop();
    // A hover width of 4 around x = 100 allows 98 to 102; 103 is outside.
    return std::abs(pt.x - anchor.x) > static_cast<int>(d.hoverWidth / 2) ||
           std::abs(pt.y - anchor.y) > static_cast<int>(d.hoverHeight / 2);
}

}  // namespace

namespace platform::internal {

bool MouseReached(HWND target, LRESULT hit, POINT screen, bool moved)
{
    Tracking& t = TheTracking();
    if (!t.hwnd)
        return false;
    if (!IsWindow(t.hwnd)) {
        t = Tracking{};
        return false;
    }
    if (!Over(t, target, hit))
        return Left(t);
    // Only a move out of the hover rectangle restarts the time, from the new point; smaller
    // movements let it run on.
    if (moved && t.hoverArmed && OutsideHoverRect(t.anchor, screen)) {
        t.anchor = screen;
        t.hoverStart = Now();
    }
    return false;
}

void CaptureReleased()
{
    Tracking& t = TheTracking();
    if (!t.hwnd)
        return;
    // Without the capture the window under the cursor counts again, which may not be the tracked
    // one.
    const Hit hit = CurrentTarget();
    if (!Over(t, hit.hwnd, hit.code))
        Left(t);
}

bool CheckMouseTracking()
{
    Tracking& t = TheTracking();
    if (!t.hwnd)
        return false;
    const std::uint64_t now = Now();
    // One check per clock tick spares repeated hit tests when the queue is peeked many times
    // within it.
    if (now == t.lastCheck)
        return false;
    t.lastCheck = now;
    if (!IsWindow(t.hwnd)) {
        t = Tracking{};
        return false;
    }
    const Hit hit = CurrentTarget();
    if (!Over(t, hit.hwnd, hit.code))
        return Left(t);
    // Started at 1000 with a hover time of 400, it posts at 1400, not at 1399.
    if (t.hoverArmed && now >= t.hoverStart + t.hoverTime) {
        PostHover(t);
        return true;
    }
    return false;
}

std::optional<std::uint64_t> NextTrackingDue()
{
    const Tracking& t = TheTracking();
    // Leave tracking alone has no due time; it depends on the mouse's target and not on the clock.
    if (t.hwnd && t.hoverArmed)
        return t.hoverStart + t.hoverTime;
    return std::nullopt;
}

void ForgetTracking(HWND hwnd)
{
    if (TheTracking().hwnd == hwnd)
        TheTracking() = Tracking{};
}

void ResetTracking() { TheTracking() = Tracking{}; }

}  // namespace platform::internal

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = internal::Input().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    platform::input::MoveTo(x, y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = internal::Input().cursorShape;
    internal::Input().cursorShape = cursor;
    return previous;
}

HCURSOR GetCursor() { return internal::Input().cursorShape; }

BOOL ClipCursor(const RECT* rect)
{
    if (rect)
        internal::Input().clip = *rect;
    else
        internal::Input().clip.reset();
    return TRUE;
}

BOOL GetClipCursor(LPRECT rect)
{
    if (!rect)
        return FALSE;
    *rect = internal::Input().clip ? *internal::Input().clip : platform::VirtualScreen();
    return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (instance)
        return static_cast<HCURSOR>(LoadImageW(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    const auto id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    // Without an instance the name must be a number in the pointer, within the system range; a
    // string name fails.
    if (!platform::IsAtomArgument(name) || !IsSystemCursorId(id)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    Cursors& c = TheCursors();
    for (const auto& [loadedId, handle] : c.loaded)
        if (loadedId == id)
            return handle;
    const HCURSOR handle = c.table.Add(std::make_shared<SystemCursor>(SystemCursor{id}));
    c.loaded.emplace_back(id, handle);
    return handle;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    // System cursors are shared and stay.
    return TheCursors().table.Contains(cursor) ? TRUE : DestroyIcon(cursor);
}

UINT GetDoubleClickTime() { return platform::Desktop().doubleClickTime; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT event)
{
    if (!event || event->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Tracking& t = TheTracking();
    if (event->dwFlags & TME_QUERY) {
        *event = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), t.hwnd ? t.flags : 0, t.hwnd, t.hoverTime};
        return TRUE;
    }
    const HWND hwnd = event->hwndTrack;
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const DWORD flags = event->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
    if (event->dwFlags & TME_CANCEL) {
        if (t.hwnd == hwnd) {
            // Only the named kinds end: cancelling TME_HOVER on a window with both leaves
            // TME_LEAVE running.
            t.flags &= ~(flags & (TME_HOVER | TME_LEAVE));
            if (flags & TME_HOVER)
                t.hoverArmed = false;
            if (!(t.flags & (TME_HOVER | TME_LEAVE)))
                t = Tracking{};
        }
        return TRUE;
    }
    const internal::Hit hit = CurrentTarget();
    // A request for another window or the other area replaces the present tracking. The old window
    // gets its leave message only if it asked for one and the mouse is already off it.
    if (t.hwnd && (t.hwnd != hwnd || (t.flags & TME_NONCLIENT) != (flags & TME_NONCLIENT))) {
        if (!Over(t, hit.hwnd, hit.code))
            Left(t);
        t = Tracking{};
    }
    Tracking probe;
    probe.hwnd = hwnd;
    probe.flags = flags;
    if (!Over(probe, hit.hwnd, hit.code)) {
        // The mouse is already elsewhere: a leave request is answered at once and a hover request
        // has no effect.
        if (flags & TME_LEAVE)
            PostMessageW(hwnd, (flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    t.hwnd = hwnd;
    // Added to the flags in force, so asking for hover does not end an earlier leave request for
    // the same window.
    t.flags |= flags;
    if (flags & TME_HOVER) {
        t.hoverTime = event->dwHoverTime == HOVER_DEFAULT ? platform::Desktop().hoverTime : event->dwHoverTime;
        t.anchor = internal::Input().cursor;
        t.hoverStart = Now();
        t.hoverArmed = true;
    }
    return TRUE;
}

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT event) { return TrackMouseEvent(event); }

namespace platform {

UINT SystemCursorId(HCURSOR cursor)
{
    const SystemCursor* c = TheCursors().table.Find(cursor);
    // 0 also for cursors that did not come from the system table.
    return c ? c->id : 0;
}

}  // namespace platform
