// The grid kit's window: input injected at pixels reaches the hooks, a press selects a row and makes a
// cell current, keys and focus losses are offered to the grid, drawing lands on the window, the update
// lock holds back invalidation, and scrolling stops with the last row at the bottom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/gridkit/gridkit.h"
#include "platform/mfc/afx.h"
#include "platform/text/realized_font.h"

namespace {

namespace input = platform::input;

// A grid of 6 rows by 2 columns of 30 x 20 pixels in a client area of 80 x 100 that logs its notifications.
class LoggingGrid : public CGXGridWnd {
public:
    std::vector<std::string> log;
    BOOL refuseHit = FALSE;
    BOOL takeKeys = FALSE;

    void Set(std::string entry) { log.push_back(std::move(entry)); }
    static std::string At(ROWCOL row, ROWCOL col)
    {
        return "(" + (row == GX_INVALID ? std::string("-") : std::to_string(row)) + "," +
               (col == GX_INVALID ? std::string("-") : std::to_string(col)) + ")";
    }

    BOOL OnMouseOverCell(ROWCOL row, ROWCOL col, UINT, POINT) override
    {
        Set("over" + At(row, col));
        return TRUE;
    }
    BOOL OnRowClicked(ROWCOL row, ROWCOL col, UINT, POINT) override
    {
        Set("clicked" + At(row, col));
        return TRUE;
    }
    BOOL OnLeftButtonHit(ROWCOL row, ROWCOL col, POINT, UINT, GXHitState state) override
    {
        static const char* names[] = {"", "start", "move", "end"};
        Set(std::string(names[state]) + At(row, col));
        return !refuseHit;
    }
    BOOL OnRightClickCell(ROWCOL row, ROWCOL col, UINT, POINT) override
    {
        Set("right" + At(row, col));
        return TRUE;
    }
    BOOL ProcessKeys(HWND, UINT message, UINT key, UINT repeat, UINT) override
    {
        Set("keys " + std::to_string(message) + " " + std::to_string(key) + " x" + std::to_string(repeat));
        return takeKeys;
    }
    BOOL OnGridKeyDown(UINT key, UINT, UINT) override
    {
        Set("keydown " + std::to_string(key));
        return TRUE;
    }
    void OnGridKillFocus(HWND) override { Set("killfocus"); }
    // Selected rows are drawn red.
    void OnQueryCellStyle(ROWCOL row, ROWCOL, CGXStyle& style) override
    {
        if (IsRowSelected(row))
            style.SetInterior(RGB(255, 0, 0));
    }
};

class GridWindowTest : public ::testing::Test {
protected:
    GridWindowTest()
    {
        parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, 0);
        grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 110), &parent, 7);
        grid.Initialize();
        grid.SetColCount(2);
        grid.SetRowCount(6);
        grid.HideRows(0, 0);
        grid.HideCols(0, 0);
        grid.SetRowHeight(1, 6, 20);
        grid.SetColWidth(1, 2, 30);
        platform::PumpMessages();
        grid.log.clear();
    }
    // The screen point of a grid client point.
    static POINT Screen(const CWnd& wnd, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(wnd.m_hWnd, &p);
        return p;
    }
    POINT Cell(ROWCOL row, ROWCOL col) const
    {
        const RECT r = grid.CalcRectFromRowCol(row, col);
        return Screen(grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = ::GetDC(grid.m_hWnd);
        const COLORREF c = GetPixel(dc, x, y);
        ::ReleaseDC(grid.m_hWnd, dc);
        return c;
    }
    std::vector<std::string> Take()
    {
        platform::PumpMessages();
        auto out = grid.log;
        grid.log.clear();
        return out;
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    CWnd parent;
    LoggingGrid grid;
};

using Log = std::vector<std::string>;

TEST_F(GridWindowTest, PressesSelectRowsAndReportTheirHitsWhileMovesReportTheCellUnderTheMouse)
{
    input::MoveTo(Cell(2, 1));
    EXPECT_EQ(Take(), (Log{"over(2,1)"}));

    input::MoveTo(Cell(3, 2));
    input::ButtonDown();
    EXPECT_EQ(Take(), (Log{"over(3,2)", "start(3,2)", "clicked(3,2)"}));
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);
    EXPECT_EQ(::GetCapture(), grid.m_hWnd);
    std::vector<ROWCOL> rows;
    ASSERT_EQ(grid.GetSelectedRows(rows), 1u);
    EXPECT_EQ(rows[0], 3u);
    EXPECT_TRUE(grid.IsCurrentCell(3, 2));

    // Held, the moves are the hit's, also outside the grid (the capture); the release ends it.
    input::MoveTo(Cell(4, 2));
    input::MoveTo(Screen(grid, 200, 5));
    input::ButtonUp();
    EXPECT_EQ(Take(), (Log{"move(4,2)", "move(-,-)", "end(-,-)"}));
    EXPECT_EQ(::GetCapture(), nullptr);

    // A hook that keeps the press leaves the selection; so does the selection switched off.
    grid.refuseHit = TRUE;
    input::Click(Cell(5, 1));
    EXPECT_EQ(Take(), (Log{"over(5,1)", "start(5,1)", "end(5,1)"}));
    grid.refuseHit = FALSE;
    grid.GetParam()->EnableSelection(FALSE);
    input::Click(Cell(4, 1));
    EXPECT_EQ(Take(), (Log{"over(4,1)", "start(4,1)", "end(4,1)"}));
    ASSERT_EQ(grid.GetSelectedRows(rows), 1u);
    EXPECT_EQ(rows[0], 3u);

    // A right click counts on the cell of its press only.
    grid.GetParam()->EnableSelection(TRUE);
    input::MoveTo(Cell(1, 1));
    input::ButtonDown(input::Button::Right);
    input::ButtonUp(input::Button::Right);
    input::ButtonDown(input::Button::Right);
    input::MoveTo(Cell(2, 1));
    input::ButtonUp(input::Button::Right);
    EXPECT_EQ(Take(), (Log{"over(1,1)", "right(1,1)"}));
}

