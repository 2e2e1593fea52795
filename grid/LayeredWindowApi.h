// The layered-window functions of USER32.DLL, looked up at run time so that the translucent windows
// fall back to plain ones on a system without them. A failed lookup is final for the process.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/window/messages.h"

// True when both functions are found; false for good once a lookup failed (it is never retried).
bool LoadLayeredWindowApi();
// The functions when they exist and the window does; false otherwise or when the call fails.
bool SetLayeredWindowAttributesSafe(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
bool UpdateLayeredWindowSafe(HWND hwnd, HDC destination, POINT* position, SIZE* size, HDC source, POINT* sourcePoint,
                             COLORREF key, BLENDFUNCTION* blend, DWORD flags);
// Constant alpha of percent (at most 100) of full opacity.
bool SetWindowOpacityPercent(HWND hwnd, BYTE percent);
