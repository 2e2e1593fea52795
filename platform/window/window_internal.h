// What the window facility's modules call of each other (not for use outside platform/window).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/window/window_object.h"

namespace platform::internal {

// desktop.cpp: the desktop window covers the primary monitor.
void PlaceDesktopWindow(WindowObject& desktop);

// Get/SetWindowLong and Get/SetClassLong: answers a field's value and, when set is given, replaces it.
template <typename T>
LONG_PTR SwapValue(T& field, const LONG_PTR* set)
{
    const LONG_PTR old = (LONG_PTR)(field);
    if (set)
        field = (T)(*set);
    return old;
}
// The same for width bytes (4 or 8) of extra bytes at an offset; ERROR_INVALID_INDEX outside them.
LONG_PTR SwapExtraBytes(std::vector<BYTE>& bytes, int index, const LONG_PTR* set, std::size_t width);

// window_object / create_window
WindowObject* Window(HWND hwnd);  // sets ERROR_INVALID_WINDOW_HANDLE when hwnd is not a window
void SendParentNotify(const WindowObject& w, UINT event);

// window_geometry.cpp: the window under a screen point and its WM_NCHITTEST answer (HTERROR for a
// disabled top-level window); windows answering HTTRANSPARENT let the point through to the windows
// beneath, disabled children to their parent.
struct Hit {
    HWND hwnd = nullptr;
    LRESULT code = HTNOWHERE;
};
Hit HitTestScreen(POINT screen);

// focus.cpp
void ActivateWindow(HWND hwnd, bool byMouse, bool giveFocus);
void ActivateOtherWindow(HWND leaving);
void RevertFocusFromHidden(HWND hidden);

// mouse.cpp: a mouse message reached target (hit code, screen point): ends leave tracking of another
// window (answers true when it posted WM_MOUSELEAVE) and restarts the hover time on a move.
bool MouseReached(HWND target, LRESULT hit, POINT screen, bool moved);
// The capture was released: the tracked window may have lost the mouse.
void CaptureReleased();
void ForgetTracking(HWND hwnd);
void ResetTracking();

// Forget a window that is being destroyed: focus, capture, activation, tracking (input), timers
// (timers.cpp), queued messages (message_queue.cpp).
void ForgetInputWindow(HWND hwnd);
void ForgetWindowTimers(HWND hwnd);
void ForgetQueuedMessages(HWND hwnd);
// message_queue.cpp: the answer of a window or timer procedure that an exception ended (counted): FALSE
// to WM_NCCREATE and -1 to WM_CREATE (the window is not made), WM_PAINT validated, 0 to the others.
LRESULT AnswerFailedProcedure(HWND hwnd, UINT message);

// paint.cpp: painting bookkeeping after geometry and visibility changes.
void WindowShown(WindowObject& w);
void WindowHidden(WindowObject& w, const RECT& oldScreenRect);
void WindowMovedOrSized(WindowObject& w, const RECT& oldScreenRect, const RECT& oldClient, UINT flags);

// The message queue's sources, asked in priority order by PeekMessage.
struct MessageFilter {
    HWND hwnd = nullptr;  // null: every window and thread messages; (HWND)-1: thread messages only
    UINT first = 0;
    UINT last = 0;
    bool Matches(HWND target, UINT message) const;
};
// input.cpp: the next input message (converting raw input on the way; conversion may post messages,
// which then go first: answers false with *posted set).
bool NextInputMessage(const MessageFilter& filter, bool remove, MSG* out, bool* posted);
bool HasPendingInput();
// mouse.cpp: hover and leave tracking on the clock; answers whether it posted a message.
bool CheckMouseTracking();
std::optional<std::uint64_t> NextTrackingDue();
// paint.cpp: a window that needs WM_PAINT (parents before children, in z-order).
bool NextPaintMessage(const MessageFilter& filter, MSG* out);
// timers.cpp: the earliest ready timer.
bool NextTimerMessage(const MessageFilter& filter, bool remove, MSG* out);
std::optional<std::uint64_t> NextTimerDue();
bool IsTimerProcedure(HWND hwnd, UINT_PTR id, TIMERPROC procedure);
// message_queue.cpp
void PostToQueue(const MSG& msg);
// The state of the message retrieved last (GetMessageTime, GetMessagePos, GetKeyState).
void MessageRetrieved(const MSG& msg);

// Resets the whole window system (platform::ScopedDesktop).
void ResetInput();
void ResetTimers();
void ResetQueue();
void ResetMenus();

}  // namespace platform::internal
