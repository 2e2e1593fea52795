// Timers on the clock (platform::CurrentClock). A timer is due every period from the moment it was set;
// WM_TIMER is made when the queue holds nothing else (and no window needs painting), at most one per
// timer however many periods passed; the timer keeps its phase. Setting an existing timer again
// restarts its period; killing it drops a WM_TIMER not yet retrieved.
#pragma once

#include "platform/window/messages.h"

// Window timers: the id is the handle (answered when the window is valid). Thread timers (null window):
// a new id unless id names an existing thread timer, which is then reset. A timer procedure, when
// given, receives the WM_TIMER in DispatchMessageW. Periods below 10 ms count as 10 ms.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;
