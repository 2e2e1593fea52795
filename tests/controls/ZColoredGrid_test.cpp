// ZColoredGrid: creation and the column count, the grid font, fitting and the content-size notice, the
// wheel, row selection with its hook, the hover row under the mouse, the colour sets, printing.
#include "tests/controls/ColoredGridFixture.h"

#include "platform/mfc/dc.h"
#include "tests/platform/gdi/canvas.h"

namespace gridkit_test {
namespace {

namespace input = platform::input;

TEST_F(ColoredGridTest, CreatesAVisibleChildWithHiddenHeadersAndDataColumnsAfterTheHeaderColumn)
{
    ListGrid grid(9);
    // An empty rectangle still gives a window of 10 x 10 pixels at its corner, 105 to 115 on the
    // screen.
    ASSERT_TRUE(grid.Create(Parent(), RECT{5, 5, 5, 5}));
    RECT rect;
    GetWindowRect(grid.m_hWnd, &rect);
    EXPECT_EQ(rect, (RECT{105, 105, 115, 115}));
    EXPECT_TRUE(IsWindowVisible(grid.m_hWnd));
    EXPECT_EQ(GetParent(grid.m_hWnd), parent.hwnd);
    EXPECT_EQ(grid.GetColCount(), 8u);  // columns 0 to 8, column 0 the header
    EXPECT_EQ(grid.GetRowCount(), 0u);
    EXPECT_TRUE(grid.IsRowHidden(0));
    EXPECT_TRUE(grid.IsColHidden(0));
    EXPECT_EQ(grid.GetHoverRow(), -1);
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    EXPECT_EQ(grid.GetParam()->GetProperties()->GetColor(GX_COLOR_BACKGROUND), kNormal.background);

    // Before any colours are set, a set is black text on a white background, and a grid that was
    // never created has an empty content size.
    ZColoredGrid plain(2);
    EXPECT_EQ(plain.GetColorSet(4).background, 0xFFFFFFu);
    EXPECT_EQ(plain.GetColorSet(4).textColor, 0u);
    EXPECT_EQ(plain.GetContentSize(), (SIZE{0, 0}));
}

TEST_F(ColoredGridTest, MakesItsFontInFaceText256AtTheScreenResolution)
{
    ZColoredGrid grid(2);
    LOGFONTW font;
    // Zero points stand for 10. MulDiv rounds to the nearest: 10 points are 13.33 and give -13, 11
    // are 14.67 and give -15.
    for (int points : {0, 10, 11}) {
        grid.MakeFont(font, points);
        EXPECT_EQ(font.lfHeight, -MulDiv(points ? points : 10, 96, 72)) << points;
        EXPECT_STREQ(font.lfFaceName, L"Tahoma");
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfItalic, 0);
    }
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 50, 50}));
    // Works the same once the window exists, 9 * 96 / 72 = 12, and returns the font it has filled
    // in.
    EXPECT_EQ(grid.MakeFont(font, 9).lfHeight, -12);
}

TEST_F(ColoredGridTest, AGridWithoutRowsKeepsItsFontForTheRowsToCome)
{
    ListGrid grid;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 100, 100}));
    const LOGFONTW big = SyntheticLogFont(20);
    grid.SetGridFont(big);
    EXPECT_EQ(ContentNotices(), 0u);  // nothing laid out
    // The font was set while there was no cell to hold it, so the new row has to pick it up from
    // the grid.
    const int row = grid.AddRow({L"one"});
    CGXStyle style;
    grid.ComposeStyleRowCol(row, 1, style);
    EXPECT_EQ(style.GetFont(), CGXFont(big));

    // With rows the font goes to every data cell and the grid is laid out again.
    grid.AddRow({L"two"});
    grid.SetGridFont(SyntheticLogFont(30));
    grid.ComposeStyleRowCol(2, 1, style);
    EXPECT_EQ(style.GetFont().GetLogFont().lfHeight, -30);
    // The row height follows the font height with 2 pixels added, and this one layout sends the
    // one notice.
    EXPECT_EQ(grid.GetRowHeight(1), 30 + 2);
    EXPECT_EQ(ContentNotices(), 1u);
}

