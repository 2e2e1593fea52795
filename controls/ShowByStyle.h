// Showing and hiding a control window through its WS_VISIBLE style bit alone, as the small controls of
// the panels do: no WM_SHOWWINDOW and no repaint of the parent (the caller's layout repaints).
#pragma once

#include "platform/core/handles.h"

// Shown: WS_VISIBLE added when missing and the window invalidated (erasing). Hidden: WS_VISIBLE
// removed. A null window is left alone.
void ShowByStyle(HWND window, bool show);
