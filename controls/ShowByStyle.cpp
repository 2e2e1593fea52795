/*
 * Flips WS_VISIBLE directly in the window style and, when showing, asks for a repaint.
 */
#include "controls/ShowByStyle.h"

#include "platform/window/window.h"

void ShowByStyle(HWND window, bool show)
{
    if (!window)
        return;
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    if (show) {
        if (!(style & WS_VISIBLE))
            SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style | WS_VISIBLE));
        // Done even when the window was visible already, so showing it again still repaints it.
        InvalidateRect(window, nullptr, TRUE);
    } else if (style & WS_VISIBLE) {
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style & ~WS_VISIBLE));
    }
}
