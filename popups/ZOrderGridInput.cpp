// The working-orders grid's mouse, drag, key and focus handling. Everything that trades goes to the
// owner; the grid keeps only its own display (hovered and pressed rows, the selection, the balloon).
#include "module/site/IZTransactionBalloon.h"
#include "popups/ZOrderGrid.h"
#include "shell/faces/IZActionController.h"

namespace {

// The half size of the rectangle the mouse may move in before a press becomes a drag: the system's
// hover size, 4 pixels when it cannot be read.
SIZE DragThreshold()
{
    UINT width = 0, height = 0;
    if (!SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &width, 0))
        width = 4;
    if (!SystemParametersInfoW(SPI_GETMOUSEHOVERHEIGHT, 0, &height, 0))
        height = 4;
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

bool LeftButtonDown() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

}  // namespace

// ---- Mouse ----

BOOL ZOrderGrid::OnMouseOverCell(ROWCOL row, ROWCOL col, UINT, POINT)
{
    const int r = static_cast<int>(row);
    if (col == eCancelColumn) {
        if (r != hoveredButtonRow_) {
            const int old = hoveredButtonRow_;
            hoveredButtonRow_ = r;
            RedrawCell(old, eCancelColumn);
            if (old == -1 && m_hoverRow == -1)
                StartHoverTracking();
            if (m_hoverRow != -1) {
                HideBalloon();
                ClearHoverRow();
            }
            RedrawCell(r, eCancelColumn);
        }
        return TRUE;
    }
    if (hoveredButtonRow_ != -1) {
        const int old = hoveredButtonRow_;
        hoveredButtonRow_ = -1;
        RedrawCell(old, eCancelColumn);
    }
    if (r != m_hoverRow) {
        const int old = m_hoverRow;
        const bool tracking = StartHoverTracking();
        m_hoverRow = r;
        RedrawRow(old);
        // The selected row is not kept as the hovered one, nor is a row for which tracking failed,
        // as no OnMouseLeave could then be relied on to clear it. With row 3 selected, a move from
        // row 2 to 3 redraws row 2 and leaves m_hoverRow at -1.
        if (r == GetSelectedRow() || !tracking)
            m_hoverRow = -1;
        else
            RedrawRow(r);
    }
    return TRUE;
}

void ZOrderGrid::OnMouseLeave()
{
    HideBalloon();
    if (hoveredButtonRow_ != -1) {
        const int old = hoveredButtonRow_;
        hoveredButtonRow_ = -1;
        RedrawCell(old, eCancelColumn);
    }
    ClearHoverRow();
}

BOOL ZOrderGrid::OnLeftButtonHit(ROWCOL row, ROWCOL col, POINT point, UINT, GXHitState state)
{
    HideBalloon();
    const int r = static_cast<int>(row);

    // The cancel button: a press and a release over the same button cell cancel the row's order.
    if ((state == GX_HITSTART && col == eCancelColumn) || (state != GX_HITSTART && pressedButtonRow_ != -1)) {
        // Once a button is pressed, later moves and the release come here whatever their column,
        // so a press on a button cannot turn into a drag.
        if (state == GX_HITSTART) {
            pressedButtonRow_ = r;
            RedrawCell(r, eCancelColumn);
        } else if (state == GX_HITEND) {
            const int pressed = pressedButtonRow_;
            // A press on row 3 released on row 4, or off the column, sends no key.
            // pressedButtonRow_ stays set during the owner's call, so OnGridKillFocus ignores a
            // focus loss then; the call may also take the window away, hence the HasWindow test
            // after it.
            if (col == eCancelColumn && r == pressed)
                ExecuteOwnerKey(VK_DELETE);
            pressedButtonRow_ = -1;
            if (HasWindow())
                RedrawCell(pressed, eCancelColumn);
        }
        return FALSE;
    }

    if (state != GX_HITEND && !LeftButtonDown())
        return TRUE;
    if (!owner_)
        return state == GX_HITSTART && !dragging_;
    switch (state) {
    case GX_HITSTART: {
        const SIZE threshold = DragThreshold();
        dragStart_ = RECT{point.x, point.y, point.x, point.y};
        // With a threshold of 4, a press at (100, 50) gives (96, 46)-(104, 54). PtInRect leaves
        // out the right and bottom edges, so x = 96 is still inside while x = 104 starts the drag.
        InflateRect(&dragStart_, threshold.cx, threshold.cy);
        // The kit selects the pressed row, unless a drag runs.
        return !dragging_;
    }
    case GX_HITMOVE:
        if (dragging_) {
            owner_->DragOverMouseCell();
        } else if (!IsRectEmpty(&dragStart_) && !PtInRect(&dragStart_, point)) {
            // Set before the owner is called, so that OnGridKillFocus ignores a focus loss during
            // the call. EndDrag or OnCancelMode undoes the lock and the disabled selection.
            dragging_ = true;
            LockAutoClose(false);
            GetParam()->EnableSelection(FALSE);
            owner_->StartDragAtCurrentCell();
            // The capture keeps moves and the release coming here while the mouse is outside the
            // grid, where a drop takes place; the focus lets a key cancel the drag.
            if (HasWindow()) {
                ::SetCapture(GetGridWindow());
                ::SetFocus(GetGridWindow());
            }
        }
        return FALSE;
    case GX_HITEND:
        EndDrag(false);
        return FALSE;
    }
    return FALSE;
}

