// The private message with which a caller has a button draw its picture into a DC of the caller's:
// wParam 1, lParam the class library's CDC*. The button renders its client area off screen, in a
// bitmap compatible with its own window DC, and copies it to the target at its client rectangle's
// place when the target can take bitmaps (RC_BITBLT). The message answers 1 in every case.
#pragma once

#include <functional>

#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/window/messages.h"

constexpr UINT kDrawToDCMessage = WM_USER + 44;  // 0x42C

// render paints the client rectangle into the off-screen DC.
void RenderToCallerDC(HWND window, WPARAM wParam, LPARAM lParam,
                      const std::function<void(HDC dc, const RECT& client)>& render);
