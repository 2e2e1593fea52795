/*
 * Carries the drag picture in a popup window that BeginDrag makes once and EndDrag only hides, so
 * later drags on the same road reuse it. BeginDrag stores the halved hot spot in offset_, and
 * DragMove subtracts it from each cursor position. DragEnter and DragLeave have nothing to do here
 * and succeed.
 */
#include "grid/CDraggOperationsLW.h"

#include "grid/CDragImageControl.h"
#include "platform/mfc/app.h"
#include "platform/window/window.h"

using CDraggOperationsLW = CDragImages::CDraggOperationsLW;

CDraggOperationsLW::CDraggOperationsLW(CDragImages& owner, COLORREF transparent)
    : owner_(owner), transparent_(transparent)
{
}

CDraggOperationsLW::~CDraggOperationsLW()
{
    // MFC looks up its window objects in the current module state, so the calls that make, move or
    // destroy the window switch to this module's state first.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (HasWindow())
        window_->DestroyWindow();
    window_.reset();
}

bool CDraggOperationsLW::HasWindow() const { return window_ && ::IsWindow(window_->m_hWnd); }

bool CDraggOperationsLW::BeginDrag(int, int x, int y, bool indexChanged)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    offset_ = POINT{x / 2, y / 2};
    POINT cursor{};
    if (!GetCursorPos(&cursor))
        return false;
    // With hot spot (41, 20) the offset is (20, 10), so a cursor at (500, 300) puts the window at
    // (480, 290).
    const POINT position{cursor.x - offset_.x, cursor.y - offset_.y};
    if (HasWindow()) {
        window_->Place(position.x, position.y, indexChanged);
        return true;
    }
    // The object survives a failed Create, and the next BeginDrag tries again with it.
    if (!window_)
        window_ = std::make_unique<CDragImageControl>(owner_, transparent_);
    if (!window_->Create(position.x, position.y))
        return false;
    window_->SetVisible(true);
    return true;
}

bool CDraggOperationsLW::DragEnter(int, int, HWND) { return true; }

bool CDraggOperationsLW::DragMove(int x, int y)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return HasWindow() && window_->MoveTo(x - offset_.x, y - offset_.y);
}

bool CDraggOperationsLW::DragLeave() { return true; }

void CDraggOperationsLW::EndDrag()
{
    if (HasWindow())
        window_->SetVisible(false);
}

bool CDraggOperationsLW::Show(bool show, bool forPainting)
{
    if (!HasWindow() || forPainting)
        return false;
    window_->SetVisible(show);
    return true;
}
