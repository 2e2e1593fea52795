// CScrollToOrderButtonsManager: the three scroll-to-order strips of a trading view and what they do. The
// up strip lies along the top of the upper ladder and marks orders above it, the down strip along the
// bottom of the lower ladder and marks orders below it, and the gap strip (only while the market window
// is shown) along the main ladder's edge that faces the market window and marks orders in the prices
// between the two ladders. A click scrolls the main ladder, in the prices-browsing mode, so that the
// nearest such order comes into view with the current cell on its row and side column; a click on the
// up or down strip over the market window hides the market window first.
//
// Owner is the view: it gives the main and market-window ladders (GetMainGrid, GetMarketGrid, the
// market-window ladder is shown while ZGrid::IsShown), the market window's side (IsMarketWindowAbove),
// the hub (GetShellMgr, null before attachment), ShowMarketWindow (show, price) and, when it has one,
// OnGridModeChanged (mode). It creates the strips' windows (CreateButtons) and places them.
#pragma once

#include <memory>

#include "grid/ZGrid.h"
#include "module/hub/IZDataProvider.h"
#include "ordermodel/OrderPricing.h"
#include "shell/CScrollToOrderButton.h"

// The order side a strip's click looks for: the buy mark buy, the sell mark sell, elsewhere either side.
constexpr eOMOrderSide ScrollButtonSide(int action)
{
    switch (action) {
    case CScrollToOrderButton::eBuyMark:
        return OM_ORDER_SIDE_BUY;
    case CScrollToOrderButton::eSellMark:
        return OM_ORDER_SIDE_SELL;
    default:
        return OM_ORDER_SIDE_ALL;
    }
}

// The search's test: an order at a price, of the side (any side for OM_ORDER_SIDE_ALL).
ZOrderFilter ScrollToOrderFilter(eOMOrderSide side);

template <class Owner>
class CScrollToOrderButtonsManager {
public:
    using Action = CScrollToOrderButton::Action;

    explicit CScrollToOrderButtonsManager(Owner& owner)
        : owner(owner), upButton(&owner.GetMainGrid(), [this](Action action) { OnButtonAction(action, true); }),
          gapButton(&owner.GetMainGrid(), [this](Action action) { OnMiddleButtonAction(action); }),
          downButton(&owner.GetMainGrid(), [this](Action action) { OnButtonActionBelow(action, true); })
    {
    }

