/*
 * Moves a bar between two groups of a dialog's controls and resizes both groups to match, with
 * Low, High and Along hiding whether the axis is x or y. A derived class turns a press into a
 * cursor area from FirstLimit and SecondLimit and passes it to DragAndMove, which hands the bar's
 * shift to MoveControls; SetPosition reaches the same step without a drag. BindToDialogItem has to
 * come first, because the geometry methods go through parent_. Collapse and Restore are a pair
 * joined by collapsed_ and isCollapsed_.
 */
#include "tools/CSplitBar.h"

#include <algorithm>

#include "tools/SplitterDrag.h"

namespace {
constexpr int kNoSecondSide = 9999;
}

BEGIN_MESSAGE_MAP(CSplitBar, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CSplitBar::BindToDialogItem(CWnd* parent, UINT id)
{
    minFirst_ = minSecond_ = 10;
    collapsed_ = 0;
    isCollapsed_ = false;
    parent_ = parent;
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    // Without SS_NOTIFY a static control is transparent to hit testing, and presses would go to
    // the dialog beneath.
    ModifyStyle(0, SS_NOTIFY);
    return TRUE;
}

void CSplitBar::Unbind()
{
    ClearControls();
    UnsubclassWindow();
}

void CSplitBar::SetMinimums(int first, int second)
{
    minFirst_ = first;
    minSecond_ = second;
}

void CSplitBar::ClearControls()
{
    firstSide_.clear();
    secondSide_.clear();
}

RECT CSplitBar::BarRect() const
{
    RECT r;
    GetWindowRect(&r);
    parent_->ScreenToClient(&r);
    return r;
}

RECT CSplitBar::ControlRect(UINT id) const
{
    RECT r{};
    if (CWnd* control = parent_->GetDlgItem(static_cast<int>(id))) {
        control->GetWindowRect(&r);
        parent_->ScreenToClient(&r);
    }
    return r;
}

void CSplitBar::MoveEdge(UINT id, bool highEdge, int d, BOOL repaint)
{
    CWnd* control = parent_->GetDlgItem(static_cast<int>(id));
    if (!control)
        return;
    RECT r = ControlRect(id);
    (highEdge ? High(r) : Low(r)) += d;
    control->MoveWindow(&r, repaint);
}

void CSplitBar::ShowSide(const std::vector<UINT>& side, int command)
{
    for (UINT id : side)
        if (CWnd* control = parent_->GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(command);
}

LONG CSplitBar::LowestEdge(const std::vector<UINT>& side, LONG from) const
{
    LONG lowest = from;
    for (UINT id : side)
        if (CWnd* control = parent_->GetDlgItem(static_cast<int>(id))) {
            RECT r;
            control->GetWindowRect(&r);
            lowest = std::min(lowest, Low(r));
        }
    return lowest;
}

void CSplitBar::MoveControls(int d)
{
    for (UINT id : firstSide_)
        MoveEdge(id, true, d, FALSE);
    for (UINT id : secondSide_)
        MoveEdge(id, false, d, FALSE);
    parent_->Invalidate(TRUE);
}

void CSplitBar::SetPosition(int pos, bool collapse)
{
    RECT r = BarRect();
    // The shift is taken before the bar moves, since it needs the old edge: from 200 to 230 gives
    // d = 30, so a first control at 0..200 becomes 0..230.
    const int d = pos - Low(r);
    const LONG size = High(r) - Low(r);
    Low(r) = pos;
    High(r) = pos + size;
    MoveWindow(&r, TRUE);
    MoveControls(d);
    if (collapse)
        Collapse();
}

int CSplitBar::GetPosition() const
{
    RECT r = BarRect();
    return Low(r);
}

void CSplitBar::Collapse()
{
    if (isCollapsed_)
        return;
    RECT bar;
    GetWindowRect(&bar);
    // With the first side starting at 100 and the second at 300, collapsed_ is 100 - 300 = -200
    // and the second side's low edges move back to 100. Searching from the bar's own edge lets the
    // second side take the bar's room even when the first side is empty.
    const LONG first = LowestEdge(firstSide_, Low(bar));
    ShowSide(firstSide_, SW_HIDE);
    ShowWindow(SW_HIDE);
    collapsed_ = first - LowestEdge(secondSide_, kNoSecondSide);
    for (UINT id : secondSide_)
        MoveEdge(id, false, collapsed_, TRUE);
    isCollapsed_ = true;
}

void CSplitBar::Restore()
{
    if (!isCollapsed_)
        return;
    if (collapsed_ > 0) {
        for (UINT id : firstSide_)
            MoveEdge(id, false, -collapsed_, TRUE);
        ShowSide(secondSide_, SW_SHOW);
    } else {
        for (UINT id : secondSide_)
            MoveEdge(id, false, -collapsed_, TRUE);
        ShowSide(firstSide_, SW_SHOW);
    }
    ShowWindow(SW_SHOW);
    collapsed_ = 0;
    isCollapsed_ = false;
}

int CSplitBar::FirstLimit() const
{
    int limit = minFirst_;
    for (UINT id : firstSide_) {
        RECT r = ControlRect(id);
        // Keeps the bar past the start of each first control: one starting at 40 with a minimum of
        // 10 gives 41.
        limit = std::max<int>(limit, Low(r) + 1);
    }
    return limit;
}

int CSplitBar::SecondLimit() const
{
    RECT client;
    parent_->GetClientRect(&client);
    int limit = minSecond_;
    for (UINT id : secondSide_) {
        RECT r = ControlRect(id);
        limit = std::max<int>(limit, (High(client) - High(r)) + 1);
    }
    return limit;
}

int CSplitBar::DragAndMove(POINT press, const RECT& cursorArea)
{
    tools::splitter::Drag drag(this, cursorArea, false);
    RECT start = drag.start;
    drag.follow = [&](POINT at) {
        RECT r = start;
        // Both points are in the bar's client coordinates, which stay comparable because the bar
        // itself does not move until the drag is over.
        const int d = Along(at) - Along(press);
        Low(r) += d;
        High(r) += d;
        return r;
    };
    const auto landed = tools::splitter::RunDrag(drag);
    if (!landed)
        return 0;
    RECT r = *landed;
    const int d = Low(r) - Low(start);
    if (d == 0)
        return 0;
    parent_->ScreenToClient(&r);
    MoveWindow(&r, FALSE);
    MoveControls(d);
    return d;
}

BOOL CSplitBar::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(tools::splitter::LoadModuleCursor(cursorId_));
    return TRUE;
}
