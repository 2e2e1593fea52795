/*
 * Puts one order grid, built with its filter in the constructor, into a popup window that can be
 * destroyed and made again. orderGrid_ and, after the first CreateGrid, the base's grid_ share
 * that grid. ShowAt runs the base's Show and Reposition, and closing passes through Hide, which
 * tells the owner and clears the price.
 */
#include "popups/ZStackedOrderWnd.h"

#include "resources/library/ResourceLibraryRegistry.h"
#include "shell/faces/IZStackedPopupController.h"

namespace {

constexpr std::uint32_t kBuyTitleText = 265;
constexpr std::uint32_t kSellTitleText = 266;
constexpr std::uint32_t kOtherTitleText = 267;

}  // namespace

// OnContentSizeChanged is not virtual; this entry is what makes the message reach this class's
// handler before the base's.
BEGIN_MESSAGE_MAP(ZStackedOrderWnd, ZPopupGridWnd)
    ON_MESSAGE(WM_CONTENT_SIZE_CHANGED, OnContentSizeChanged)
END_MESSAGE_MAP()

ZStackedOrderWnd::ZStackedOrderWnd(IZStackedPopupController* owner, IZActionController* actions, IZShellMgr* hub,
                                   IZShellObject* shell, std::unique_ptr<IZOrderFilter> filter)
    : ZPopupGridWnd(1), orderGrid_(std::make_shared<ZOrderGrid>(actions, hub, false, shell)), owner_(owner)
{
    if (!filter)
        filter = std::make_unique<CStackedOrderFilter>(owner_);
    orderGrid_->SetFilter(std::move(filter));
}

ZStackedOrderWnd::~ZStackedOrderWnd()
{
    // The window and the grid's window go while this object still answers their messages.
    if (m_hWnd)
        DestroyWindow();
}

void ZStackedOrderWnd::CreateGrid(int)
{
    if (grid_)
        return;
    grid_ = orderGrid_;
    ApplyGridStyle();
}

void ZStackedOrderWnd::ShowAt(const std::wstring& title, int x, int y, HWND ownerWindow)
{
    Show(x, y, ownerWindow);
    Reposition(title, x, y);
}

std::wstring ZStackedOrderWnd::MakeTitle(int side, const std::wstring& text)
{
    // A side other than 1 or 2 takes the third prefix.
    const std::uint32_t prefix = side == 1 ? kBuyTitleText : side == 2 ? kSellTitleText : kOtherTitleText;
    return LoadResString(prefix) + text;
}

void ZStackedOrderWnd::Hide(bool destroy)
{
    ZPopupGridWnd::Hide(destroy);
    // The owner is told on each call, even when no window was open, and can still read the old
    // price during the call.
    if (owner_)
        owner_->OnPopupClosed();
    price_ = OM_NO_PRICE;
}

void ZStackedOrderWnd::OnCloseRequest()
{
    const HWND button = GetCloseButton().m_hWnd;
    // Closing in mid-drag would destroy the grid's window under the drag.
    if ((button && ::GetFocus() == button) || orderGrid_->IsDragging())
        return;
    Hide(true);
}

LRESULT ZStackedOrderWnd::OnContentSizeChanged(WPARAM, LPARAM)
{
    // Only exactly one row closes the window; zero rows go to the fit.
    if (orderGrid_->GetRowCount() == 1)
        Hide(true);
    else
        FitToGrid();
    return 0;
}