void ZOrderGrid::EndDrag(bool cancelled)
{
    dragStart_ = RECT{0, 0, 0, 0};
    if (!dragging_)
        return;
    GetParam()->EnableSelection(TRUE);
    if (owner_) {
        bool inside = false;
        if (!cancelled && HasWindow()) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ::ScreenToClient(GetGridWindow(), &cursor);
            RECT client{};
            ::GetClientRect(GetGridWindow(), &client);
            inside = PtInRect(&client, cursor) != FALSE;
        }
        // A release over the grid itself ends the drag as a cancel does. In a client area 200
        // pixels wide, x = 199 is inside and x = 200 drops.
        if (cancelled || inside)
            owner_->CloseStackedPopup();
        else
            owner_->DropAtMouseCell();
    }
    if (HasWindow())
        ::SetFocus(GetGridWindow());
    // dragging_ is cleared last: until then OnGridKillFocus ignores focus changes caused by the
    // owner's calls or the SetFocus above.
    LockAutoClose(true);
    dragging_ = false;
}

void ZOrderGrid::OnCancelMode()
{
    // The capture goes with the default handling; a drag ends without reaching the owner, whose own
    // mode ends with the call that sent this.
    Default();
    dragStart_ = RECT{0, 0, 0, 0};
    if (pressedButtonRow_ != -1) {
        const int pressed = pressedButtonRow_;
        pressedButtonRow_ = -1;
        RedrawCell(pressed, eCancelColumn);
    }
    if (dragging_) {
        GetParam()->EnableSelection(TRUE);
        dragging_ = false;
        LockAutoClose(true);
    }
}

void ZOrderGrid::OnRowChosen(int row)
{
    // A pending modification is finished with Return before another order is highlighted. That
    // call can change the grid, so the row is checked against the count only afterwards.
    if (modifyPending_) {
        ExecuteOwnerKey(VK_RETURN);
        if (HasWindow())
            ::SetFocus(GetGridWindow());
    }
    if (owner_ && row >= 1 && static_cast<ROWCOL>(row) <= GetRowCount())
        owner_->HighlightOrder(std::wstring(RowOrderId(row)));
}

void ZOrderGrid::OnLButtonDblClk(UINT flags, CPoint point)
{
    ZColoredGrid::OnLButtonDblClk(flags, point);
    if (!owner_ || !HasWindow())
        return;
    if (const int row = GetSelectedRow(); row != -1)
        owner_->SelectCurrentRow(std::wstring(RowOrderId(row)));
}

BOOL ZOrderGrid::OnRightClickCell(ROWCOL row, ROWCOL, UINT, POINT point)
{
    // On the hovered row an open balloon is left for ShowOrderBalloon to toggle off; on another
    // row it is hidden first, so that it opens again for the row clicked.
    if (static_cast<int>(row) != m_hoverRow)
        HideBalloon();
    ShowOrderBalloon(static_cast<int>(row), point.x, point.y);
    return TRUE;
}

