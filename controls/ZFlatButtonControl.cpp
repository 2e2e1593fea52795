/*
 * Shows grid cells through one button window that is reused from cell to cell. Draw copies the
 * brush, text colour and font of the cell's style into members, places the window and forces it to
 * paint at once; DrawItem then reads those members, so they must be set before the window paints.
 * For printing, Draw calls DrawItem itself with the grid's DC. SetCurrentText and GetCurrentText
 * use the window's text as the cell's text, which counts only while the control is active.
 */
#include "controls/ZFlatButtonControl.h"

BEGIN_MESSAGE_MAP(ZFlatButtonControl, CButton)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

ZFlatButtonControl::ZFlatButtonControl(CGXGridCore* grid, UINT id) : CGXControl(grid), m_controlId(id) {}

ZFlatButtonControl::~ZFlatButtonControl()
{
    // The window goes first, while the brush and font that its painting uses still exist.
    if (m_hWnd)
        DestroyWindow();
    if (m_brush)
        DeleteObject(m_brush);
}

BOOL ZFlatButtonControl::CreateControl(DWORD style)
{
    CWnd* grid = CWnd::FromHandle(GridWindow());
    if (!grid)
        return FALSE;
    // The one-pixel size is provisional; Draw gives the window its cell's rectangle.
    return Create(L"", style | WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 1, 1), grid, m_controlId);
}

void ZFlatButtonControl::Init(ROWCOL row, ROWCOL col)
{
    CGXControl::Init(row, col);
    SetActive(FALSE);
    Refresh();
}

void ZFlatButtonControl::SetActive(BOOL active) { m_bActive = active && ::IsWindow(m_hWnd) ? TRUE : FALSE; }

CString ZFlatButtonControl::GetCurrentText()
{
    CString text;
    if (IsActive())
        GetWindowText(text);
    return text;
}

void ZFlatButtonControl::SetCurrentText(const CString& text)
{
    if (!::IsWindow(GridWindow()) || !::IsWindow(m_hWnd))
        return;
    // Activation comes before validation, so a rejected text still leaves the control active.
    if (!IsActive())
        SetActive(TRUE);
    if (!ValidateString(text))
        return;
    SetWindowText(text);
    SetModify(TRUE);
    OnModifyCell();
}

void ZFlatButtonControl::Hide()
{
    if (!::IsWindow(m_hWnd))
        return;
    MoveWindow(0, 0, 0, 0, FALSE);
    ShowWindow(SW_HIDE);
}

void ZFlatButtonControl::Draw(CDC* dc, const RECT& rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                              const CGXStyle* standardStyle)
{
    DrawBackground(dc, rect, style);
    const CRect inner = GetInnerRect(rect, style);

    // The look of the button comes from the cell's style at every drawing.
    if (m_brush)
        DeleteObject(m_brush);
    m_brush = CreateSolidBrush(GXResolveColor(style.GetInterior().GetColor()));
    m_textColor = GXResolveColor(style.GetTextColor());
    // The old font must be released first, because Attach expects an object that holds no handle.
    m_font.DeleteObject();
    const LOGFONTW font = style.GetFont().GetLogFont();
    m_font.Attach(CreateFontIndirectW(&font));

    HWND grid = GridWindow();
    if (::IsWindow(m_hWnd) && grid) {
        if (!m_pGrid->IsPrinting()) {
            // The move does not repaint, and the validation below drops whatever showing the
            // window made pending, so that just the part invalidated next is painted.
            MoveWindow(inner.left, inner.top, inner.Width(), inner.Height(), FALSE);
            ShowWindow(SW_SHOWNA);
            ::ValidateRect(m_hWnd, nullptr);
            // A cell that is frozen both by row and by column takes the other branch and is
            // repainted whole.
            if (row > m_pGrid->GetFrozenRows() || col > m_pGrid->GetFrozenCols()) {
                // In the scrolling area only what the grid repaints now is the button's to repaint.
                CRect clip;
                GetClipBox(dc->m_hDC, &clip);
                CRect part;
                if (part.IntersectRect(&clip, &inner)) {
                    // The clip box is in grid coordinates and the invalid part in the button's
                    // own: with inner.left at 100, a part from 120 to 150 becomes 20 to 50.
                    part.OffsetRect(-inner.left, -inner.top);
                    InvalidateRect(&part, FALSE);
                }
            } else {
                InvalidateRect(nullptr, FALSE);
            }
            // Painting has to finish here, before the window is moved off the cell below.
            UpdateWindow();
        } else {
            // No paint message is involved in printing, so the structure Windows would pass to an
            // owner-drawn button is filled in by hand.
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_BUTTON;
            item.CtlID = m_controlId;
            item.itemAction = ODA_DRAWENTIRE;
            item.hwndItem = m_hWnd;
            item.hDC = dc->m_hDC;
            item.rcItem = inner;
            DrawItem(&item);
        }

        const bool stays = m_pGrid->IsCurrentCell(row, col) && IsActive() && !m_pGrid->IsPrinting() &&
                           m_pGrid->IsCellInView(row, col);
        if (stays) {
            // Focus moves to the button only if the grid itself holds it, so drawing does not take
            // it from another window.
            if (::GetFocus() == grid)
                SetFocus();
        } else {
            ::SetWindowPos(m_hWnd, nullptr, 32000, 32000, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
            // Hiding a child window can leave the area beneath it due for repainting; validating
            // that rectangle of the grid afterwards keeps the painted picture.
            ShowWindow(SW_HIDE);
            ::ValidateRect(grid, &inner);
        }
    }
    CGXControl::Draw(dc, rect, row, col, style, standardStyle);
}

void ZFlatButtonControl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    HDC dc = draw->hDC;
    const int saved = SaveDC(dc);
    if (m_brush)  // none before the first drawing of a cell
        FillRect(dc, &draw->rcItem, m_brush);
    CString text;
    GetWindowText(text);
    RECT r = draw->rcItem;
    InflateRect(&r, -(GetSystemMetrics(SM_CXEDGE) + 1), -(GetSystemMetrics(SM_CYEDGE) + 1));
    SetTextColor(dc, m_textColor);
    SetBkMode(dc, TRANSPARENT);
    if (m_font.GetSafeHandle())
        SelectObject(dc, m_font.GetSafeHandle());
    DrawTextW(dc, text, text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Restoring the DC also deselects m_font, which lets the next Draw delete it.
    RestoreDC(dc, saved);
}

void ZFlatButtonControl::OnKillFocus(CWnd* newFocus)
{
    // The button window handles the loss of focus first, then the grid side is told.
    Default();
    OnControlKillFocus(CWnd::SafeHandle(newFocus));
}
