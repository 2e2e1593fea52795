/*
 * Wraps the GDI calls that cells paint with, taking colours and fonts from the grid and drawing
 * into the caller's device context. Pens and brushes made here are deleted before the helper
 * returns, while SelectSlot leaves its font selected. A cell therefore sets up a SavedAttributes
 * first, changes what it needs, and lets the guard's end restore the context.
 */
#include "grid/CellPaint.h"

#include "grid/IZCellGrid.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"

namespace CellPaint {

COLORREF Color(const IZCellGrid& grid, EColorIndexes index)
{
    const auto& colors = grid.GetColorTable().colors;
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && static_cast<std::size_t>(index) < colors.size() ? colors[static_cast<std::size_t>(index)] : 0;
}

void SelectSlot(HDC dc, const IZCellGrid& grid, int slot)
{
    if (HFONT font = grid.GetFontSet().GetFont(slot))
        SelectObject(dc, font);
}

void TextAt(HDC dc, int x, int y, const std::wstring& text)
{
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void DrawCentredLine(HDC dc, const std::wstring& text, RECT area)
{
    // DrawTextExW takes a writable buffer, hence the copy of the constant text.
    std::wstring copy = text;
    DrawTextExW(dc, copy.data(), static_cast<int>(copy.size()), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE, nullptr);
}

SIZE TextExtent(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

int Ascent(HDC dc)
{
    OUTLINETEXTMETRICW metrics{};
    // GDI has outline metrics for outline fonts only; with a raster font the call fails and the
    // ascent is 0.
    if (GetOutlineTextMetricsW(dc, sizeof(metrics), &metrics) == 0)
        return 0;
    return metrics.otmTextMetrics.tmAscent;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void SolidLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, 0, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    // A pen must not be deleted while it is selected, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

HFONT CreateUnderlinedFont(HDC dc)
{
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
    font.lfUnderline = 1;
    return CreateFontIndirectW(&font);
}

// The font is kept as a handle and not owned, so it must still exist when the guard goes.
SavedAttributes::SavedAttributes(HDC dc)
    : dc_(dc), font_(GetCurrentObject(dc, OBJ_FONT)), textColor_(GetTextColor(dc)), align_(GetTextAlign(dc)),
      bkMode_(GetBkMode(dc))
{
}

SavedAttributes::~SavedAttributes()
{
    if (font_)
        SelectObject(dc_, font_);
    SetTextColor(dc_, textColor_);
    SetTextAlign(dc_, align_);
    SetBkMode(dc_, bkMode_);
}

}  // namespace CellPaint