TEST_F(ColoredGridTest, LayoutFitsRowsAndColumnsAndTellsTheParentOnlyWhenTheContentSizeChanged)
{
    ListGrid grid;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 150, 80}));
    // The parent fits the grid to its content, as a popup does.
    onContentSize = [&] {
        const SIZE size = grid.GetContentSize();
        // Resizes the grid from inside its own layout, so the layout has to cope with a size
        // change while it is running.
        MoveWindow(grid.m_hWnd, 0, 0, size.cx, size.cy, TRUE);
    };
    grid.AddRow({L"Cancel"});
    grid.AddRow({L"Cancel all"});
    grid.UpdateLayout();
    ASSERT_EQ(ContentNotices(), 1u);
    // The rows get at least 19 pixels; the one data column is measured: its width (64 at first) or
    // the widest text in the screen's font.
    EXPECT_EQ(grid.GetRowHeight(1), 19);
    EXPECT_EQ(grid.GetRowHeight(2), 19);
    HDC screen = GetDC(nullptr);
    SIZE extent;
    GetTextExtentPoint32W(screen, L"Cancel all", 10, &extent);
    ReleaseDC(nullptr, screen);
    const int measured = std::max<int>(64, extent.cx);
    // With the text no wider than 64 the expected size is 64 x 38; with a wider one a further 64
    // is added, so 70 would give 134. The height is two rows of 19.
    EXPECT_EQ(grid.GetContentSize(), (SIZE{measured + (measured > 64 ? 64 : 0), 38}));
    // The columns fill the client area; column 1 takes what is left.
    RECT client;
    GetClientRect(grid.m_hWnd, &client);
    EXPECT_EQ(grid.CalcSumOfColWidths(0, 1), client.right);
    EXPECT_GE(grid.GetColWidth(1), 10 * 6 + 4);

    // A second layout of the same content must stay silent. The third row then raises the height
    // to 3 * 19 = 57 and brings the second notice.
    grid.UpdateLayout();
    EXPECT_EQ(ContentNotices(), 1u);
    grid.AddRow({L"Cancel"});
    grid.UpdateLayout();
    EXPECT_EQ(ContentNotices(), 2u);
    EXPECT_EQ(grid.GetContentSize().cy, 57);
}

TEST_F(ColoredGridTest, ALayoutWhoseNoticeClosesTheGridStopsAndTheGridCanBeCreatedAgain)
{
    ListGrid grid;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 150, 80}));
    grid.AddRow({L"item"});
    // The window disappears in the middle of UpdateLayout, which must then stop using it and leave
    // no update lock behind.
    onContentSize = [&] { DestroyWindow(grid.m_hWnd); };
    grid.UpdateLayout();
    EXPECT_FALSE(IsWindow(grid.GetGridWindow()));
    EXPECT_FALSE(grid.IsLockUpdate());

    // The hook has to go first, or the next layout notice would destroy the new window too.
    onContentSize = nullptr;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 150, 80}));
    // Rows do not survive the window: the same object starts again empty.
    EXPECT_EQ(grid.GetRowCount(), 0u);
    grid.AddRow({L"again"});
    platform::PumpMessages();
    EXPECT_EQ(RowColour(grid, 1), kNormal.background);
}

