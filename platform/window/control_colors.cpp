/*
 * Maps the message to one system colour index and uses it for both the DC's background colour and
 * the returned brush, so the area behind the text matches the rest of the control.
 */
#include "platform/window/control_colors.h"

#include "platform/gdi/gdi.h"

namespace platform {

HBRUSH DefaultControlColor(UINT message, HDC dc)
{
    int background = COLOR_3DFACE;
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        background = COLOR_WINDOW;
        break;
    case WM_CTLCOLORSCROLLBAR:
        background = COLOR_SCROLLBAR;
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        break;
    default:
        return nullptr;
    }
    if (dc) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(background));
    }
    return GetSysColorBrush(background);
}

}  // namespace platform
