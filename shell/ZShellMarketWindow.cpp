// The market window: the small second ladder above or below the main ladder that shows the market while
// the main ladder shows other prices; when it shows, on which side, and how it is shown, hidden and moved.
#include <climits>

#include "grid/PriceScale.h"
#include "module/hub/ZDOMDataEx.h"
#include "shell/ZMarketWindowDecision.h"
#include "shell/ZShell.h"

namespace {

// The price of a scale index, reached from a known point; no price off the scale.
double PriceOfIndex(const PriceScale& scale, ScalePoint from, std::int64_t index)
{
    // Kept in 64 bits so that the check below sees the true distance before it is narrowed to int:
    // index 1005 from a point at 1000 gives 5.
    const std::int64_t offset = index - from.index;
    if (!from.IsValid() || offset < INT_MIN || offset > INT_MAX)
        return OM_NO_PRICE;
    // The point was passed by value, so the caller's copy stays where it is. It is tested again
    // because the step may have left the scale.
    from.Advance(static_cast<int>(offset), scale);
    return from.IsValid() ? from.price : OM_NO_PRICE;
}

}  // namespace

// Prefers the centre of the hub's depth data and falls back to the symbol's last price when there
// is none; without a hub there is no price, and UpdateMarketWindow then does nothing.
double ZShell::GetMarketCenterPrice()
{
    if (!hub_)
        return OM_NO_PRICE;
    const ZSymbolInfo& symbol = hub_->GetSymbolInfo();
    if (const std::unique_ptr<ZDOMDataEx> dom = hub_->GetDomData())
        return dom->GetCenterPrice(symbol.TickSize);
    return symbol.LastPrice;
}

