// The flex grid in a dialog: its properties and their range checks, the rows and columns in view, the
// cell geometry, painting through DrawCell (and the plain cells it draws itself), refreshes at the next
// paint, the mouse and key events with their shift masks, the double click without a second MouseDown,
// the cell under the cursor, the end of the events with the window, the test switches and the init data.
#include <gtest/gtest.h>

#include "platform/flexgrid/flex_layout.h"
#include "platform/gdi/screen.h"
#include "tests/platform/flexgrid/flexgrid_fixture.h"
#include "tests/support/test_window.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

using FlexGridControlTest = FlexGridTest;

// The counts 6 and 4 are the fixture's defaults, passed through the init data. The default sizes
// are in twips: at 15 twips a pixel, 240 is 16 pixels and 960 is 64.
TEST_F(FlexGridControlTest, PropertiesReadBackAndRefuseWhatIsOutOfRange)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    IVSFlexGrid* grid = dialog.grid;
    LONG value = 0;
    ASSERT_EQ(grid->get_Rows(&value), S_OK);
    EXPECT_EQ(value, 6);
    ASSERT_EQ(grid->get_Cols(&value), S_OK);
    EXPECT_EQ(value, 4);
    ASSERT_EQ(grid->get_RowHeight(5, &value), S_OK);
    EXPECT_EQ(value, 240);
    ASSERT_EQ(grid->get_ColWidth(3, &value), S_OK);
    EXPECT_EQ(value, 960);

    // Row -1 stands for all the rows there are at that moment. It is set before the count grows
    // from 6 to 8, so row 0 reads 300 while row 7 is not touched by it.
    EXPECT_EQ(grid->put_RowHeight(-1, 300), S_OK);
    EXPECT_EQ(grid->put_Rows(8), S_OK);
    ASSERT_EQ(grid->get_RowHeight(0, &value), S_OK);
    EXPECT_EQ(value, 300);
    // Rows added later take the default height.
    ASSERT_EQ(grid->get_RowHeight(7, &value), S_OK);
    EXPECT_EQ(value, 240);
    EXPECT_EQ(grid->put_ColHidden(2, VARIANT_TRUE), S_OK);
    VARIANT_BOOL hidden = VARIANT_FALSE;
    ASSERT_EQ(grid->get_ColHidden(2, &hidden), S_OK);
    EXPECT_EQ(hidden, VARIANT_TRUE);

    VARIANT any;
    VariantInit(&any);
    // The calls run in order as the array is filled, against 8 rows and 4 columns, so row 8 and
    // column 4 are the first ones past the end. Row -1 can be written but not read, and column -1
    // is not accepted for a width. cellLeft can only be read and cellRefresh only be put.
    const HRESULT refused[] = {
        grid->put_Rows(-1),
        grid->put_Rows(platform::FlexLayout::kMaxRows + 1),
        grid->put_Cols(-3),
        grid->get_RowHeight(8, &value),
        grid->get_RowHeight(-1, &value),
        grid->put_RowHeight(-2, 100),
        grid->put_RowHeight(0, -1),
        grid->get_ColWidth(4, &value),
        grid->put_ColWidth(-1, 100),
        grid->put_ColHidden(4, VARIANT_TRUE),
        grid->get_Cell(cellLeft, 8, 0, &any),
        grid->get_Cell(cellRefresh, 0, 0, &any),
        grid->put_Cell(cellLeft, 0, 0, 0, 0, any),
        grid->put_Cell(cellRefresh, 0, 0, 0, 4, any),
    };
    for (HRESULT hr : refused)
        EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_EQ(grid->get_Rows(nullptr), E_POINTER);
    EXPECT_EQ(grid->get_Cell(cellLeft, 0, 0, nullptr), E_POINTER);
    // Still 8: the refused row counts changed nothing.
    ASSERT_EQ(grid->get_Rows(&value), S_OK);
    EXPECT_EQ(value, 8);
}