    // The three windows as children of parent, at the top of the z-order; false when one cannot be made.
    bool CreateButtons(HWND parent)
    {
        for (CScrollToOrderButton* button : {&upButton, &gapButton, &downButton}) {
            if (!button->Create(parent))
                return false;
            ::SetWindowPos(button->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return true;
    }

    CScrollToOrderButton& GetUpButton() { return upButton; }
    CScrollToOrderButton& GetGapButton() { return gapButton; }
    CScrollToOrderButton& GetDownButton() { return downButton; }

    // Recomputes the marks of the three strips from the ladders' edges and the hub's orders.
    void Update()
    {
        IZDataProvider* hub = owner.GetShellMgr();
        if (!hub)
            return;
        ZGrid& upper = UpperGrid();
        ZGrid& lower = LowerGrid();
        const ZOrderFilter buy = ScrollToOrderFilter(OM_ORDER_SIDE_BUY);
        const ZOrderFilter sell = ScrollToOrderFilter(OM_ORDER_SIDE_SELL);
        if (upper.GetRowCount() > 0) {
            auto sellFound = hub->FindOrderAbove(upper.GetTopPrice(), OM_NO_PRICE, sell);
            auto buyFound = hub->FindOrderAbove(upper.GetTopPrice(), OM_NO_PRICE, buy);
            SetButtonTexts(upButton, std::move(buyFound), std::move(sellFound));
        }
        if (lower.GetRowCount() > 0) {
            auto sellFound = hub->FindOrderBelow(lower.GetBottomPrice(), OM_NO_PRICE, sell);
            auto buyFound = hub->FindOrderBelow(lower.GetBottomPrice(), OM_NO_PRICE, buy);
            SetButtonTexts(downButton, std::move(buyFound), std::move(sellFound));
        }
        if (!owner.GetMarketGrid().IsShown()) {
            if (gapButton.IsWindow())
                gapButton.ShowWindow(SW_HIDE);
            return;
        }
        if (upper.GetRowCount() <= 0 || lower.GetRowCount() <= 0)
            return;
        const double upperBottom = upper.GetBottomPrice();
        const double lowerTop = lower.GetTopPrice();
        // Touching or overlapping ranges, or a ladder without prices: the gap strip stays as it was.
        if (upperBottom == OM_NO_PRICE || lowerTop == OM_NO_PRICE || !(lowerTop < upperBottom))
            return;
        if (owner.IsMarketWindowAbove()) {
            auto sellFound = hub->FindOrderAbove(lowerTop, upperBottom, sell);
            auto buyFound = hub->FindOrderAbove(lowerTop, upperBottom, buy);
            SetButtonTexts(gapButton, std::move(buyFound), std::move(sellFound));
        } else {
            auto sellFound = hub->FindOrderBelow(upperBottom, lowerTop, sell);
            auto buyFound = hub->FindOrderBelow(upperBottom, lowerTop, buy);
            SetButtonTexts(gapButton, std::move(buyFound), std::move(sellFound));
        }
    }

    // Scrolls up to the nearest order above (above the market window with withMarketWindow, when the
    // market window is shown above).
    void OnButtonAction(Action action, bool withMarketWindow)
    {
        const bool overMarketWindow = withMarketWindow && MarketWindowShown() && owner.IsMarketWindowAbove();
        ScrollTo(action, overMarketWindow, true);
    }

    // Scrolls down to the nearest order below (below the market window with withMarketWindow, when the
    // market window is shown below).
    void OnButtonActionBelow(Action action, bool withMarketWindow)
    {
        const bool overMarketWindow = withMarketWindow && MarketWindowShown() && !owner.IsMarketWindowAbove();
        ScrollTo(action, overMarketWindow, false);
    }

    // The gap strip: from the main ladder's own edge towards the market window, which stays shown.
    void OnMiddleButtonAction(Action action)
    {
        if (!MarketWindowShown())
            return;
        if (owner.IsMarketWindowAbove())
            OnButtonAction(action, false);
        else
            OnButtonActionBelow(action, false);
    }

    // Marks the strip's halves for the found orders in their order types' marks, repaints it when that
    // changes what it shows and shows it while it has a mark.
    static void SetButtonTexts(CScrollToOrderButton& button, std::unique_ptr<ZOrderStatus> buy,
                               std::unique_ptr<ZOrderStatus> sell)
    {
        button.SetBuyMark(buy != nullptr);
        button.SetSellMark(sell != nullptr);
        if (buy)
            button.SetBuyMarkType(OrderTypeOf(*buy));
        if (sell)
            button.SetSellMarkType(OrderTypeOf(*sell));
        if (!button.IsWindow())
            return;
        if (button.LookChanged())
            button.Invalidate(FALSE);
        button.ShowWindow(buy || sell ? SW_SHOW : SW_HIDE);
    }

private:
    bool MarketWindowShown() { return owner.GetMarketGrid().IsShown(); }
    ZGrid& UpperGrid()
    {
        return MarketWindowShown() && owner.IsMarketWindowAbove() ? owner.GetMarketGrid() : owner.GetMainGrid();
    }
    ZGrid& LowerGrid()
    {
        return MarketWindowShown() && !owner.IsMarketWindowAbove() ? owner.GetMarketGrid() : owner.GetMainGrid();
    }

    static ZOrderType OrderTypeOf(const ZOrderStatus& order)
    {
        return order.status ? ZOrderType(*order.status) : ZOrderType();
    }

    void ScrollTo(Action action, bool overMarketWindow, bool up)
    {
        IZDataProvider* hub = owner.GetShellMgr();
        ZGrid& main = owner.GetMainGrid();
        ZGrid& search = overMarketWindow ? owner.GetMarketGrid() : main;
        if (!hub || search.GetRowCount() <= 0)
            return;
        const ZOrderFilter filter = ScrollToOrderFilter(ScrollButtonSide(action));
        const std::unique_ptr<ZOrderStatus> found = up ? hub->FindOrderAbove(search.GetTopPrice(), OM_NO_PRICE, filter)
                                                       : hub->FindOrderBelow(search.GetBottomPrice(), OM_NO_PRICE,
                                                                             filter);
        if (!found || !found->status)
            return;
        if (main.GetModeId() != eBrowsePricesMode)
            main.SetMode(eBrowsePricesMode);
        if (overMarketWindow) {
            owner.ShowMarketWindow(false, OM_NO_PRICE);
            ::SetFocus(main.m_hWnd);
        }
        const double price = GetOrderPrimaryPrice(*found->status);
        if (up)
            main.ScrollToPrice(price);
        else
            main.ScrollToPriceAtBottom(price);
        const OMPlaceOrder* place = found->status->PlaceOrder;
        const bool buy = place && place->Side == OM_ORDER_SIDE_BUY;
        const int column = main.GetColumnIndex(buy ? eBuy : eSell);
        if (column != -1)
            main.SelectCell(up ? 0 : main.GetRowCount() - 1, column);
        // Owners without the view's mode handling are not told.
        if constexpr (requires { owner.OnGridModeChanged(1); })
            owner.OnGridModeChanged(1);
    }

    Owner& owner;
    CScrollToOrderButton upButton;
    CScrollToOrderButton gapButton;
    CScrollToOrderButton downButton;
};
