/*
 * Paints one open menu window in answer to its WM_PAINT. The layout made when the menu was opened
 * supplies the item rectangles, the owner and the selected index, while the menu model supplies
 * flags and texts; the two are matched by index. Separators and string items are drawn here, and
 * owner-drawn ones are handed to the owner by a sent WM_DRAWITEM. Nothing is kept between paints,
 * so a change of selection shows once the window is invalidated.
 */
#include "platform/window/menu_paint.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/window/desktop.h"
#include "platform/window/menu_model.h"
#include "platform/window/menus.h"
#include "platform/window/owner_draw.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_dc.h"

namespace platform {
namespace {

void Fill(HDC dc, const RECT& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

// Two one-pixel lines meeting at the middle of the row: with top 10 and bottom 20, y is 14, so the
// dark line fills row 14 and the light one row 15.
void DrawSeparator(HDC dc, const RECT& r)
{
    const int y = (r.top + r.bottom) / 2 - 1;
    const RECT dark{r.left + 1, y, r.right - 1, y + 1}, light{r.left + 1, y + 1, r.right - 1, y + 2};
    Fill(dc, dark, COLOR_3DSHADOW);
    Fill(dc, light, COLOR_3DHILIGHT);
}

void DrawStringItem(HDC dc, const internal::MenuItem& item, RECT r, bool selected)
{
    const bool enabled = item.IsEnabled();
    Fill(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    SetBkMode(dc, TRANSPARENT);
    // Disabled wins over selected: such an item gets the highlight background but keeps grey text.
    // The tick and the arrow below read this colour back from the DC, so it must be set before
    // them.
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const int check = GetSystemMetrics(SM_CXMENUCHECK);
    const int middle = (r.top + r.bottom) / 2;
    if (item.flags & MF_CHECKED) {
        // A tick in the check-mark column.
        const POINT tick[3] = {{r.left + 3, middle}, {r.left + 6, middle + 3}, {r.left + check - 2, middle - 4}};
        HPEN pen = CreatePen(PS_SOLID, 2, GetTextColor(dc));
        HGDIOBJ old = SelectObject(dc, pen);
        Polyline(dc, tick, 3);
        // The pen has to leave the DC before it is deleted, as GDI does not delete an object that
        // is still selected.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    if (item.IsPopup()) {
        // With r.right 100 and middle 50 the triangle is (92,46), (96,50), (92,54). The null pen
        // leaves the brush alone to fill it, without an outline.
        const POINT arrow[3] = {{r.right - 8, middle - 4}, {r.right - 4, middle}, {r.right - 8, middle + 4}};
        HBRUSH b = CreateSolidBrush(GetTextColor(dc));
        HGDIOBJ oldBrush = SelectObject(dc, b);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, arrow, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(b);
    }
    // The text after the check-mark column; what follows a tab is the accelerator, right-aligned.
    RECT text{r.left + check + 2, r.top, r.right - check, r.bottom};
    const std::size_t tab = item.text.find(L'\t');
    // For "Open\tCtrl+O" tab is 4 and the label "Open". Without a tab, npos makes substr take the
    // whole text.
    const std::wstring label = item.text.substr(0, tab);
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::wstring::npos) {
        const std::wstring accelerator = item.text.substr(tab + 1);
        DrawTextW(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

}  // namespace

void PaintMenuWindow(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    MenuWindowLayout layout;
    if (dc && GetMenuWindowLayout(window, &layout)) {
        RECT client;
        GetClientRect(window, &client);
        Fill(dc, client, COLOR_MENU);
        RECT frame = client;
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
        const LOGFONTW menuFont = Desktop().menuFont;
        HFONT font = CreateFontIndirectW(&menuFont);
        HGDIOBJ oldFont = SelectObject(dc, font);
        const internal::Menu* menu = internal::FindMenu(layout.menu);
        RECT itemArea{};
        // UnionRect ignores an empty rectangle, so the zero start value does not pull the area to
        // (0,0); it begins at the first item, inside the frame.
        for (const RECT& r : layout.items)
            UnionRect(&itemArea, &itemArea, &r);
        // Bounded by both lists, because items can be added or removed after the layout was made.
        for (std::size_t i = 0; menu && i < menu->items.size() && i < layout.items.size(); ++i) {
            const internal::MenuItem& item = menu->items[i];
            const RECT& r = layout.items[i];
            const bool selected = static_cast<int>(i) == layout.selected;
            if (item.IsSeparator()) {
                DrawSeparator(dc, r);
            } else if (item.flags & MF_OWNERDRAW) {
                UINT state = selected ? ODS_SELECTED : 0;
                if (item.flags & MF_GRAYED)
                    state |= ODS_GRAYED;
                if (item.flags & MF_DISABLED)
                    state |= ODS_DISABLED;
                if (item.flags & MF_CHECKED)
                    state |= ODS_CHECKED;
                // The owner draws in the coordinates of the items' area, clipped to it: its top-left
                // corner is the DC's origin, as in a menu window whose frame lies outside its client
                // area (an owner may draw relative to the origin and size by the clip box).
                RECT itemRect = r;
                OffsetRect(&itemRect, -itemArea.left, -itemArea.top);
                DRAWITEMSTRUCT dis{
                    ODT_MENU, 0,        item.id,  ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(layout.menu),
                    dc,       itemRect, item.data};
                // Brings back the origin and clip below, and whatever the owner selects or changes
                // in the DC, before the next item is drawn.
                const int saved = SaveDC(dc);
                SetViewportOrgEx(dc, itemArea.left, itemArea.top, nullptr);
                // Clip coordinates are logical, so this follows the move of the origin: (0,0) is
                // by now the corner of the items' area.
                IntersectClipRect(dc, 0, 0, itemArea.right - itemArea.left, itemArea.bottom - itemArea.top);
                SendMessageW(layout.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
                RestoreDC(dc, saved);
            } else {
                DrawStringItem(dc, item, r, selected);
            }
        }
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    EndPaint(window, &ps);
}

}  // namespace platform