void ZShell::ThawAndRedraw()
{
    // Turning drawing on again repaints nothing by itself, so the full redraw has to follow it.
    SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    // The frames too: a child moved while drawing was frozen painted nothing, and the ladders' frame
    // lines would stay where the screen last showed them.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ZShell::ColourFacingFrameLines()
{
    // Both ladders are reset first, so that a colour set for the opposite arrangement does not
    // stay on an edge that no longer faces the other ladder.
    main_.ResetFrameColors();
    market_.ResetFrameColors();
    ZGrid& upper = marketWindowAbove_ ? market_ : main_;
    ZGrid& lower = marketWindowAbove_ ? main_ : market_;
    upper.SetFrameBottomColor(panelColors_[25]);
    lower.SetFrameTopColor(panelColors_[27]);
}

void ZShell::ShowMarketWindow(bool show, double price)
{
    // Being already in the wanted state ends the call; otherwise the main ladder would give up or
    // regain the rows twice.
    if (!IsWindow() || show == market_.IsShown())
        return;
    const int rows = static_cast<int>(settings_.Get().marketWindowRows);
    // The main ladder must keep at least one row: with 5 market rows, a main ladder of 5 refuses
    // and one of 6 goes on.
    if (show && main_.GetRowCount() <= rows)
        return;
    SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    // Holds the side as it was on entry for the hover shift at the end. When showing,
    // UpdateMarketWindow has already set the new side.
    const bool wasAbove = marketWindowAbove_;
    if (show) {
        if (hub_)
            hub_->Subscribe(&market_);
        market_.InstallFlexInterceptors();
        market_.SetMode(eMarketWindowMode);
        market_.Show(true);
        market_.SetRowCount(rows);
        // The window has only just subscribed, so it is given the current symbol and any depth now
        // instead of waiting for the next broadcast.
        market_.OnSymbolInfo(document_.GetSymbolInfo());
        if (hub_)
            if (const std::unique_ptr<ZDOMDataEx> dom = hub_->GetDomData())
                market_.OnDomData(*dom);
        market_.SetBatchRefresh(true);
    } else {
        if (hub_)
            hub_->Unsubscribe(&market_);
        market_.Show(false);
        market_.SetBatchRefresh(false);
    }
    main_.SuspendHover(true);
    // Read before the row count and layout change, so that the same price can be selected again
    // afterwards, whatever row it is then on.
    const double current = main_.GetCurrentRowPrice();
    // The rows are traded between the ladders: with 5 market rows, a main ladder of 30 is set to
    // 25 on showing and back to 30 on hiding.
    main_.SetRowCount(show ? main_.GetRowCount() - rows : main_.GetRowCount() + rows);
    if (show)
        ColourFacingFrameLines();
    else
        main_.ResetFrameColors();
    // The layout must not freeze drawing itself: its own thaw would end the freeze begun above
    // before the scrolling and selection are done.
    RecalcLayout(kNoForceFit, kNoSplitterDrag, kNoChartSplitterDrag, kNoFreezeDrawing);
    main_.Redraw();
    if (IsPrice(price))
        main_.ScrollToPrice(price);
    if (IsPrice(current))
        main_.SelectRowByPrice(current);
    main_.SuspendHover(false);
    // The rows under the mouse moved by the market window's height when it opened or closed above.
    if (wasAbove)
        main_.ShiftHoverRow(show ? -rows : rows);
    ThawAndRedraw();
}

void ZShell::SwapMarketWindowSide()
{
    marketWindowAbove_ = !marketWindowAbove_;
    SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    main_.SuspendHover(true);
    RecalcLayout(kNoForceFit, kNoSplitterDrag, kNoChartSplitterDrag, kNoFreezeDrawing);
    main_.SuspendHover(false);
    const int rows = static_cast<int>(settings_.Get().marketWindowRows);
    // The side has already been flipped here. With 5 rows now above, the main ladder starts 5 rows
    // lower, so a still mouse on row 12 is over row 7.
    main_.ShiftHoverRow(marketWindowAbove_ ? -rows : rows);
    main_.Redraw();
    ThawAndRedraw();
}

// Turns the visible prices into scale indices, lets DecideMarketWindow choose from them, and
// carries out the choice. Any missing price or point off the scale that the decision depends on
// leaves the view as it is.
void ZShell::UpdateMarketWindow()
{
    if (!IsWindow())
        return;
    const double centre = GetMarketCenterPrice();
    const PriceScale* scale = main_.GetPriceScale();
    if (!IsPrice(centre) || !scale || !scale->IsUsable() || main_.GetRowCount() <= 0)
        return;
    ZMarketWindowState state;
    state.shown = market_.IsShown();
    state.above = marketWindowAbove_;
    state.rows = settings_.Get().marketWindowRows;
    // Counts both ladders, so the total is the same open or closed: 25 + 5 with the window shown,
    // 30 + 0 without.
    state.total = main_.GetRowCount() + (state.shown ? static_cast<int>(settings_.Get().marketWindowRows) : 0);
    const ScalePoint top = scale->PointOfPrice(main_.GetTopPrice());
    const ScalePoint bottom = scale->PointOfPrice(main_.GetBottomPrice());
    const ScalePoint centrePoint = scale->PointOfPrice(centre);
    if (!top.IsValid() || !bottom.IsValid() || !centrePoint.IsValid())
        return;
    state.mainTop = top.index;
    state.mainBottom = bottom.index;
    if (state.shown && market_.GetRowCount() > 0) {
        const ScalePoint marketTop = scale->PointOfPrice(market_.GetTopPrice());
        const ScalePoint marketBottom = scale->PointOfPrice(market_.GetBottomPrice());
        if (!marketTop.IsValid() || !marketBottom.IsValid())
            return;
        state.marketTop = marketTop.index;
        state.marketBottom = marketBottom.index;
    } else {
        // A window without rows has no prices to read, so its range is set from the centre's index
        // instead.
        SetHiddenMarketRange(state, centrePoint.index);
    }
    const double current = main_.GetCurrentRowPrice();
    if (IsPrice(current)) {
        const ScalePoint point = scale->PointOfPrice(current);
        if (point.IsValid())
            state.current = point.index;
    }
    state.currentDistance = main_.GetScaleDistance(0, current);

    // Opened after the last early return, so no return can skip the matching EndUpdate.
    main_.BeginUpdate();
    const ZMarketWindowDecision decision = DecideMarketWindow(state);
    // The target is a scale index, stepped to from the main ladder's top point; a decision without
    // one yields no price.
    const double target = decision.target ? PriceOfIndex(*scale, top, *decision.target) : OM_NO_PRICE;
    switch (decision.kind) {
    case ZMarketWindowDecision::eTakeRowCount:
        // An empty window is not taken as a setting, so zero rows are not stored from here.
        if (market_.GetRowCount() > 0)
            settings_.Set(&ZViewSettings::marketWindowRows, static_cast<unsigned int>(market_.GetRowCount()));
        break;
    case ZMarketWindowDecision::eHide:
        ShowMarketWindow(false, target);
        break;
    case ZMarketWindowDecision::eShow:
        // Set before the call, which reads the side for the frame colours, the layout and the
        // hover shift.
        marketWindowAbove_ = decision.above;
        ShowMarketWindow(true, target);
        break;
    case ZMarketWindowDecision::eSwap:
        SwapMarketWindowSide();
        break;
    case ZMarketWindowDecision::eScroll:
        main_.ScrollToPrice(target);
        if (IsPrice(current))
            main_.SelectRowByPrice(current);
        break;
    case ZMarketWindowDecision::eNothing:
        break;
    }
    // A current row that now shows another price re-centres the view; not after the window was just
    // shown, since the reset hides it again.
    const double now = main_.GetCurrentRowPrice();
    if (IsPrice(current) && now != current && decision.kind != ZMarketWindowDecision::eShow &&
        decision.kind != ZMarketWindowDecision::eSwap)
        ResetView(kRecenter, kLeaveCtrlUnmarked);
    main_.EndUpdate();
}