TEST_F(FlexGridControlTest, TheRowsAndColumnsInViewAndTheCellGeometryFollowTheSizes)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog, 200, 120));
    IVSFlexGridPtr grid(dialog.grid);
    // Rows of 16 pixels: all six start inside 120 pixels; columns of 64 pixels: all four start inside 200.
    EXPECT_EQ(grid.GetTopRow(), 0);
    EXPECT_EQ(grid.GetBottomRow(), 5);
    EXPECT_EQ(grid.GetLeftCol(), 0);
    EXPECT_EQ(grid.GetRightCol(), 3);
    // Rows of 30 pixels start at 0, 30, 60 and 90, which leaves row 3 as the last one in view.
    grid.PutRowHeight(-1, 30 * 15);
    EXPECT_EQ(grid.GetBottomRow(), 3);  // row 4 would start at 120
    grid.PutColHidden(1, true);
    // With column 1 hidden, column 2 starts right after column 0, at 64 pixels instead of 128. Row
    // 2 starts at 2 x 30 = 60 pixels. The results are in twips, hence the factor 15.
    EXPECT_EQ(grid.GetCell(cellLeft, 2, 2), 64 * 15);
    EXPECT_EQ(grid.GetCell(cellTop, 2, 2), 60 * 15);
    EXPECT_EQ(grid.GetCell(cellWidth, 2, 2), 64 * 15);
    EXPECT_EQ(grid.GetCell(cellHeight, 2, 2), 30 * 15);
    EXPECT_EQ(grid.GetCell(cellWidth, 2, 1), 0);
    EXPECT_EQ(grid.GethWnd(), dialog.Control());

    grid.PutRows(0);
    EXPECT_EQ(grid.GetTopRow(), 0);
    // One less than the top row, so a loop from top to bottom runs zero times on an empty grid.
    EXPECT_EQ(grid.GetBottomRow(), -1);
    // The smart pointer turns a failed HRESULT into a _com_error that also names the interface.
    // ADD_FAILURE catches the case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        grid.GetRowHeight(0);
        ADD_FAILURE() << "no COM error";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_INVALIDARG);
        EXPECT_EQ(error.GUID(), IID_IVSFlexGrid);
    }
}

TEST_F(FlexGridControlTest, APaintRaisesDrawCellForEveryVisibleCellAndDrawsPlainCellsLeftUndone)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog, 200, 120));
    IVSFlexGridPtr grid(dialog.grid);
    grid.PutRows(2);
    grid.PutCols(3);
    grid.PutColHidden(1, true);
    const COLORREF red = RGB(255, 0, 0);
    // Only cell 0,0 is painted and marked done; for the others Done stays false, which leaves them
    // to the grid's own drawing.
    dialog.paint = [&](HDC dc, LONG row, LONG col, const RECT& cell, VARIANT_BOOL* done) {
        if (row == 0 && col == 0) {
            const HBRUSH brush = CreateSolidBrush(red);
            FillRect(dc, &cell, brush);
            DeleteObject(brush);
            *done = VARIANT_TRUE;
        }
    };
    dialog.Clear();
    // UpdateWindow paints only when something is invalid, so the whole client area is invalidated
    // first.
    InvalidateRect(dialog.Control(), nullptr, FALSE);
    Paint(dialog);
    // Row by row, left to right, with hidden column 1 skipped.
    EXPECT_EQ(dialog.DrawnCells(), (std::vector<std::string>{"0,0", "0,2", "1,0", "1,2"}));
    const std::vector<FlexEvent> draws = dialog.Of(DISPID_FLEXGRID_DRAWCELL);
    // The second event is cell 0,2. Its rectangle is in pixels, not twips: column 0 takes 0 to 64
    // and the hidden column nothing, so it spans 64 to 128, and the row 0 to 16.
    EXPECT_EQ(draws[1].arguments, (std::vector<double>{0, 2, 64, 0, 128, 16}));

    EXPECT_EQ(ScreenPixel(dialog.Control(), 10, 5), red);
    // Left undone: the window colour with the grid lines on the right and at the bottom.
    EXPECT_EQ(ScreenPixel(dialog.Control(), 10, 20), GetSysColor(COLOR_WINDOW));
    // Cell 1,0 covers x 0 to 63 and y 16 to 31, so its lines lie on the last pixel inside it, at x
    // 63 and y 31.
    EXPECT_EQ(ScreenPixel(dialog.Control(), 63, 20), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel(dialog.Control(), 10, 31), GetSysColor(COLOR_BTNSHADOW));
    // No cell beyond the last row and column.
    EXPECT_EQ(ScreenPixel(dialog.Control(), 10, 40), GetSysColor(COLOR_APPWORKSPACE));
    // Two columns of 64 pixels end at 128 and two rows of 16 at 32, so x 150 and y 40 are both
    // past the cells.
    EXPECT_EQ(ScreenPixel(dialog.Control(), 150, 5), GetSysColor(COLOR_APPWORKSPACE));
}