TEST_F(ColoredGridTest, TheWheelScrollsWholeNotchesUnlessAKeyIsHeld)
{
    ListGrid grid;
    // The height of 57 shows three rows of 19, so with ten rows the last possible top row is 8.
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 100, 57}));
    for (int i = 0; i < 10; ++i)
        grid.AddRow({L"row"});
    grid.SetRowHeight(1, 10, 19);
    SetFocus(grid.m_hWnd);
    input::MoveTo(Cell(grid, 1, 1));

    struct Step {
        int delta;
        ROWCOL top;
    };
    // A notch is 120 and moves one row, and remainders are dropped. 60 does nothing, and -240 then
    // moves two rows, from 1 to 3; had the 60 been carried over, -180 would have moved just one.
    // 119 again does nothing, 120 goes back to 2, -600 goes down five to 7, and -240 stops at 8
    // instead of 9.
    for (const Step& step : {Step{60, 1}, Step{-240, 3}, Step{119, 3}, Step{120, 2}, Step{-600, 7}, Step{-240, 8}}) {
        input::Wheel(step.delta);
        platform::PumpMessages();
        EXPECT_EQ(grid.GetTopRow(), step.top) << step.delta;
    }
    // With Ctrl held the wheel is the default processing's: it goes on to the parent.
    const size_t before = parent.Received(WM_MOUSEWHEEL).size();
    input::KeyDown(VK_CONTROL);
    // Two notches up would otherwise take the top row from 8 to 6.
    input::Wheel(240);
    // Released before the pump, yet the wheel message must still count as one sent with the key
    // held.
    input::KeyUp(VK_CONTROL);
    platform::PumpMessages();
    EXPECT_EQ(grid.GetTopRow(), 8u);
    EXPECT_EQ(parent.Received(WM_MOUSEWHEEL).size(), before + 1);
}

TEST_F(ColoredGridTest, SelectingARowTellsTheHookOnlyWhenAnotherRowWasSelected)
{
    ListGrid grid;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 100, 100}));
    for (int i = 0; i < 3; ++i)
        grid.AddRow({L"row"});
    // Row 0 is the header and row 4 is past the three rows; both are ignored.
    grid.SelectRow(0);
    grid.SelectRow(4);
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    grid.SelectRow(2);
    EXPECT_EQ(grid.GetSelectedRow(), 2);
    // The first selection is silent because no row was selected before it, and selecting the same
    // row again is silent too. Going from row 2 to row 3 is the first change the hook hears of.
    EXPECT_TRUE(grid.chosen.empty());
    grid.SelectRow(2);
    EXPECT_TRUE(grid.chosen.empty());
    grid.SelectRow(3);
    EXPECT_EQ(grid.chosen, std::vector<int>{3});
    std::vector<ROWCOL> rows;
    EXPECT_EQ(grid.GetSelectedRows(rows), 1u);
    EXPECT_EQ(grid.GetSelectedRow(), 3);
    platform::PumpMessages();
    EXPECT_EQ(RowColour(grid, 3), kSelected.background);
    EXPECT_EQ(RowColour(grid, 2), kNormal.background);

    grid.SetCurrentCell(3, 1);
    // Clearing also drops the current cell set just above, so no cell is left for the keyboard to
    // start from.
    grid.ClearSelection();
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    ROWCOL row, col;
    EXPECT_FALSE(grid.GetCurrentCell(row, col));
}

