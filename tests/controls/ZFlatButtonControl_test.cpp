// ZFlatButtonControl in a grid that uses it as the working-orders grid does: a button column whose
// press and release on one cell is a click, drawn pressed while held. The button window paints the
// cell and goes out of sight; the active current cell keeps it in place; printing draws into the DC.
#include "controls/ZFlatButtonControl.h"

#include "tests/controls/ColoredGridFixture.h"
#include "tests/platform/gdi/canvas.h"

namespace gridkit_test {
namespace {

namespace input = platform::input;

const ZGridColorSet kPressed{RGB(90, 90, 160), RGB(255, 255, 0), RGB(0, 0, 0)};

// Two data columns: text in column 1, the button in column 2.
class ButtonGrid : public ListGrid {
public:
    ButtonGrid() : ListGrid(3) { SetColorSet(kPressed, 3); }

    ZFlatButtonControl* button = nullptr;
    int pressedRow = -1;
    int clicks = 0;
    std::vector<std::pair<ROWCOL, ROWCOL>> modified;
    int focusLosses = 0;

    void InitializeGrid() override
    {
        ZColoredGrid::InitializeGrid();
        auto* control = new ZFlatButtonControl(this, ZFlatButtonControl::kControlId);
        if (!control->CreateControl(0)) {
            delete control;
            return;
        }
        control->SetCurrentText(L"X");
        RegisterControl(ZFlatButtonControl::kControlId, control);
        button = control;
    }
    int AddButtonRow(const wchar_t* text)
    {
        const int row = AddRow({text});
        CGXStyle style;
        style.SetControl(ZFlatButtonControl::kControlId);
        SetStyleRange(CGXRange(static_cast<ROWCOL>(row), 2), style);
        return row;
    }
    void OnQueryCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style) override
    {
        if (col == 2 && static_cast<int>(row) == pressedRow)
            ApplyColorSet(style, 3);
        else
            ListGrid::OnQueryCellStyle(row, col, style);
    }
    // The button column's presses are the grid's own: a release over the pressed cell clicks.
    BOOL OnLeftButtonHit(ROWCOL row, ROWCOL col, POINT point, UINT flags, GXHitState state) override
    {
        if (state == GX_HITSTART) {
            pressCol = col;
            pressRow = row;
        }
        if (pressCol != 2)
            return ZColoredGrid::OnLeftButtonHit(row, col, point, flags, state);
        if (state == GX_HITSTART) {
            pressedRow = static_cast<int>(row);
            RedrawRowCol(row, 2);
        } else if (state == GX_HITEND) {
            if (row == pressRow && col == 2)
                ++clicks;
            RedrawRowCol(pressRow, 2);
            pressedRow = -1;
        }
        return FALSE;
    }
    void OnModifyCell(ROWCOL row, ROWCOL col) override { modified.emplace_back(row, col); }
    void OnGridKillFocus(HWND) override { ++focusLosses; }

private:
    ROWCOL pressRow = GX_INVALID;
    ROWCOL pressCol = GX_INVALID;
};

class FlatButtonTest : public ColoredGridTest {
protected:
    FlatButtonTest()
    {
        grid.Create(Parent(), RECT{0, 0, 120, 100});
        grid.AddButtonRow(L"first");
        grid.AddButtonRow(L"second");
        grid.SetRowHeight(1, 2, 20);
        grid.SetColWidth(1, 2, 40);
        platform::PumpMessages();
    }
    RECT ButtonWindowRect() const
    {
        RECT r;
        GetWindowRect(grid.button->m_hWnd, &r);
        MapWindowPoints(nullptr, grid.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // How many pixels of a colour lie inside a rectangle of the grid window.
    int Count(const RECT& r, COLORREF colour) const
    {
        HDC dc = GetDC(grid.m_hWnd);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += GetPixel(dc, x, y) == colour;
        ReleaseDC(grid.m_hWnd, dc);
        return n;
    }

    ButtonGrid grid;
};

TEST_F(FlatButtonTest, TheButtonWindowPaintsEachCellAndLeavesItsPictureThere)
{
    ASSERT_NE(grid.button, nullptr);
    EXPECT_EQ(GetParent(grid.button->m_hWnd), grid.m_hWnd);
    EXPECT_EQ(GetDlgCtrlID(grid.button->m_hWnd), ZFlatButtonControl::kControlId);
    EXPECT_TRUE(GetWindowLongW(grid.button->m_hWnd, GWL_STYLE) & BS_OWNERDRAW);
    // Parked out of sight after drawing the cells it is not active in.
    EXPECT_FALSE(IsWindowVisible(grid.button->m_hWnd));
    EXPECT_EQ(ButtonWindowRect().left, 32000);
    EXPECT_FALSE(GetUpdateRect(grid.m_hWnd, nullptr, FALSE));

    // Cell (2, 2) shows the button: its interior inside the borders, the "X" in the text colour.
    const RECT cell = grid.CalcRectFromRowCol(2, 2);
    EXPECT_EQ(cell, (RECT{40, 20, 80, 40}));
    const RECT inner{cell.left, cell.top, cell.right, cell.bottom};
    EXPECT_GT(Count(inner, kNormal.background), 200);
    EXPECT_GT(Count(inner, kNormal.textColor), 5);
    EXPECT_EQ(Count(RECT{cell.left, cell.top, cell.left + 3, cell.bottom}, kNormal.textColor), 0);
}

TEST_F(FlatButtonTest, AClickOnTheButtonCellThroughTheMouseIsTheGridsAndDrawsItPressed)
{
    input::MoveTo(Cell(grid, 1, 2));
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(grid.pressedRow, 1);
    const RECT cell = grid.CalcRectFromRowCol(1, 2);
    EXPECT_GT(Count(cell, kPressed.background), 200);
    EXPECT_GT(Count(cell, kPressed.textColor), 5);
    EXPECT_EQ(grid.GetSelectedRow(), -1);  // the button column does not select
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(grid.clicks, 1);
    EXPECT_EQ(grid.pressedRow, -1);
    EXPECT_EQ(Count(cell, kPressed.background), 0);

    // Released over another cell, the press clicks nothing.
    input::ButtonDown();
    input::MoveTo(Cell(grid, 2, 2));
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(grid.clicks, 1);

    // A press on the text column selects the row as the kit does.
    input::Click(Cell(grid, 2, 1));
    platform::PumpMessages();
    EXPECT_EQ(grid.GetSelectedRow(), 2);
}

TEST_F(FlatButtonTest, PrintingDrawsTheButtonIntoTheDCWithoutMovingItsWindow)
{
    vexa::test::Canvas canvas(120, 100, RGB(1, 2, 3));
    SendMessageW(grid.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc), PRF_CLIENT);
    EXPECT_EQ(ButtonWindowRect().left, 32000);
    int text = 0, interior = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 40; x < 80; ++x) {
            text += canvas.At(x, y) == kNormal.textColor;
            interior += canvas.At(x, y) == kNormal.background;
        }
    EXPECT_GT(text, 5);
    EXPECT_GT(interior, 200);
}

TEST_F(FlatButtonTest, TheActiveCurrentCellKeepsTheButtonInPlaceWithTheFocus)
{
    EXPECT_EQ(grid.modified, (std::vector<std::pair<ROWCOL, ROWCOL>>{{0, 0}}));  // the "X" set at registration
    SetFocus(grid.m_hWnd);
    grid.SetCurrentCell(2, 2);  // initialises the control there, inactive
    EXPECT_FALSE(grid.button->IsActive());
    EXPECT_EQ(grid.button->GetCurrentText(), L"");
    grid.button->SetCurrentText(L"X");
    EXPECT_TRUE(grid.button->IsActive());
    EXPECT_EQ(grid.button->GetCurrentText(), L"X");
    EXPECT_EQ(grid.modified.back(), (std::pair<ROWCOL, ROWCOL>{2, 2}));

    grid.Redraw();
    platform::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(grid.button->m_hWnd));
    EXPECT_EQ(ButtonWindowRect(), grid.CalcRectFromRowCol(2, 2));
    EXPECT_EQ(GetFocus(), grid.button->m_hWnd);
    EXPECT_EQ(grid.focusLosses, 0);  // the focus is still the grid's

    // The focus leaving for the parent is the grid's focus loss.
    SetFocus(parent);
    EXPECT_EQ(grid.focusLosses, 1);

    // Another current cell hides the button and parks it again at the next drawing.
    grid.SetCurrentCell(1, 1);
    platform::PumpMessages();
    EXPECT_FALSE(IsWindowVisible(grid.button->m_hWnd));
    EXPECT_EQ(ButtonWindowRect().left, 32000);
}

TEST_F(FlatButtonTest, WithoutAGridWindowThereIsNoButton)
{
    ZColoredGrid bare(3);
    ZFlatButtonControl control(&bare, ZFlatButtonControl::kControlId);
    EXPECT_FALSE(control.CreateControl(0));
    control.SetCurrentText(L"X");
    EXPECT_FALSE(control.IsActive());
    control.SetActive(TRUE);
    EXPECT_FALSE(control.IsActive());
}

}  // namespace
}  // namespace gridkit_test
