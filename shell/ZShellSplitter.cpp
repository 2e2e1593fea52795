// The drag of the boundary between the main ladder and the market window: a band on the screen follows
// the mouse, each ladder keeping at least one row, and the drop lays the view out with the market window
// ending at the drop. A drag cut short (focus or capture lost) erases the band and changes nothing.
#include <algorithm>

#include "platform/mfc/dc.h"
#include "shell/ZShell.h"
#include "shell/ZShellGuard.h"

namespace {

constexpr SIZE kBandFrame{4, 4};

void SetSystemCursor(LPCWSTR id) { ::SetCursor(::LoadCursorW(nullptr, id)); }

}  // namespace

bool ZShell::HitTestGridSplitter(POINT point)
{
    if (!market_.IsShown() || !market_.IsWindow() || !main_.IsWindow())
        return false;
    RECT market{}, upper{}, lower{};
    market_.GetWindowRect(&market);
    (marketWindowAbove_ ? market_ : main_).GetWindowRect(&upper);
    (marketWindowAbove_ ? main_ : market_).GetWindowRect(&lower);
    const RECT gap{market.left, upper.bottom - 1, market.right, lower.top + 1};
    return PtInRect(&gap, point) != FALSE;
}

void ZShell::UpdateSplitterCursor(POINT point) { SetSystemCursor(HitTestGridSplitter(point) ? IDC_SIZENS : IDC_ARROW); }

void ZShell::BeginGridSplitterDrag(POINT point)
{
    if (!market_.IsShown())
        return;
    SetSystemCursor(IDC_SIZENS);
    RECT window{};
    GetWindowRect(&window);
    splitterRect_ = RECT{window.left, point.y - 2, window.right, point.y + 2};
    CWindowDC screen(nullptr);
    screen.DrawDragRect(&splitterRect_, kBandFrame, nullptr, kBandFrame);
    splitterDragging_ = true;
    SetCapture();
    main_.SetBatchRefresh(false);
    if (market_.IsShown())
        market_.SetBatchRefresh(false);
}

void ZShell::TrackGridSplitterDrag(POINT point)
{
    if (!splitterDragging_ || !market_.IsShown())
        return;
    RECT upper{}, lower{};
    (marketWindowAbove_ ? market_ : main_).GetWindowRect(&upper);
    (marketWindowAbove_ ? main_ : market_).GetWindowRect(&lower);
    const int row = main_.GetRowHeight(0);
    const int low = upper.top + row + 1, high = lower.bottom - row - 1;
    const int y = std::max(low, std::min(static_cast<int>(point.y), high));
    RECT band = splitterRect_;
    band.top = y - 2;
    band.bottom = y + 2;
    CWindowDC screen(nullptr);
    screen.DrawDragRect(&band, kBandFrame, &splitterRect_, kBandFrame);
    splitterRect_ = band;
}

void ZShell::EndGridSplitterDrag() { FinishGridSplitterDrag(true); }

void ZShell::CancelGridSplitterDrag() { FinishGridSplitterDrag(false); }

void ZShell::FinishGridSplitterDrag(bool drop)
{
    if (!splitterDragging_)
        return;
    // Cleared first: releasing the capture below must not end the drag a second time.
    splitterDragging_ = false;
    SetSystemCursor(IDC_ARROW);
    const RECT none{};
    CWindowDC screen(nullptr);
    screen.DrawDragRect(&none, SIZE{0, 0}, &splitterRect_, kBandFrame);
    const int position = marketWindowAbove_ ? splitterRect_.top + 1 : splitterRect_.bottom - 1;
    if (drop)
        RecalcLayout(kNoForceFit, position, kNoChartSplitterDrag, kFreezeDrawing);
    splitterRect_ = RECT{};
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    main_.SetBatchRefresh(true);
    main_.Redraw();
    if (market_.IsShown()) {
        market_.SetBatchRefresh(true);
        market_.Redraw();
    }
    UpdateMarketWindow();
}

LRESULT ZShell::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    return Guarded([&] {
        ::SetFocus(m_hWnd);
        if (!splitterDragging_ && market_.IsShown()) {
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(&point);
            if (HitTestGridSplitter(point))
                BeginGridSplitterDrag(point);
        }
        return LRESULT{0};
    });
}

LRESULT ZShell::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    return Guarded([&] {
        EndGridSplitterDrag();
        return LRESULT{0};
    });
}

LRESULT ZShell::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    return Guarded([&] {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(&point);
        if (market_.IsShown() && splitterDragging_)
            TrackGridSplitterDrag(point);
        else
            UpdateSplitterCursor(point);
        tips_.HideTipsOutsideCursor();
        return LRESULT{0};
    });
}

LRESULT ZShell::OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // The capture taken away from a drag in progress ends it as a focus loss does.
    handled = FALSE;
    return Guarded([&] {
        CancelGridSplitterDrag();
        return LRESULT{0};
    });
}