TEST_F(ColoredGridTest, TheHoverRowFollowsTheMouseAndAPressChoosesItsRow)
{
    ListGrid grid;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 100, 100}));
    for (int i = 0; i < 4; ++i)
        grid.AddRow({L"row"});
    platform::PumpMessages();

    input::MoveTo(Cell(grid, 2, 1));
    platform::PumpMessages();
    EXPECT_EQ(grid.GetHoverRow(), 2);
    EXPECT_EQ(RowColour(grid, 2), kHover.background);

    // Onto the selected row: the selection goes and no row is hovered.
    grid.SelectRow(3);
    input::MoveTo(Cell(grid, 3, 1));
    platform::PumpMessages();
    EXPECT_EQ(grid.GetHoverRow(), -1);
    EXPECT_EQ(grid.GetSelectedRow(), -1);

    input::MoveTo(Cell(grid, 4, 1));
    platform::PumpMessages();
    EXPECT_EQ(grid.GetHoverRow(), 4);
    // Leaving the grid forgets the hover row and draws it plain again.
    input::MoveTo(Screen(parent, 250, 250));
    platform::PumpMessages();
    EXPECT_EQ(grid.GetHoverRow(), -1);
    EXPECT_EQ(RowColour(grid, 4), kNormal.background);

    input::Click(Cell(grid, 1, 1));
    platform::PumpMessages();
    // Unlike SelectRow, a press reports its row even though none was selected before.
    EXPECT_EQ(grid.chosen, std::vector<int>{1});
    EXPECT_EQ(grid.GetSelectedRow(), 1);
    input::MoveTo(Screen(parent, 250, 250));
    platform::PumpMessages();
    // The selection stays when the mouse leaves, whereas the hover colour went away above.
    EXPECT_EQ(RowColour(grid, 1), kSelected.background);
}

TEST_F(ColoredGridTest, ColourSetsFillStylesAndSetZeroColoursTheBackground)
{
    ListGrid grid;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 100, 100}));
    grid.AddRow({L"row"});
    const ZGridColorSet outer{RGB(10, 20, 30), 0, 0};
    // Set 0 colours the area behind the rows; sets 1 and 2 are the selected and the hover colours.
    grid.SetColorSet(outer, 0);
    grid.SetColorSet(kSelected, 5);  // no such set
    EXPECT_EQ(grid.GetColorSet(1).background, kSelected.background);
    grid.Redraw();
    platform::PumpMessages();
    // The grid is 100 pixels high and has one row, so y 90 is well below it.
    EXPECT_EQ(Pixel(grid.m_hWnd, 50, 90), RGB(10, 20, 30));  // below the row

    CGXStyle style;
    grid.ApplyColorSet(style, 2, PS_DOT);
    EXPECT_EQ(style.GetInterior().GetColor(), kHover.background);
    EXPECT_EQ(style.GetTextColor(), kHover.textColor);
    for (GXBorderType border : {gxBorderTop, gxBorderBottom}) {
        EXPECT_EQ(style.GetBorders(border).GetStyle(), PS_DOT);
        EXPECT_EQ(style.GetBorders(border).GetWidth(), 1);
        EXPECT_EQ(style.GetBorders(border).GetColor(), kHover.borderColor);
    }
    // The set gives a row lines above and below; the side borders are left out of the style
    // altogether, not set to an empty pen.
    EXPECT_FALSE(style.GetIncludeBorders(gxBorderLeft));
    EXPECT_FALSE(style.GetIncludeBorders(gxBorderRight));
}

TEST_F(ColoredGridTest, PrintsTheWholeGridIntoTheGivenDC)
{
    ListGrid grid;
    ASSERT_TRUE(grid.Create(Parent(), RECT{0, 0, 100, 60}));
    grid.AddRow({L"row"});
    grid.AddRow({L"row"});
    grid.UpdateLayout();
    grid.SelectRow(2);
    // Filled with a colour the grid does not use, so an area the grid failed to paint would show.
    vexa::test::Canvas canvas(100, 60, RGB(1, 2, 3));
    SendMessageW(grid.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc), PRF_CLIENT);
    EXPECT_EQ(canvas.At(1, 9), kNormal.background);
    // Rows are 19 pixels high: y 9 is the middle of row 1, 19 the first line of row 2 and 28 its
    // middle.
    EXPECT_EQ(canvas.At(1, 19 + 9), kSelected.background);
    EXPECT_EQ(canvas.At(1, 19), kSelected.borderColor);  // the selected row's top border
    EXPECT_EQ(canvas.At(50, 50), kNormal.background);    // the grid's background below the rows
    // The printing state lasts just for the message and must not affect later screen painting.
    EXPECT_FALSE(grid.IsPrinting());
}

}  // namespace
}  // namespace gridkit_test