TEST_F(FlexGridControlTest, ARefreshPaintsItsCellsAtTheNextPaintAndAnInvertedRangeNothing)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    // Uses up whatever opening the dialog left invalid; otherwise the next paint would raise
    // DrawCell for more than the refreshed range.
    Paint(dialog);
    dialog.Clear();
    IVSFlexGridPtr grid(dialog.grid);
    const CComVariant one(1);
    // The refresh only marks the cells. No DrawCell comes until the paint, and then just for the
    // block from 1,1 to 2,2.
    grid.PutCell(cellRefresh, 1, 1, 2, 2, one);
    EXPECT_TRUE(dialog.DrawnCells().empty());
    Paint(dialog);
    EXPECT_EQ(dialog.DrawnCells(), (std::vector<std::string>{"1,1", "1,2", "2,1", "2,2"}));

    dialog.Clear();
    // The first row, 3, lies after the last, 2, so the range holds no cells and leaves nothing to
    // paint.
    grid.PutCell(cellRefresh, 3, 0, 2, 3, one);
    grid.PutCell(cellRefresh, 9, 0, 5, 3, one);  // a first row below the rows in view, as a cut range gives
    Paint(dialog);
    EXPECT_TRUE(dialog.DrawnCells().empty());
}

TEST_F(FlexGridControlTest, APressTakesFocusAndCaptureAndTheMouseEventsCarryButtonShiftAndTwips)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    // The cursor is placed and its move delivered before the list is cleared, so the first move
    // recorded afterwards is the one made with the button held.
    input::MoveTo(ScreenOf(dialog, 70, 20));
    platform::PumpMessages();
    dialog.Clear();
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(GetFocus(), dialog.Control());
    EXPECT_EQ(GetCapture(), dialog.Control());
    // The control is 200 pixels wide, so x 300 reaches it only through the capture taken by the
    // press.
    input::MoveTo(ScreenOf(dialog, 300, 40));  // outside the control, still captured
    input::ButtonUp();
    input::KeyDown(VK_CONTROL);
    input::Click(ScreenOf(dialog, 1, 2), input::Button::Right);
    input::KeyUp(VK_CONTROL);
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);

    const std::vector<FlexEvent> downs = dialog.Of(DISPID_MOUSEDOWN);
    ASSERT_EQ(downs.size(), 2u);
    // Button 1 is the left one and no shift key is down; 70 and 20 pixels become 1050 and 300
    // twips.
    EXPECT_EQ(downs[0].arguments, (std::vector<double>{1, 0, 70 * 15, 20 * 15}));
    // Button 2 is the right one, and the shift mask 2 stands for Control. Pixel 1,2 becomes 15,30
    // twips.
    EXPECT_EQ(downs[1].arguments, (std::vector<double>{2, 2, 15, 30}));
    const std::vector<FlexEvent> moves = dialog.Of(DISPID_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    // A move reports the held button, and its position may lie beyond the control's edge.
    EXPECT_EQ(moves.front().arguments, (std::vector<double>{1, 0, 300 * 15, 40 * 15}));
    const std::vector<FlexEvent> ups = dialog.Of(DISPID_MOUSEUP);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].arguments[0], 1);
    EXPECT_EQ(ups[1].arguments[0], 2);
}

TEST_F(FlexGridControlTest, TheSecondPressOfADoubleClickRaisesNoMouseDown)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    input::DoubleClick(ScreenOf(dialog, 10, 10));
    platform::PumpMessages();
    // Windows sends a double-click message in place of the second button-down, and the grid raises
    // no MouseDown for it. Both releases still raise MouseUp, so presses and releases do not pair
    // up here.
    EXPECT_EQ(dialog.Of(DISPID_MOUSEDOWN).size(), 1u);
    EXPECT_EQ(dialog.Of(DISPID_MOUSEUP).size(), 2u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FlexGridControlTest, TheMouseCellIsTheCellUnderTheCursorAndMinusOneOutside)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog, 200, 120));
    IVSFlexGridPtr grid(dialog.grid);
    // Column 2 covers x 128 to 191 and row 1 covers y 16 to 31, so 130,17 lies in cell 1,2. The
    // test pumps no messages before asking.
    input::MoveTo(ScreenOf(dialog, 130, 17));
    EXPECT_EQ(grid.GetMouseRow(), 1);
    EXPECT_EQ(grid.GetMouseCol(), 2);
    input::MoveTo(ScreenOf(dialog, 130, 100));  // below the last row, inside the window
    // Six rows of 16 pixels end at 96, so y 100 is below them. The column is -1 too, although x
    // 130 lies within column 2: the two are valid only together.
    EXPECT_EQ(grid.GetMouseRow(), -1);
    EXPECT_EQ(grid.GetMouseCol(), -1);
    input::MoveTo(ScreenOf(dialog, 130, 17));
    input::ButtonDown();
    platform::PumpMessages();
    input::MoveTo(ScreenOf(dialog, 130, 200));  // captured, outside
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), dialog.Control());
    // Capture does not stretch the grid: y 200 is outside the 120 pixel high control, so there is
    // no cell under the cursor.
    EXPECT_EQ(grid.GetMouseRow(), -1);
    input::ButtonUp();
    platform::PumpMessages();
}