TEST_F(GridWindowTest, KeysGoToTheHooksAndTheFocusLeavingTheGridIsReported)
{
    grid.SetFocus();
    grid.log.clear();
    input::KeyPress(VK_DOWN);
    EXPECT_EQ(Take(), (Log{"keys 256 40 x1", "keydown 40", "keys 257 40 x1"}));
    grid.takeKeys = TRUE;
    input::KeyPress('A');
    EXPECT_EQ(Take(), (Log{"keys 256 65 x1", "keys 258 97 x1", "keys 257 65 x1"}));

    // The focus on a window of the grid's own stays inside it.
    CWnd child;
    child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &grid, 9);
    child.SetFocus();
    EXPECT_EQ(Take(), Log{});
    grid.SetFocus();
    parent.SetFocus();
    EXPECT_EQ(Take(), (Log{"killfocus"}));
}

TEST_F(GridWindowTest, PaintsItsCellsAndHoldsBackInvalidationUnderTheUpdateLock)
{
    grid.GetParam()->GetProperties()->SetColor(GX_COLOR_BACKGROUND, RGB(0, 0, 255));
    grid.SelectRows(2, 2);
    grid.Redraw();
    platform::PumpMessages();
    EXPECT_EQ(Pixel(5, 25), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(5, 5), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(75, 5), RGB(0, 0, 255));  // beyond the columns

    RECT update;
    const BOOL wasLocked = grid.SetLockUpdate(TRUE);
    EXPECT_FALSE(wasLocked);
    grid.SelectRows(2, 2, FALSE);
    grid.RedrawRowCol(CGXRange().SetRows(1, 6));
    EXPECT_FALSE(::GetUpdateRect(grid.m_hWnd, &update, FALSE));
    grid.SetLockUpdate(wasLocked);
    grid.RedrawRowCol(2, 1);
    ASSERT_TRUE(::GetUpdateRect(grid.m_hWnd, &update, FALSE));
    EXPECT_EQ(update, (RECT{0, 20, 30, 40}));
    platform::PumpMessages();
    EXPECT_EQ(Pixel(5, 25), GetSysColor(COLOR_WINDOW));
}

TEST_F(GridWindowTest, ScrollsByRowsUntilTheLastRowIsAtTheBottom)
{
    // 100 pixels show 5 of the 6 rows of 20.
    EXPECT_TRUE(grid.DoScroll(GX_DOWN, 3));
    EXPECT_EQ(grid.GetTopRow(), 2u);
    EXPECT_EQ(grid.CalcRectFromRowCol(6, 1), (RECT{0, 80, 30, 100}));
    EXPECT_FALSE(grid.DoScroll(GX_DOWN, 1));
    EXPECT_TRUE(grid.DoScroll(GX_UP, 9));
    EXPECT_EQ(grid.GetTopRow(), 1u);
    input::MoveTo(Screen(grid, 5, 5));
    EXPECT_EQ(Take(), (Log{"over(1,1)"}));
    grid.SetTopRow(2);
    input::MoveTo(Screen(grid, 5, 6));
    EXPECT_EQ(Take(), (Log{"over(2,1)"}));
}

}  // namespace
