// A grid whose window is destroyed inside one of its own calls (a parent that closes on a notice, a hook
// that ends its popup) goes on as data only: rows, styles, values, sizes, sorting, selection, redraw and
// the update lock work on the rows or do nothing, and the message that was being handled finishes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/gridkit/gridkit.h"
#include "platform/mfc/afx.h"

namespace {

namespace input = platform::input;

class DyingGrid : public CGXGridWnd {
public:
    // Run inside the hooks; the test destroys the window there.
    std::function<void()> onHit, onKeys, onKillFocus;

    BOOL OnLeftButtonHit(ROWCOL, ROWCOL, POINT, UINT, GXHitState state) override
    {
        if (state == GX_HITSTART && onHit)
            onHit();
        return TRUE;
    }
    BOOL ProcessKeys(HWND, UINT, UINT, UINT, UINT) override
    {
        if (onKeys)
            onKeys();
        return FALSE;
    }
    void OnGridKillFocus(HWND) override
    {
        if (onKillFocus)
            onKillFocus();
    }
};

class GridDeadWindowTest : public ::testing::Test {
protected:
    GridDeadWindowTest()
    {
        parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, 0);
        grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 110), &parent, 7);
        grid.Initialize();
        grid.SetColCount(2);
        grid.SetRowCount(4);
        grid.SetRowHeight(1, 4, 20);
        grid.SetColWidth(1, 2, 30);
        for (ROWCOL r = 1; r <= 4; ++r)
            grid.SetValueRange(CGXRange(r, 1), CString(std::to_wstring(5 - r).c_str()));
        platform::PumpMessages();
    }
    POINT Cell(ROWCOL row, ROWCOL col) const
    {
        const RECT r = grid.CalcRectFromRowCol(row, col);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(grid.m_hWnd, &p);
        return p;
    }
    void Kill() { grid.DestroyWindow(); }

    // Everything a grid's owner may still do after its window went.
    void UseWithoutWindow()
    {
        ASSERT_EQ(grid.GetGridWindow(), nullptr);
        const BOOL wasLocked = grid.SetLockUpdate(TRUE);
        EXPECT_TRUE(grid.InsertRows(grid.GetRowCount() + 1, 1));
        CGXStyle style;
        style.SetInterior(RGB(1, 2, 3)).SetValue(CString(L"0"));
        EXPECT_TRUE(grid.SetStyleRange(CGXRange(5, 1), style));
        EXPECT_TRUE(grid.SetValueRange(CGXRange(5, 2), CString(L"x")));
        EXPECT_TRUE(grid.ResizeColWidthsToFit(CGXRange().SetCols(1, 2)));
        EXPECT_TRUE(grid.ResizeRowHeightsToFit(CGXRange().SetRows(1, 5)));
        EXPECT_TRUE(grid.SortRows(1, grid.GetRowCount(), {CGXSortInfo{1, CGXSortInfo::numeric}}));
        EXPECT_EQ(grid.GetValueRowCol(1, 1), CString(L"0"));
        EXPECT_TRUE(grid.SelectRows(2, 2));
        grid.SetCurrentCell(2, 1);
        grid.RedrawRowCol(CGXRange(1, 1, 5, 2));
        grid.Redraw();
        grid.SetLockUpdate(wasLocked);
        EXPECT_EQ(grid.IsLockUpdate(), wasLocked);
        EXPECT_TRUE(grid.RemoveRows(1, grid.GetRowCount()));
        EXPECT_EQ(grid.GetRowCount(), 0u);
        grid.DeselectAll();
        grid.ResetCurrentCell();
        platform::PumpMessages();
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    CWnd parent;
    DyingGrid grid;
};

TEST_F(GridDeadWindowTest, APressWhoseHookDestroysTheWindowFinishesAsDataOnly)
{
    grid.onHit = [&] { Kill(); };
    input::MoveTo(Cell(2, 1));
    input::ButtonDown();
    platform::PumpMessages();
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_FALSE(::IsWindow(grid.m_hWnd));
    UseWithoutWindow();
}

TEST_F(GridDeadWindowTest, AKeyWhoseHookDestroysTheWindowFallsToTheDefaultOfADeadWindow)
{
    ::SetFocus(grid.m_hWnd);
    grid.onKeys = [&] { Kill(); };
    input::KeyPress(VK_DOWN);
    platform::PumpMessages();
    EXPECT_FALSE(::IsWindow(grid.m_hWnd));
    UseWithoutWindow();
}

TEST_F(GridDeadWindowTest, AFocusLossThatDestroysTheWindowLeavesTheGridUsable)
{
    ::SetFocus(grid.m_hWnd);
    grid.onKillFocus = [&] { Kill(); };
    ::SetFocus(parent.m_hWnd);
    platform::PumpMessages();
    EXPECT_FALSE(::IsWindow(grid.m_hWnd));
    UseWithoutWindow();
}

TEST_F(GridDeadWindowTest, AWindowDestroyedUnderTheLockLeavesDataAndANewWindowDrawsAgain)
{
    // The popup's way: the window goes while the caller holds the update lock.
    grid.SetLockUpdate(TRUE);
    Kill();
    UseWithoutWindow();
    // A new window of the same grid draws again once the lock is back.
    grid.SetLockUpdate(FALSE);
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 110), &parent, 7));
    grid.Initialize();
    grid.SetColCount(1);
    grid.SetRowCount(1);
    EXPECT_FALSE(grid.IsLockUpdate());
    EXPECT_EQ(grid.GetGridWindow(), grid.m_hWnd);
}

}  // namespace
