// Attaching the view to the hub, and the view's size limits.
#include <algorithm>

#include "module/hub/IZShellWindow.h"
#include "module/hub/ZShellMgr.h"
#include "platform/window/desktop.h"
#include "platform/window/window_calls.h"

bool ZShellMgr::Init(IZManager* router, IZShellWindow* view, HWND parent, const RECT* rect)
{
    if (!router || !view || !parent)
        return false;
    router_ = router;
    view_ = view;
    view->Attach(router, this);
    // Router and view stay kept when the window cannot be made.
    if (!IsWindow(view->Create(parent)))
        return false;
    if (rect && (rect->right - rect->left != 0 || rect->bottom - rect->top != 0))
        view->SetWindowRect(rect, false);
    return true;
}

void ZShellMgr::GetMinMaxInfo(SIZE* minSize, SIZE* maxSize)
{
    if (!minSize || !maxSize)
        return;
    if (!view_) {
        *minSize = {0, 0};
        *maxSize = {0, 0};
        return;
    }
    view_->GetMinMaxSize(minSize, maxSize, false);
    minSize->cy = std::max<LONG>(minSize->cy, view_->GetMinimumHeight());
    // Room for the sunken edge around the view.
    const LONG edgeWidth = 2 * GetSystemMetrics(SM_CXEDGE);
    const LONG edgeHeight = 2 * GetSystemMetrics(SM_CYEDGE);
    for (SIZE* size : {minSize, maxSize}) {
        size->cx += edgeWidth;
        size->cy += edgeHeight;
    }
}
