// What the grid does with the input its window passes on: presses select rows and make cells current,
// and every event reaches the notifications that derived grids override.
#include "platform/gridkit/grid_core.h"
#include "platform/window/window.h"

void CGXGridCore::OnGridMouseMove(UINT flags, POINT point)
{
    ROWCOL row, col;
    const BOOL onCell = HitTest(point, row, col);
    // During a press every move is reported as part of it, even outside the cells, and hovering is
    // not reported.
    if (m_leftPressed) {
        OnLeftButtonHit(row, col, point, flags, GX_HITMOVE);
        return;
    }
    if (onCell && !(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        OnMouseOverCell(row, col, flags, point);
}

void CGXGridCore::OnGridLButtonDown(UINT flags, POINT point)
{
    HWND hwnd = GetGridWindow();
    // The focus is taken before the hit test, so a press beside the cells also brings it to the
    // grid.
    if (hwnd && GetFocus() != hwnd)
        SetFocus(hwnd);
    ROWCOL row, col;
    if (!HitTest(point, row, col))
        return;
    m_leftPressed = true;
    m_pressRow = row;
    m_pressCol = col;
    // With the capture, the window still gets the moves and the release when the mouse leaves it.
    if (hwnd)
        SetCapture(hwnd);
    // FALSE skips only the selection below; the press goes on, so its moves and its release are
    // still reported.
    if (!OnLeftButtonHit(row, col, point, flags, GX_HITSTART))
        return;
    if (row == 0 || col == 0 || !m_param->IsSelectionEnabled() || !OnRowClicked(row, col, flags, point))
        return;
    // Only rows whose state changes are touched; a clicked row that was already selected stays so.
    for (ROWCOL r = 1; r <= GetRowCount(); ++r)
        if (r != row && IsRowSelected(r))
            SelectRows(r, r, FALSE);
    if (!IsRowSelected(row))
        SelectRows(row, row, TRUE);
    SetCurrentCell(row, col);
}

void CGXGridCore::OnGridLButtonUp(UINT flags, POINT point)
{
    if (!m_leftPressed)
        return;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and the press must already count as over.
    m_leftPressed = false;
    HWND hwnd = GetGridWindow();
    if (hwnd && GetCapture() == hwnd)
        ReleaseCapture();
    ROWCOL row, col;
    // The result is not needed: off the cells, HitTest sets row and col to GX_INVALID, and the end
    // is reported with those.
    HitTest(point, row, col);
    OnLeftButtonHit(row, col, point, flags, GX_HITEND);
}

void CGXGridCore::OnGridCaptureLost() { m_leftPressed = false; }

void CGXGridCore::OnGridRButtonDown(UINT, POINT point) { HitTest(point, m_rightRow, m_rightCol); }

void CGXGridCore::OnGridRButtonUp(UINT flags, POINT point)
{
    ROWCOL row, col;
    const BOOL onCell = HitTest(point, row, col);
    // onCell is needed because a press and a release both outside the cells would compare equal as
    // GX_INVALID.
    const bool sameCell = onCell && row == m_rightRow && col == m_rightCol;
    m_rightRow = m_rightCol = GX_INVALID;
    if (sameCell)
        OnRightClickCell(row, col, flags, point);
}

BOOL CGXGridCore::OnGridKeyMessage(HWND sender, UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT key = static_cast<UINT>(wParam);
    const UINT repeat = LOWORD(lParam);
    const UINT flags = HIWORD(lParam);
    if (ProcessKeys(sender, message, key, repeat, flags))
        return TRUE;
    return message == WM_KEYDOWN && OnGridKeyDown(key, repeat, flags);
}

void CGXGridCore::OnGridFocusLost(HWND newFocus)
{
    HWND hwnd = GetGridWindow();
    // Focus moving between the grid and its child windows is no loss; a null newFocus counts as
    // leaving.
    if (hwnd && newFocus && (newFocus == hwnd || IsChild(hwnd, newFocus)))
        return;
    OnGridKillFocus(newFocus);
}
