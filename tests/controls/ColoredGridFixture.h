// What the tests of the grid-kit subclasses share: a desktop, a manual clock, the English texts, a parent
// window that records the grid's content-size notices, and a coloured grid that styles its cells as the
// list grids of the popups do (set 1 for the selected row, set 2 for the hover row, set 0 without lines
// for the others) and logs the rows it is told are chosen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "controls/ZColoredGrid.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"

namespace gridkit_test {

using vexa::test::SyntheticLogFont;

// The three looks of the fixture's rows.
inline const ZGridColorSet kNormal{RGB(230, 230, 230), RGB(40, 40, 40), RGB(230, 230, 230)};
inline const ZGridColorSet kSelected{RGB(120, 120, 120), RGB(255, 255, 255), RGB(0, 0, 255)};
inline const ZGridColorSet kHover{RGB(200, 220, 200), RGB(40, 40, 40), RGB(0, 128, 0)};

class ListGrid : public ZColoredGrid {
public:
    explicit ListGrid(int columns = 2) : ZColoredGrid(columns)
    {
        SetColorSet(kNormal, 0);
        SetColorSet(kSelected, 1);
        SetColorSet(kHover, 2);
        m_gridFont = SyntheticLogFont(10);
    }
    std::vector<int> chosen;

    void OnRowChosen(int row) override { chosen.push_back(row); }
    void OnQueryCellStyle(ROWCOL row, ROWCOL, CGXStyle& style) override
    {
        if (IsRowSelected(row))
            ApplyColorSet(style, 1);
        else if (static_cast<int>(row) == GetHoverRow())
            ApplyColorSet(style, 2);
        else
            ApplyColorSet(style, 0, PS_NULL);
    }
    // Appends a row of static text.
    int AddRow(std::initializer_list<const wchar_t*> texts)
    {
        const ROWCOL row = GetRowCount() + 1;
        InsertRows(row, 1);
        ApplyRowStyle(static_cast<int>(row));
        ROWCOL col = 1;
        for (const wchar_t* text : texts)
            SetValueRange(CGXRange(row, col++), text);
        return static_cast<int>(row);
    }
};

class ColoredGridTest : public ::testing::Test {
protected:
    ColoredGridTest()
    {
        vexa::test::RegisterEnglishResources();
        parent.handler = [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == ZColoredGrid::WM_CONTENT_SIZE_CHANGED && onContentSize)
                onContentSize();
            return std::nullopt;
        };
    }
    CWnd* Parent() { return CWnd::FromHandle(parent); }
    size_t ContentNotices() const { return parent.Received(ZColoredGrid::WM_CONTENT_SIZE_CHANGED).size(); }

    static POINT Screen(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // The middle of a cell on the screen.
    static POINT Cell(const CGXGridCore& grid, ROWCOL row, ROWCOL col)
    {
        const RECT r = grid.CalcRectFromRowCol(row, col);
        return Screen(grid.GetGridWindow(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static COLORREF Pixel(HWND hwnd, int x, int y)
    {
        HDC dc = GetDC(hwnd);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(hwnd, dc);
        return c;
    }
    // The colour a row shows at the left of its first cell (inside the top and bottom borders).
    static COLORREF RowColour(const CGXGridCore& grid, ROWCOL row)
    {
        const RECT r = grid.CalcRectFromRowCol(row, 1);
        return Pixel(grid.GetGridWindow(), r.left + 1, (r.top + r.bottom) / 2);
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    vexa::test::TestWindow parent{WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400}};
    std::function<void()> onContentSize;
};

}  // namespace gridkit_test
