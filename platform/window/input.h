// Input injection: what a user does, queued like hardware input. Each event carries the clock's tick;
// it becomes a window message when a message loop retrieves it (hit test with WM_NCHITTEST, capture,
// WM_MOUSEACTIVATE and activation on a press, WM_SETCURSOR, client or non-client messages, double
// clicks by time and distance for CS_DBLCLKS classes). The cursor position and GetAsyncKeyState change
// at once; GetKeyState when the message is retrieved. Keys go to the focus window (WM_SYSKEY* with Alt
// or to the active window when nothing has the focus); the wheel goes to the focus window, and the
// default processing passes it on to the parents.
#pragma once

#include <vector>

#include "platform/window/messages.h"

namespace platform::input {

enum class Button { Left, Right, Middle };

// Moves the cursor to a screen point (clipped by ClipCursor and the virtual screen).
void MoveTo(POINT screen);
void MoveTo(int x, int y);
void ButtonDown(Button button = Button::Left);
void ButtonUp(Button button = Button::Left);
// Moves to the point, then presses and releases.
void Click(POINT screen, Button button = Button::Left);
// Two clicks at the point with no time between them.
void DoubleClick(POINT screen, Button button = Button::Left);
// One wheel movement of delta (WHEEL_DELTA per notch, positive away from the user).
void Wheel(int delta);
// A key goes down; pressing a key that is already down is an auto-repeat (the previous-state bit of
// lParam is set). repeats adds that many auto-repeats after the first press.
void KeyDown(int virtualKey, int repeats = 0);
void KeyUp(int virtualKey);
// Down and up.
void KeyPress(int virtualKey);
// A pen stroke through screen points, as a tablet's pen draws it. It makes no mouse messages and moves
// no cursor: when a loop retrieves it, it goes to the pen-stroke receiver (pen_input.h; the ink
// collectors) with the window under its first point. The receiver recognises the stroke's shape; with
// a gesture id the stroke is that gesture whatever its shape. A stroke without points is dropped.
void PenStroke(std::vector<POINT> points);
void PenStroke(std::vector<POINT> points, int gestureId);
// Whether injected input waits to be retrieved.
bool Pending();

}  // namespace platform::input
