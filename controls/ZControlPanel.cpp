/*
 * Stacks child controls in a window of its own and gives them its background colour. SetFont
 * measures and computes rectangles without moving windows; Move reads the new client area,
 * computes again and applies the result. Layout depends on the stored client rectangle and
 * preferred sizes, so both must be up to date before it runs.
 */
#include "controls/ZControlPanel.h"

#include <algorithm>

#include "controls/ControlWindowHelpers.h"

ZControlPanel::ZControlPanel(IZCommandExecutioner*, bool) {}

ZControlPanel::~ZControlPanel()
{
    if (backgroundBrush)
        DeleteObject(backgroundBrush);
}

SIZE ZControlPanel::GetPreferredSize(const LOGFONTW* measureFont)
{
    LONG width = 0;
    LONG height = 0;
    ForEachChild([&](IZControl& c) {
        const SIZE size = c.GetPreferredSize(measureFont);
        width = std::max(width, size.cx);
        height += size.cy + gap;
    });
    // Two children 20 and 30 high with gap and margins of 1 give 21 + 31 + 2 = 54.
    return {width + 2 * hMargin, height + 2 * vMargin};
}

void ZControlPanel::SetFont(const LOGFONTW& newFont)
{
    font = newFont;
    ForEachChild([&](IZControl& c) { c.SetFont(font); });
    UpdateChildSizes(&font);
    Layout();
}

void ZControlPanel::Move(const RECT& rect)
{
    if (!HasWindow())
        return;
    MoveWindow(&rect, TRUE);
    // Must follow the move, as GetContentRect works from this stored rectangle and not from the
    // window.
    ReadClientRect();
    Layout();
    ApplyLayout();
}

void ZControlPanel::Create(UINT, HWND parentWindow, const RECT& rect)
{
    if (HasWindow())
        return;
    RECT windowRect = rect;
    if (!CWindowImpl<ZControlPanel>::Create(parentWindow, &windowRect, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                            0))
        return;
    ReadClientRect();
    // The children are created at the rectangles their entries hold at this point; those computed
    // below reach the windows with the next ApplyLayout.
    CreateChildren(m_hWnd, true);
    UpdateChildSizes(&font);
    Layout();
}

void ZControlPanel::Destroy() { DestroyControlWindow(m_hWnd); }

void ZControlPanel::Show(bool show) { ShowControlWindow(m_hWnd, show); }

void ZControlPanel::Invalidate()
{
    if (!HasWindow())
        return;
    CWindow::Invalidate(TRUE);
    // The children are separate windows, and WS_CLIPCHILDREN keeps the panel's painting out of
    // their areas, so each is told itself.
    ForEachChild([](IZControl& c) { c.Invalidate(); });
}

void ZControlPanel::SetColors(const ZPanelColors& colors)
{
    ZComplexControl::SetColors(colors);
    backgroundColor = colors[ZPanelColors::kBackground];
    // The old brush is released before its handle is overwritten, or it would leak with each
    // colour change.
    if (backgroundBrush)
        DeleteObject(backgroundBrush);
    backgroundBrush = CreateSolidBrush(backgroundColor);
    Invalidate();
}

RECT ZControlPanel::GetContentRect()
{
    return {clientRect.left + hMargin, clientRect.top + vMargin, clientRect.right - hMargin,
            clientRect.bottom - vMargin};
}

void ZControlPanel::Layout()
{
    const RECT content = GetContentRect();
    LONG offset = 0;
    for (ChildEntry& entry : children) {
        const LONG top = content.top + offset;
        // With the content top at 1, a gap of 1 and heights 20 and 30, the rows span 1 to 21 and
        // 22 to 52.
        entry.rect = {content.left, top, content.right, top + entry.preferred.cy};
        offset += entry.preferred.cy + gap;
    }
}

void ZControlPanel::ApplyLayout()
{
    ZComplexControl::ApplyLayout();
    if (HasWindow())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT ZControlPanel::OnControlColor(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    SetBkColor(reinterpret_cast<HDC>(wParam), backgroundColor);
    // The panel keeps ownership of the returned brush; the system only paints with it.
    return reinterpret_cast<LRESULT>(BackgroundBrush());
}

HBRUSH ZControlPanel::BackgroundBrush()
{
    if (!backgroundBrush)
        backgroundBrush = CreateSolidBrush(backgroundColor);
    return backgroundBrush;
}

void ZControlPanel::ReadClientRect() { GetClientRect(&clientRect); }
