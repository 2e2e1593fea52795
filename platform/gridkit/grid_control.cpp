/*
 * Draws and measures grid cells from the composed style passed in, and forwards the control's cell
 * events to the grid. GetInnerRect is the shared measure: drawing uses it to keep text off the
 * borders, and CalcSize to add the borders' widths to the content. The row and column set by Init
 * decide which cell the forwarding calls mean, so Init must come before them; drawing and
 * measuring don't depend on it.
 */
#include "platform/gridkit/grid_control.h"

#include "platform/gridkit/grid_core.h"
#include "platform/window/window.h"

void CGXControl::Init(ROWCOL row, ROWCOL col)
{
    m_nRow = row;
    m_nCol = col;
    m_bModified = FALSE;
}

void CGXControl::Draw(CDC* dc, const RECT& rect, ROWCOL, ROWCOL, const CGXStyle& style, const CGXStyle*)
{
    DrawBorders(dc, rect, style);
}

SIZE CGXControl::CalcSize(CDC*, ROWCOL, ROWCOL, const CGXStyle& style)
{
    const RECT none{0, 0, 0, 0};
    // Insetting an empty rectangle leaves the border widths as negative extents, which the next
    // line negates: a left border of 1 and a right one of 2 give left 1 and right -2, so a width
    // of 3.
    const RECT inner = GetInnerRect(none, style);
    return SIZE{-inner.right + inner.left, -inner.bottom + inner.top};
}

CString CGXControl::GetCurrentText() { return m_pGrid->GetValueRowCol(m_nRow, m_nCol); }

void CGXControl::Refresh() { m_pGrid->RedrawRowCol(m_nRow, m_nCol); }

void CGXControl::OnModifyCell() { m_pGrid->OnModifyCell(m_nRow, m_nCol); }

void CGXControl::OnControlKillFocus(HWND newFocus) { m_pGrid->OnGridFocusLost(newFocus); }

void CGXControl::DrawBackground(CDC* dc, const RECT& rect, const CGXStyle& style)
{
    // A null brush paints nothing and leaves what is already in the cell.
    const CGXBrush interior = style.GetInterior();
    if (interior.GetStyle() != BS_NULL)
        dc->FillSolidRect(&rect, GXResolveColor(interior.GetColor()));
}

RECT CGXControl::GetInnerRect(const RECT& rect, const CGXStyle& style) const
{
    RECT inner = rect;
    auto width = [&](GXBorderType b) {
        const CGXPen pen = style.GetBorders(b);
        // An invisible pen takes no room, whatever width it carries. The result isn't clamped, so
        // in a cell narrower than its borders right can end up left of left.
        return pen.IsVisible() ? pen.GetWidth() : 0;
    };
    inner.left += width(gxBorderLeft);
    inner.right -= width(gxBorderRight);
    inner.top += width(gxBorderTop);
    inner.bottom -= width(gxBorderBottom);
    return inner;
}

void CGXControl::DrawBorders(CDC* dc, const RECT& rect, const CGXStyle& style)
{
    for (int b = 0; b < gxBorderCount; ++b) {
        const CGXPen pen = style.GetBorders(static_cast<GXBorderType>(b));
        if (!pen.IsVisible())
            continue;
        const int w = pen.GetWidth();
        // The border is a band of the pen's width along its side of the cell, drawn as lines so that
        // dotted and dashed pens keep their pattern.
        HPEN line = CreatePen(pen.GetStyle(), 1, GXResolveColor(pen.GetColor()));
        // The old pen goes back before the new one is deleted, since GDI doesn't delete a pen that
        // is selected into a DC.
        HGDIOBJ old = SelectObject(dc->m_hDC, line);
        for (int i = 0; i < w; ++i) {
            switch (b) {
            case gxBorderLeft:
                MoveToEx(dc->m_hDC, rect.left + i, rect.top, nullptr);
                LineTo(dc->m_hDC, rect.left + i, rect.bottom);
                break;
            case gxBorderRight:
                // Right and bottom are exclusive, hence the -1: with rect.right 10 and a width of
                // 2 the lines stand at x 9 and 8. LineTo leaves out its end point, so rect.bottom
                // itself is not drawn.
                MoveToEx(dc->m_hDC, rect.right - 1 - i, rect.top, nullptr);
                LineTo(dc->m_hDC, rect.right - 1 - i, rect.bottom);
                break;
            case gxBorderTop:
                MoveToEx(dc->m_hDC, rect.left, rect.top + i, nullptr);
                LineTo(dc->m_hDC, rect.right, rect.top + i);
                break;
            default:
                MoveToEx(dc->m_hDC, rect.left, rect.bottom - 1 - i, nullptr);
                LineTo(dc->m_hDC, rect.right, rect.bottom - 1 - i);
                break;
            }
        }
        SelectObject(dc->m_hDC, old);
        DeleteObject(line);
    }
}

// ---- CGXStatic ----

void CGXStatic::Draw(CDC* dc, const RECT& rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                     const CGXStyle* standardStyle)
{
    DrawBackground(dc, rect, style);
    RECT text = GetInnerRect(rect, style);
    text.left += kTextMargin;
    text.right -= kTextMargin;
    const CString& value = style.GetValue();
    // Margins and borders can use up a narrow cell; the text is then left out, but the background
    // and borders are still drawn.
    if (!value.IsEmpty() && text.right > text.left) {
        // The font belongs to the grid's cache, so it is only selected here, never deleted.
        const HGDIOBJ oldFont = dc->SelectObject(m_pGrid->LookupFont(style.GetFont()));
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GXResolveColor(style.GetTextColor()));
        dc->DrawText(value, value.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SelectObject(oldFont);
    }
    CGXControl::Draw(dc, rect, row, col, style, standardStyle);
}

SIZE CGXStatic::CalcSize(CDC* dc, ROWCOL row, ROWCOL col, const CGXStyle& style)
{
    SIZE size = CGXControl::CalcSize(dc, row, col, style);
    const HGDIOBJ oldFont = dc->SelectObject(m_pGrid->LookupFont(style.GetFont()));
    const CString& value = style.GetValue();
    SIZE text = dc->GetTextExtent(value, value.GetLength());
    dc->SelectObject(oldFont);
    // A text 30 wide and 13 high with 1-pixel right and bottom borders needs 30 + 4 + 1 = 35 by 13
    // + 2 + 1 = 16.
    size.cx += text.cx + 2 * kTextMargin;
    size.cy += text.cy + 2;
    return size;
}
