// Keyboard focus, activation and mouse capture.
//
// SetFocus changes the focus first, then sends WM_KILLFOCUS (wParam: the new focus) to the old window
// and WM_SETFOCUS (wParam: the old focus) to the new one, so GetFocus inside WM_KILLFOCUS answers the
// new window. Focusing a window of an inactive top-level window activates that window first.
// Activation sends WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to the window losing it, WM_ACTIVATEAPP
// when the application becomes active or inactive, then WM_NCACTIVATE and WM_ACTIVATE to the new
// active window, whose default processing of WM_ACTIVATE gives it the focus.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/types.h"

// Answers the previous focus, or null when the window is disabled, message-only or not a window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// A child window activates its top-level window; null (nothing activated) for a disabled window.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
// The one application here is always in front: these activate the window.
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// Mouse messages go to the capture window, in its client coordinates. The window losing the capture
// gets WM_CAPTURECHANGED (lParam: the new capture window).
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

namespace platform {

// The thread id that WM_ACTIVATEAPP names for the other application.
constexpr DWORD kOtherApplicationThreadId = 0xFFFF0F0F;

// Another application takes the activation and the focus (GetFocus and GetActiveWindow answer null
// afterwards); the next activation of one of our windows brings the application back.
void ActivateOtherApplication();

}  // namespace platform
