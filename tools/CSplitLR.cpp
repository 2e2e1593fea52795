/*
 * Turns a press on the bar into a horizontal drag: the limits become a strip for the cursor,
 * DragAndMove does the moving, and only a non-zero distance reaches OnSplitterMoved.
 */
#include "tools/CSplitLR.h"

#include <algorithm>

#include "tools/SplitterDrag.h"

BEGIN_MESSAGE_MAP(CSplitLR, CSplitBar)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSplitLR::CSplitLR() : CSplitBar(Axis::X, tools::splitter::kCursorLeftRight) {}

void CSplitLR::OnSplitterMoved(int distance)
{
    parent_->SendMessage(kMovedMessage, static_cast<WPARAM>(distance), static_cast<LPARAM>(GetDlgCtrlID()));
}

void CSplitLR::OnLButtonDown(UINT, CPoint point)
{
    if (::GetCapture())
        return;
    AdjustLimits(minFirst_, minSecond_);
    const int left = FirstLimit(), right = SecondLimit();
    RECT bar, client;
    GetWindowRect(&bar);
    parent_->GetClientRect(&client);
    parent_->ClientToScreen(&client);
    // The bar may stay where it is even when that is beyond a limit.
    const LONG lo = std::min<LONG>(bar.left, client.left + left);
    const LONG hi = std::max<LONG>(bar.right, client.right - right);
    if (lo >= hi)
        return;
    // The press offset turns bar edges into cursor positions: with lo 110, hi 590, a 4-pixel bar
    // and point.x 2, the cursor gets 112 to 589, whose right end is exclusive.
    const LONG from = point.x + lo;
    const LONG to = std::max<LONG>(point.x + hi - (bar.right - bar.left) + 1, from + 1);
    const int d = DragAndMove(point, RECT{from, bar.top, to, bar.bottom});
    if (d != 0)
        OnSplitterMoved(d);
}
