/*
 * Forwards the drag steps to the common controls' drag image, remembering only the entered window
 * so that DragLeave can name it again.
 */
#include "grid/CDraggOperationsIL.h"

#include "platform/window/window.h"

using CDraggOperationsIL = CDragImages::CDraggOperationsIL;

bool CDraggOperationsIL::BeginDrag(int index, int x, int y, bool)
{
    // A hot spot of (15, 9) is passed on as (7, 4).
    return ImageList_BeginDrag(list_.get(), index, x / 2, y / 2) == TRUE;
}

bool CDraggOperationsIL::DragEnter(int x, int y, HWND window)
{
    if (!ImageList_DragEnter(window, x, y))
        return false;
    entered_ = window;
    return true;
}

bool CDraggOperationsIL::DragMove(int x, int y) { return ImageList_DragMove(x, y) != FALSE; }

bool CDraggOperationsIL::DragLeave()
{
    // With no window entered, or one destroyed since, there is nothing left to leave.
    if (entered_ && IsWindow(entered_))
        return ImageList_DragLeave(entered_) != FALSE;
    return true;
}

void CDraggOperationsIL::EndDrag() { ImageList_EndDrag(); }

bool CDraggOperationsIL::Show(bool show, bool) { return ImageList_DragShowNolock(show ? TRUE : FALSE) != FALSE; }
