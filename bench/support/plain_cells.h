// The plain drawing of a ladder's cells, the baseline its repaints are measured against: for each cell
// its background, its right and bottom grid lines, its text in its font and colour (the price, the
// depth's sizes, the volume, an order's quantity) and an order's icon, drawn with plain calls on one
// memory DC of the grid's client size, then copied onto the grid's window once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/OrderIconSet.h"
#include "grid/ZGrid.h"
#include "module/site/ZColorScheme.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "platform/text/fonts.h"
#include "platform/window/window.h"

namespace vexa::bench {

// Splits the work so that a timed loop can repeat the drawing alone. The constructor asks the grid
// for each listed cell's rectangle, colours, text, font and icon and keeps them in a list, next to
// a memory DC with its bitmap and pen. Paint then works from that list without going back to the
// grid, so later changes of the ladder don't show in it. The destructor frees the brushes, pen,
// bitmap and DCs made here, while the fonts and icons are borrowed and must outlive the object.
class PlainCells {
public:
    // The cells (row, grid column) as the grid shows them now; copy is the part of the grid's client
    // area that Paint copies onto the window.
    PlainCells(ZGrid& grid, const std::vector<std::pair<int, int>>& cells, const RECT& copy)
        : window_(grid.GetFlexWindow()), copy_(copy)
    {
        RECT client{};
        GetClientRect(window_, &client);
        const ZColorScheme& colours = grid.GetColorTable();
        const GridFontSet& fonts = grid.GetFontSet();
        const OrderIconSet& icons = OrderIconSet::Get(0);
        for (const auto& [row, column] : cells) {
            RECT rect{};
            grid.GetCellScreenRect(rect, column, row);
            // Screen to client coordinates, with the rectangle passed as its two corner points:
            // with the client origin at (100, 200), a corner at (120, 240) becomes (20, 40). The
            // memory bitmap uses the same origin.
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
            // Nothing is checked here, so every pair must name a row of cells and a column with a
            // cell in it.
            CCell& cell = *grid.GetRows().As<CCellRow>(row).GetCellAt(column);
            Cell p{rect,
                   CreateSolidBrush(colours.colors[cell.GetBackgroundColorIndex(grid, 0)]),
                   L"",
                   fonts.GetFont(0),
                   colours.colors[cell.GetTextColorIndex(grid, 0)],
                   nullptr};
            // The column's type decides which cell class the casts below assume. Other columns
            // keep the empty text and get only background and grid lines.
            switch (grid.GetColumnType(column)) {
            case ePrice:
                p.text = static_cast<CPriceCell&>(cell).GetPriceText();
                break;
            case eDOM:
            case eCumDOM: {
                const auto& dom = static_cast<CDomCell&>(cell);
                p.text = dom.GetAskText() + dom.GetBidText();
                p.font = fonts.GetFont(11);
                break;
            }
            case eVolume:
                p.text = static_cast<CVolumeCell&>(cell).GetText();
                p.font = fonts.GetFont(12);
                break;
            case eBuy:
            case eSell: {
                const auto& order = static_cast<COrderCell&>(cell);
                p.text = order.GetQuantityText();
                p.font = fonts.GetFont(16);
                if (!order.GetOrderIds().empty())
                    p.icon = icons.GetIcon(order.GetPrimaryIcon().index);
                break;
            }
            default:
                break;
            }
            cells_.push_back(p);
        }
        screen_ = GetDC(window_);
        memory_ = CreateCompatibleDC(screen_);
        // Made from the window's DC, because a fresh memory DC holds a monochrome bitmap and a
        // bitmap compatible with it would have no colours.
        bitmap_ = CreateCompatibleBitmap(screen_, client.right, client.bottom);
        previousBitmap_ = SelectObject(memory_, bitmap_);
        line_ = CreatePen(PS_SOLID, 0, colours.colors[eGridLine]);
        previousPen_ = SelectObject(memory_, line_);
        SetBkMode(memory_, TRANSPARENT);
    }
    ~PlainCells()
    {
        for (const Cell& p : cells_)
            DeleteObject(p.background);
        // GDI objects must not be deleted while selected into a DC, so the earlier pen and bitmap
        // go back in first.
        SelectObject(memory_, previousPen_);
        DeleteObject(line_);
        SelectObject(memory_, previousBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
        ReleaseDC(window_, screen_);
    }
    PlainCells(const PlainCells&) = delete;
    PlainCells& operator=(const PlainCells&) = delete;

    std::size_t Count() const { return cells_.size(); }

    void Paint()
    {
        for (const Cell& p : cells_) {
            FillRect(memory_, &p.rect, p.background);
            // LineTo leaves out its end point: for a cell from (0, 0) to (50, 20) this draws x =
            // 49 from y = 0 to 19, the last pixel column inside the cell.
            MoveToEx(memory_, p.rect.right - 1, p.rect.top, nullptr);
            LineTo(memory_, p.rect.right - 1, p.rect.bottom);
            MoveToEx(memory_, p.rect.left, p.rect.bottom - 1, nullptr);
            LineTo(memory_, p.rect.right, p.rect.bottom - 1);
            if (!p.text.empty()) {
                SelectObject(memory_, p.font);
                SetTextColor(memory_, p.textColour);
                RECT area = p.rect;
                DrawTextW(memory_, p.text.c_str(), static_cast<int>(p.text.size()), &area,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            if (p.icon)
                DrawIconEx(memory_, p.rect.left + 2, p.rect.top + 1, p.icon, 16, 16, 0, nullptr, DI_NORMAL);
        }
        // Source and target offsets are equal because both DCs use client coordinates.
        BitBlt(screen_, copy_.left, copy_.top, copy_.right - copy_.left, copy_.bottom - copy_.top, memory_, copy_.left,
               copy_.top, SRCCOPY);
    }

private:
    struct Cell {
        RECT rect;
        // Owned, one per cell even where colours repeat, so the destructor deletes each exactly
        // once.
        HBRUSH background;
        std::wstring text;
        HFONT font;
        COLORREF textColour;
        HICON icon;
    };

    HWND window_;
    RECT copy_;
    std::vector<Cell> cells_;
    HDC screen_ = nullptr;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HPEN line_ = nullptr;
    HGDIOBJ previousPen_ = nullptr;
};

}  // namespace vexa::bench