TEST_F(FlexGridControlTest, KeysRaiseKeyDownAndKeyUpWithTheShiftMaskAndTheWheelGoesUp)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    SetFocus(dialog.Control());
    // Without this answer the dialog manager could keep keys such as Tab, the arrows and Enter for
    // itself.
    EXPECT_EQ(SendMessageW(dialog.Control(), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    input::KeyPress('Q');
    input::KeyDown(VK_SHIFT);
    input::KeyPress('2');
    input::KeyUp(VK_SHIFT);
    input::KeyDown(VK_MENU);
    input::KeyPress('F');
    input::KeyUp(VK_MENU);
    input::Wheel(-120);
    platform::PumpMessages();

    std::vector<std::vector<double>> downs;
    for (const FlexEvent& e : dialog.Of(DISPID_KEYDOWN))
        downs.push_back(e.arguments);
    // The mask is 1 for Shift and 4 for Alt. The modifier's own press already carries its bit, as
    // in VK_SHIFT with 1, and the 2 typed under Shift arrives as the key '2', not as the character
    // it would produce.
    EXPECT_EQ(downs, (std::vector<std::vector<double>>{{'Q', 0}, {VK_SHIFT, 1}, {'2', 1}, {VK_MENU, 4}, {'F', 4}}));
    EXPECT_EQ(dialog.Of(DISPID_KEYUP).front().arguments, (std::vector<double>{'Q', 0}));
    // The default window procedure hands an unused wheel message to the parent window, so it
    // climbs from the grid to the outer parent, once.
    EXPECT_EQ(Entries(parent_, WM_MOUSEWHEEL).size(), 1u);
}

TEST_F(FlexGridControlTest, WhenTheWindowGoesTheSinksAreDroppedAndTheObjectAnswersFromItsLayout)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    // A reference of the test's own, which keeps the object alive after its window is destroyed.
    CComPtr<IVSFlexGrid> grid = dialog.grid;
    EXPECT_TRUE(dialog.IsAdvised());
    dialog.DestroyWindow();
    // Starts at 1 so that the 0 expected below has to be written by the call.
    LONG value = 1;
    EXPECT_EQ(grid->get_hWnd(&value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(grid->get_MouseRow(&value), S_OK);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(grid->get_Rows(&value), S_OK);
    EXPECT_EQ(value, 6);
    // With no window there is nothing to paint, yet the refresh still succeeds.
    EXPECT_EQ(grid->put_Cell(cellRefresh, 0, 0, 1, 1, CComVariant(1)), S_OK);
    // The sink's own unadvise finds its connection gone.
    EXPECT_EQ(dialog.DispEventUnadvise(), CONNECT_E_NOCONNECTION);
}

TEST_F(FlexGridControlTest, ASinkThatUnadvisesGetsNoMoreEventsAndArgumentsMustFitTheDeclaredTypes)
{
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    EXPECT_EQ(dialog.DispEventUnadvise(), S_OK);
    dialog.Clear();
    InvalidateRect(dialog.Control(), nullptr, FALSE);
    Paint(dialog);
    EXPECT_TRUE(dialog.events.empty());

    // Calls the sink's dispatch directly, without the grid, to test how the sink map checks
    // arguments.
    IDispatch* sink = &dialog;
    short key = 'A';
    VARIANT keyArguments[] = {platform::VariantByRef(VT_I2, &key), CComVariant(0, VT_I4)};
    // The shift argument is a VT_I4 while OnKeyDown declares a short, and it is refused, not
    // converted, even though 0 would fit.
    EXPECT_EQ(platform::InvokeMethod(sink, DISPID_KEYDOWN, keyArguments), DISP_E_TYPEMISMATCH);
    // The span passes just the key code, one argument where the handler takes two.
    EXPECT_EQ(platform::InvokeMethod(sink, DISPID_KEYDOWN, std::span<VARIANT>(keyArguments, 1)), DISP_E_BADPARAMCOUNT);
    keyArguments[1].vt = VT_I2;
    keyArguments[1].iVal = 2;
    EXPECT_EQ(platform::InvokeMethod(sink, DISPID_KEYDOWN, keyArguments), S_OK);
    EXPECT_EQ(platform::InvokeMethod(sink, 999, keyArguments), S_OK);  // no entry: nowhere
    // One event from four calls: neither the refused ones nor the unknown id reached a handler.
    ASSERT_EQ(dialog.events.size(), 1u);
    EXPECT_EQ(dialog.events[0].arguments, (std::vector<double>{'A', 2}));

    // A connection point keeps only sinks of its interface and knows its cookies.
    CComQIPtr<IConnectionPointContainer> container(dialog.grid);
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID__IVSFlexGridEvents, &point), S_OK);
    DWORD cookie = 0;
    // The grid object does not implement the event interface, so it cannot be a sink.
    EXPECT_EQ(point->Advise(dialog.grid, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
    // IID_IVSFlexGrid is the grid's own interface, not one it raises events through, so it has no
    // connection point.
    EXPECT_EQ(container->FindConnectionPoint(IID_IVSFlexGrid, &point), CONNECT_E_NOCONNECTION);
}

TEST_F(FlexGridControlTest, TheSwitchesLeaveTheControlUnregisteredOrWithoutEvents)
{
    // The fixture has already registered the grid, so that registration is undone before the
    // switch is tried.
    platform::UnregisterFlexGrid();
    platform::FlexGridSwitches().unregistered = true;
    platform::RegisterFlexGrid();
    FlexGridDialog unregistered;
    // The template names a control that cannot be created now, and this makes the whole dialog
    // fail.
    EXPECT_FALSE(unregistered.Create(parent_));
    platform::FlexGridSwitches().unregistered = false;

    // Registers for real again, which the second half needs.
    platform::RegisterFlexGrid();
    platform::FlexGridSwitches().refuseEvents = true;
    FlexGridDialog silent;
    // Open fails at its last step only. The grid pointer is already set, which shows that the
    // control exists and just the advise was refused.
    EXPECT_FALSE(Open(silent));
    EXPECT_TRUE(silent.grid);
    EXPECT_EQ(AtlAdviseSinkMap(&silent, true), CONNECT_E_NOCONNECTION);
    // Put back because the switches do not belong to the fixture and would carry over into later
    // tests.
    platform::FlexGridSwitches().refuseEvents = false;
}

TEST_F(FlexGridControlTest, TwipsFollowTheScreenResolution)
{
    // At 120 dots an inch a pixel is 1440 / 120 = 12 twips, against 15 at 96.
    platform::gdi::ScopedScreenSettings screen({1280, 1024, 32, 120, 120});
    FlexGridDialog dialog;
    ASSERT_TRUE(Open(dialog));
    IVSFlexGridPtr grid(dialog.grid);
    EXPECT_EQ(grid.GetCell(cellHeight, 0, 0), 240);  // 20 pixels of 12 twips
    input::Click(ScreenOf(dialog, 10, 30));
    platform::PumpMessages();
    ASSERT_EQ(dialog.Of(DISPID_MOUSEDOWN).size(), 1u);
    // Argument 3 is Y: 30 pixels give 360 twips here, where 96 dots an inch would give 450.
    EXPECT_EQ(dialog.Of(DISPID_MOUSEDOWN)[0].arguments[3], 30 * 12);
}

TEST(FlexGridInitTest, InitDataReadsNamedLinesAndRefusesTheRest)
{
    const auto parse = [](const std::string& text) {
        return platform::ParseFlexGridInit(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    };
    // Lines may end in CR LF or in LF alone, and both occur in this text.
    const std::optional<platform::FlexGridInit> full = parse("Rows 50\r\nCols 10\nFontName Tahoma\n");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rows, 50);
    EXPECT_EQ(full->cols, 10);
    EXPECT_EQ(full->fontName, L"Tahoma");
    // Empty text is valid and leaves the defaults, with no columns.
    const std::optional<platform::FlexGridInit> empty = parse("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->cols, 0);
    // Negative and too large counts, a word for a number, a missing value, an unknown name, a font
    // name of 34 letters (a Windows face name holds 31) and a trailing space. One bad line refuses
    // the whole text.
    for (const char* bad : {"Rows -1", "Rows 1000001", "Cols 10001", "Cols ten", "Rows", "Colour red",
                            "FontName ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh", "Rows 5 "}) {
        EXPECT_FALSE(parse(bad)) << bad;
    }
    platform::FlexGridInit round;
    round.rows = 7;
    round.cols = 3;
    round.fontName = L"Arial";
    const std::vector<std::uint8_t> encoded = platform::EncodeFlexGridInit(round);
    // The encoder's bytes are read back by the same parser, so the two must agree on the format.
    const std::optional<platform::FlexGridInit> back = parse(std::string(encoded.begin(), encoded.end()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rows, 7);
    EXPECT_EQ(back->fontName, L"Arial");
}

}  // namespace
}  // namespace vexa::test