void ZOrderGrid::ShowOrderBalloon(int row, int x, int y)
{
    IZTransactionBalloon* balloon = GetBalloon();
    if (!balloon)
        return;
    if (balloon->IsVisible()) {
        balloon->Hide();
        return;
    }
    if (row < 1 || static_cast<std::size_t>(row) > orderTimes_.size() || !HasWindow())
        return;
    const CString id = RowOrderId(row);
    if (orderTimes_.count(id) == 0)
        return;
    POINT p{x, y};
    // Either coordinate at kAtRowCentre replaces both. A row spanning x = 0 to 300 and y = 40 to
    // 60 gives (150, 50) in client coordinates, converted below for the balloon.
    if (x == kAtRowCentre || y == kAtRowCentre) {
        const ROWCOL r = static_cast<ROWCOL>(row);
        const RECT first = CalcRectFromRowCol(r, 0);
        const RECT last = CalcRectFromRowCol(r, static_cast<ROWCOL>(GetColumnCount() - 1));
        p = POINT{(first.left + last.right) / 2, (first.top + first.bottom) / 2};
    }
    ::ClientToScreen(GetGridWindow(), &p);
    balloon->Popup(p.x, p.y, std::wstring(id));
}

// ---- Keys ----

BOOL ZOrderGrid::ProcessKeys(HWND sender, UINT message, UINT key, UINT repeat, UINT flags)
{
    // Space, up and down are the grid's own and skip the owner. During a drag no key is offered to
    // the owner, so a key down can reach OnGridKeyDown and cancel.
    const bool ownKey = message == WM_KEYDOWN && (key == VK_SPACE || key == VK_UP || key == VK_DOWN);
    if (!dragging_ && !ownKey && owner_ && owner_->PreTranslateKeyMessage(sender, message, key, repeat, flags))
        return TRUE;
    if (!HasWindow() || ::GetFocus() != GetGridWindow())
        return FALSE;
    // With the focus here only key downs count; they reach OnGridKeyDown.
    return message != WM_KEYDOWN;
}

BOOL ZOrderGrid::OnGridKeyDown(UINT key, UINT, UINT)
{
    if (balloon_ && balloon_->IsVisible()) {
        balloon_->Hide();
        // Space would otherwise go on to reopen the balloon just hidden; other keys hide it and
        // keep their effect.
        if (key == VK_SPACE)
            return TRUE;
    }
    if (dragging_) {
        // A key during a drag cancels the drag and does nothing else.
        EndDrag(true);
        return TRUE;
    }
    const int selected = GetSelectedRow();
    switch (key) {
    case VK_SPACE:
        if (selected != -1)
            ShowOrderBalloon(selected, kAtRowCentre, kAtRowCentre);
        break;
    case VK_UP:
        SelectRow(selected == -1 ? 1 : selected - 1);
        break;
    case VK_DOWN:
        SelectRow(selected == -1 ? 1 : selected + 1);
        break;
    default:
        ExecuteOwnerKey(key);
        break;
    }
    return TRUE;
}

void ZOrderGrid::ExecuteOwnerKey(UINT key)
{
    if (!owner_)
        return;
    LockAutoClose(false);
    const bool modifyBefore = owner_->IsModifyMode();
    // The owner's call starts with no override. If the modify mode is unchanged, the saved id
    // comes back; if it changed, whatever the call left in overrideOrderId_ stands and the pending
    // flag follows the new mode.
    const CString overrideId = overrideOrderId_;
    overrideOrderId_.Empty();
    executingKey_ = true;
    owner_->ExecuteKey(key);
    executingKey_ = false;
    const bool modifyAfter = owner_->IsModifyMode();
    if (modifyAfter == modifyBefore)
        overrideOrderId_ = overrideId;
    else
        SetModifyPending(modifyAfter);
    LockAutoClose(true);
}

void ZOrderGrid::SetModifyPending(bool pending)
{
    if (pending == modifyPending_)
        return;
    modifyPending_ = pending;
    RedrawRow(GetSelectedRow());
}

// ---- Focus ----

void ZOrderGrid::OnGridKillFocus(HWND)
{
    // Focus lost during a button press, a drag, a held lock or a sort must not close the popup in
    // the middle of that work.
    if (pressedButtonRow_ != -1 || dragging_ || autoCloseLocks_ > 0 || sorting_)
        return;
    ClearSelection();
    if (modifyPending_)
        ExecuteOwnerKey(VK_RETURN);
    // ExecuteOwnerKey leaves the flag set when there is no owner or the mode did not change, so it
    // is cleared here too.
    modifyPending_ = false;
    dragStart_ = RECT{0, 0, 0, 0};
    // Posted, not sent, so the parent handles it after this focus handler has returned.
    if (HWND parent = ParentWindow())
        ::PostMessageW(parent, WM_CLOSE_REQUEST, 0, 0);
}
