// The painting of the menu windows that TrackPopupMenu shows: the menu's colours and font, a raised
// border, separators as etched lines, string items with check marks, accelerator texts after a tab and
// submenu arrows, the selected item highlighted; owner-drawn items are drawn by the owner through
// WM_DRAWITEM (ODT_MENU, ODA_DRAWENTIRE, the menu as hwndItem) in a DC whose origin is the top-left
// corner of the items' area and whose clip is that area, rcItem in those coordinates (so the first
// item starts at the origin, as in a menu window whose frame lies outside its client area).
#pragma once

#include "platform/window/messages.h"

namespace platform {

// Paints a menu window from its layout (platform::GetMenuWindowLayout) between BeginPaint and EndPaint.
void PaintMenuWindow(HWND window);

}  // namespace platform
