// The ladder's mouse road with input injected at the pixels of its cells: presses to the mode and the
// owner, the drag start and drop, the double click, the wheel, the focus, the hover and the press on a
// hovered order.
#include <algorithm>

#include <gtest/gtest.h>

#include "grid/COrderCell.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/mouse.h"
#include "platform/window/paint.h"
#include "tests/grid/ZGridFixture.h"

namespace input = platform::input;
using namespace gridtest;

namespace {

// The tests put a recording mode on a real ladder and check two text logs: modeLog for what the
// mode was asked, and owner.calls for what the owner was told. Input takes one of two ways in.
// Injected input is queued at screen pixels and handled by Pump, while direct calls to the grid's
// OnFlex handlers take twips and act at once. Both logs pile up, so a test clears them just before
// the step it checks.
class ZGridMouseTest : public ZGridTest {
protected:
    // The order matters: the window and its rows must exist before the symbol gives them prices,
    // and Mode comes last because it empties both logs of whatever the setup caused.
    void SetUp() override
    {
        // Every column in view.
        ASSERT_TRUE(OpenRows(11, 600, 400));
        SendSymbol();
        Mode();
    }
    // Installs a fresh recording mode with the given id, which the ladder then reports as its mode
    // id. The holder owns the mode and deletes it when another replaces it, so the returned
    // reference is good until the next switch.
    RecordingMode& Mode(int id = 0)
    {
        auto* mode = new RecordingMode("mode", modeLog, id);
        grid->Modes().Install(mode);
        // Cleared after Install, not before, because the replaced recording mode notes its own
        // deletion in this same log.
        modeLog.clear();
        owner.calls.clear();
        return *mode;
    }
    int Column(EColumnType type) const { return grid->GetColumnIndex(type); }
    // The centre of a cell on the screen.
    POINT At(EColumnType type, int row, int dx = 0, int dy = 0) const
    {
        RECT rect{};
        grid->GetCellScreenRect(rect, Column(type), row);
        // The offset moves the point off the centre by whole pixels, for tests that need a second
        // point inside the same cell.
        return POINT{(rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2 + dy};
    }
    // A click that is never the second of a double click.
    void Click(POINT point)
    {
        // One millisecond past the system's double click time separates this press from an earlier
        // one at the same spot.
        clock_.Advance(GetDoubleClickTime() + 1);
        input::Click(point);
        Pump();
    }
    // The owner's calls of those names, in order.
    std::vector<std::string> Calls(std::initializer_list<const char*> names) const
    {
        std::vector<std::string> kept;
        for (const std::string& call : owner.calls)
            for (const char* name : names)
                if (call.rfind(std::string(name) + " ", 0) == 0 || call == name)
                    kept.push_back(call);
        return kept;
    }
    // The pixels of a cell as the grid's window shows them, row by row.
    std::vector<COLORREF> Painted(EColumnType type, int row)
    {
        // Pending paints must be handled first, or the pixels read would show the cell as it was
        // before the last change.
        Pump();
        RECT rect{};
        grid->GetCellScreenRect(rect, Column(type), row);
        // The rectangle is passed as two points, its top left and bottom right corners, and both
        // are turned from screen into window coordinates. Right and bottom are exclusive in the
        // loops below.
        MapWindowPoints(nullptr, grid->GetFlexWindow(), reinterpret_cast<POINT*>(&rect), 2);
        const HDC dc = GetDC(grid->GetFlexWindow());
        std::vector<COLORREF> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(grid->GetFlexWindow(), dc);
        return pixels;
    }
    // The grid's twips of a cell's centre, for events raised directly.
    POINT Twips(EColumnType type, int row) const
    {
        // The way back from a screen pixel: first to the client area of the grid's window, then
        // from pixels to twips, the unit the OnFlex handlers expect.
        POINT point = At(type, row);
        ScreenToClient(grid->GetFlexWindow(), &point);
        return POINT{grid->Twips(point.x), grid->Twips(point.y)};
    }
};

}  // namespace

// The numbers in an OnMouseDown entry are row, column and button, then three flags. The middle
// flag is 1 in the cases here where the mode was asked about the press, and 0 where it was not.
TEST_F(ZGridMouseTest, APressGoesToTheModeOnceForACellAndAlwaysToTheOwner)
{
    Click(At(ePrice, 4));
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode OnCellClick 2 4"}));
    EXPECT_EQ(Calls({"OnGridStateChanged", "OnMouseDown", "OnMouseUp"}),
              (std::vector<std::string>{"OnGridStateChanged 1", "OnMouseDown 4 2 1 1 1 1", "OnMouseUp 1"}));
    EXPECT_EQ(grid->GetModeIdAtMouseDown(), 0);

    // The mode made (price, 4) current: a second press there asks the mode nothing.
    grid->SetCurrentColumn(Column(ePrice));
    grid->SetCurrentRow(4);
    modeLog.clear();
    owner.calls.clear();
    Click(At(ePrice, 4));
    EXPECT_TRUE(modeLog.empty());
    // Same cell, same button, but the middle flag is now 0, while the owner still hears of the
    // press.
    EXPECT_EQ(Calls({"OnMouseDown"}), (std::vector<std::string>{"OnMouseDown 4 2 1 1 0 1"}));
}

// The presses are raised directly so that a second press can arrive without a release between
// them, which a real click would not give.
TEST_F(ZGridMouseTest, APressOnADisabledCellBlocksTheNextPressUntilTheRelease)
{
    const POINT average = Twips(eAvgPrice, 3), price = Twips(ePrice, 3);
    grid->OnFlexMouseDown(1, 0, float(average.x), float(average.y));
    // The owner is told of the press on the average price column with the first two flags 0, and
    // the mode is not asked. The pending state is what makes the next press vanish even though its
    // price cell is enabled.
    EXPECT_EQ(Calls({"OnMouseDown"}), (std::vector<std::string>{"OnMouseDown 3 8 1 0 0 1"}));
    EXPECT_TRUE(modeLog.empty());
    EXPECT_TRUE(grid->IsDisabledClickPending());
    owner.calls.clear();
    grid->OnFlexMouseDown(1, 0, float(price.x), float(price.y));
    EXPECT_TRUE(owner.calls.empty());
    // The release ends the blocked state. The same press on the price cell then goes through with
    // all three flags set.
    grid->OnFlexMouseUp(1, 0, float(price.x), float(price.y));
    grid->OnFlexMouseDown(1, 0, float(price.x), float(price.y));
    EXPECT_EQ(Calls({"OnMouseDown"}), (std::vector<std::string>{"OnMouseDown 3 2 1 1 1 1"}));
}

// Each case brings about one reason to ignore a press, then undoes it in its after step. Without
// that, a key still held or a drag still running would hide what the next case is meant to show.
TEST_F(ZGridMouseTest, PressesOutsideTheCellsWhileAKeyIsHeldOrADragRunsAreIgnored)
{
    const POINT price = Twips(ePrice, 2);
    struct Case {
        const char* name;
        float x, y;
        std::function<void()> before, after;
    };
    // The key handlers take the key by pointer, and the lambdas capture this variable by
    // reference, so it has to live as long as the cases.
    short key = VK_SHIFT;
    const Case cases[] = {
        {"below the rows", float(price.x), 1e7f, [] {}, [] {}},
        {"right of the columns", 1e7f, float(price.y), [] {}, [] {}},
        {"left of the grid", -5.0f, float(price.y), [] {}, [] {}},
        {"a key held", float(price.x), float(price.y), [&] { grid->OnKeyDownText(&key, 1); },
         [&] { grid->OnFlexKeyUp(&key, 0); }},
        {"a drag running", float(price.x), float(price.y), [&] { grid->SetDragging(true); },
         [&] { grid->SetDragging(false); }},
    };
    for (const Case& c : cases) {
        c.before();
        owner.calls.clear();
        modeLog.clear();
        grid->OnFlexMouseDown(1, 0, c.x, c.y);
        EXPECT_EQ(Calls({"OnMouseDown"}), std::vector<std::string>{}) << c.name;
        EXPECT_TRUE(modeLog.empty()) << c.name;
        c.after();
    }
}

// With mode id 6 the rule about cells is lifted for the owner: even a right press at -5, -5,
// outside the grid, is reported, with row and column -1. The mode is asked in neither case.
TEST_F(ZGridMouseTest, TheMarketWindowsPressesSkipTheModeAndAlwaysReachTheOwner)
{
    Mode(6);
    Click(At(ePrice, 4));
    grid->OnFlexMouseDown(2, 0, -5.0f, -5.0f);
    EXPECT_TRUE(modeLog.empty());
    EXPECT_EQ(Calls({"OnMouseDown"}),
              (std::vector<std::string>{"OnMouseDown 4 2 1 1 0 1", "OnMouseDown -1 -1 2 1 0 1"}));
    EXPECT_EQ(grid->GetModeIdAtMouseDown(), 6);
}

TEST_F(ZGridMouseTest, ADragStartsOnceTheCursorLeavesItsRectangleAtThePressedCell)
{
    owner.canStartDrag = true;
    owner.dragQuantity = 3;
    // The pressed cell is made current beforehand, so the press itself has nothing to ask the mode
    // and what follows in modeLog comes from the drag.
    grid->SetCurrentColumn(Column(eBuy));
    grid->SetCurrentRow(5);
    clock_.Advance(GetDoubleClickTime() + 1);
    input::MoveTo(At(eBuy, 5));
    input::ButtonDown();
    Pump();
    // The press arms the drag by storing a rectangle around the cursor. A move within it changes
    // nothing, a move out of it starts the drag, and the release empties it again.
    EXPECT_FALSE(IsRectEmpty(&grid->GetDragStartRect()));
    input::MoveTo(At(eBuy, 5, 1, 1));  // inside the hover rectangle
    Pump();
    EXPECT_FALSE(grid->IsDragging());
    owner.calls.clear();
    input::MoveTo(At(eBuy, 8));  // three rows further
    Pump();
    EXPECT_TRUE(grid->IsDragging());
    // The owner is asked once, with the column type 4 of the buy column, and must agree before the
    // mode hears BeginDrag.
    EXPECT_EQ(Calls({"CanStartDrag"}), (std::vector<std::string>{"CanStartDrag 4"}));
    ASSERT_FALSE(modeLog.empty());
    // Searching from position 0 tests how the entry begins. The last two characters are then
    // checked for the quantity the owner supplied, which leaves the values between them open.
    EXPECT_EQ(modeLog.back().rfind("mode BeginDrag", 0), 0u);
    EXPECT_EQ(modeLog.back().substr(modeLog.back().size() - 2), " 3");
    modeLog.clear();
    owner.dropColumn = Column(eSell);
    owner.dropRow = 2;
    input::MoveTo(At(eSell, 2));
    Pump();
    // The number of DragOver calls depends on how many moves are handled, so the test asks for at
    // least one at the drop cell.
    EXPECT_TRUE(std::count(modeLog.begin(), modeLog.end(), "mode DragOver 0 2") > 0);
    input::ButtonUp();
    Pump();
    EXPECT_FALSE(grid->IsDragging());
    EXPECT_TRUE(IsRectEmpty(&grid->GetDragStartRect()));
    EXPECT_EQ(modeLog.back(), "mode EndDrag");
    EXPECT_EQ(Calls({"OnDrop"}), (std::vector<std::string>{"OnDrop 0"}));
}

// The drag is switched on directly and the release lies outside the grid, so the ladder has to ask
// the owner for a target before it reports the drop. Without a target the drop is still reported,
// with 10 in place of the column, and the mouse up follows last in both cases.
TEST_F(ZGridMouseTest, AReleaseOffTheLadderDropsWhereTheOwnerSaysOrNowhere)
{
    for (int dropColumn : {0, -1}) {
        owner.calls.clear();
        owner.dropColumn = dropColumn;
        owner.dropRow = dropColumn < 0 ? -1 : 1;
        grid->SetDragging(true);
        grid->OnFlexMouseUp(1, 0, -100.0f, -100.0f);
        EXPECT_EQ(Calls({"FindDropTarget", "OnDrop", "OnMouseUp"}),
                  (std::vector<std::string>{"FindDropTarget 1", "OnDrop " + std::to_string(dropColumn < 0 ? 10 : 0),
                                            "OnMouseUp 1"}));
        EXPECT_FALSE(grid->IsDragging());
    }
}

TEST_F(ZGridMouseTest, ADoubleClickOnACellReachesTheOwner)
{
    clock_.Advance(GetDoubleClickTime() + 1);
    input::DoubleClick(At(eDOM, 6));
    Pump();
    EXPECT_EQ(Calls({"OnCellDoubleClick"}), (std::vector<std::string>{"OnCellDoubleClick 6 3"}));
    // The second press of the double click raises no press of its own.
    EXPECT_EQ(Calls({"OnMouseDown"}).size(), 1u);
}

// A notch is 120 units and the division cuts towards zero: -240 gives -2 and 360 gives 3, while
// 100 and -119 both give 0. The owner is called even when the result is 0.
TEST_F(ZGridMouseTest, TheWheelArrivesInWholeNotches)
{
    SetFocus(grid->GetFlexWindow());
    for (const auto& [delta, notches] : std::vector<std::pair<int, int>>{{-240, -2}, {100, 0}, {360, 3}, {-119, 0}}) {
        owner.calls.clear();
        input::Wheel(delta);
        Pump();
        EXPECT_EQ(Calls({"OnMouseWheel"}), (std::vector<std::string>{"OnMouseWheel " + std::to_string(notches)}))
            << delta;
    }
}

// A drag cannot outlive the focus: the mode gets its EndDrag and the owner is told of the loss.
// Focus given to the ladder's outer window is passed on to the inner grid window in mode 0, while
// modes 6 and 9 each raise a call of their own to the owner.
TEST_F(ZGridMouseTest, LosingTheFocusEndsADragAndTheFocusGoesByMode)
{
    SetFocus(grid->GetFlexWindow());
    grid->SetDragging(true);
    owner.calls.clear();
    SetFocus(parent_);
    Pump();
    EXPECT_FALSE(grid->IsDragging());
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode EndDrag"}));
    EXPECT_EQ(Calls({"OnFocusLost"}), (std::vector<std::string>{"OnFocusLost"}));

    SetFocus(*grid);
    EXPECT_EQ(GetFocus(), grid->GetFlexWindow());
    for (const auto& [id, call] :
         std::vector<std::pair<int, std::string>>{{6, "OnFocusInMarketWindow 0"}, {9, "OnFocusInTrelvoMode"}}) {
        // The focus leaves before Mode empties the logs, so what is heard afterwards belongs to
        // its return under the new mode id.
        SetFocus(parent_);
        Mode(id);
        SetFocus(*grid);
        EXPECT_EQ(Calls({"OnFocusInMarketWindow", "OnFocusInTrelvoMode"}), (std::vector<std::string>{call})) << id;
    }
}

TEST_F(ZGridMouseTest, TheHoverMarksTheActionCellsOfTheRowUnderTheMouseUntilItLeaves)
{
    input::MoveTo(At(ePrice, 3));
    Pump();
    EXPECT_TRUE(grid->IsLeaveTrackingArmed());
    // The answer is 2 for the cell under the mouse, 1 for another action cell in the same row and
    // 0 in other rows. A running drag also turns it to 0, as checked further down.
    EXPECT_EQ(grid->IsActionCellUnderMouse(Column(ePrice), 3), 2);
    EXPECT_EQ(grid->IsActionCellUnderMouse(Column(eDOM), 3), 1);
    EXPECT_EQ(grid->IsActionCellUnderMouse(Column(ePrice), 4), 0);
    EXPECT_TRUE(CellAt<CCell>(3, ePrice).IsHovered());
    // An order column acts only where the owner calls the cell an action cell.
    input::MoveTo(At(eBuy, 3));
    Pump();
    EXPECT_EQ(grid->IsActionCellUnderMouse(Column(eBuy), 3), 0);
    owner.actionCells = true;
    EXPECT_EQ(grid->IsActionCellUnderMouse(Column(eBuy), 3), 2);
    grid->SetDragging(true);
    EXPECT_EQ(grid->IsActionCellUnderMouse(Column(eBuy), 3), 0);
    grid->SetDragging(false);

    input::MoveTo(POINT{5, 5});
    Pump();
    EXPECT_FALSE(grid->IsLeaveTrackingArmed());
    EXPECT_FALSE(CellAt<CCell>(3, ePrice).IsHovered());
}

// Looks are compared as whole blocks of pixels. The plain look of both rows is taken before the
// mouse arrives, so that a cell the mouse has left can be shown to return to exactly that look.
TEST_F(ZGridMouseTest, AMoveRedrawsOnlyTheCellsWhoseHoverLookChanges)
{
    // The pixels of a price cell, read from the screen.
    const auto pixels = [&](int row) {
        RECT rect{};
        grid->GetCellScreenRect(rect, Column(ePrice), row);
        MapWindowPoints(nullptr, grid->GetFlexWindow(), reinterpret_cast<POINT*>(&rect), 2);
        std::vector<COLORREF> out;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                out.push_back(FlexPixel(x, y));
        return out;
    };
    Pump();
    const auto plain2 = pixels(2), plain3 = pixels(3);
    input::MoveTo(At(ePrice, 3));
    Pump();
    const auto hot3 = pixels(3);
    EXPECT_NE(hot3, plain3);
    // Within the cell nothing changes its look, and nothing is painted.
    const unsigned paints = platform::PaintCount(grid->GetFlexWindow());
    input::MoveTo(At(ePrice, 3, 2, 1));
    Pump();
    // An unchanged paint count is the stronger check here: equal pixels would also result from a
    // needless repaint.
    EXPECT_EQ(platform::PaintCount(grid->GetFlexWindow()), paints);
    // To the next row and back: the cell left looks plain again, the one entered hot.
    input::MoveTo(At(ePrice, 2));
    Pump();
    EXPECT_EQ(pixels(3), plain3);
    EXPECT_NE(pixels(2), plain2);
    input::MoveTo(At(ePrice, 3));
    Pump();
    EXPECT_EQ(pixels(3), hot3);
    EXPECT_EQ(pixels(2), plain2);
}

TEST_F(ZGridMouseTest, TheHoveredOrderIsTrackedAndAPressOnItsHotSpotIsNoHoverClick)
{
    const double price = grid->GetRowPrice(4);
    SendOrders({&orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price, 2, OM_O_STAT_IN_ORDER_BOOK)});
    owner.calls.clear();
    input::MoveTo(At(eBuy, 4));
    Pump();
    EXPECT_TRUE(grid->IsCellHovered(4, Column(eBuy)));
    std::list<std::wstring> ids;
    grid->GetHoveredCellOrders(ids, 4, Column(eBuy));
    EXPECT_EQ(ids.size(), 1u);
    // The stub owner says no hot spot: the whole listed cell is hot.
    EXPECT_TRUE(grid->GetHoverTracker().IsTrackedHot(4, Column(eBuy)));
    owner.calls.clear();
    Click(At(eBuy, 4));
    // The last flag is 0 for a press on the hot spot of a hovered order, where an ordinary press
    // has 1. The press also ends the hover, as the next check shows.
    EXPECT_EQ(Calls({"OnMouseDown"}), (std::vector<std::string>{"OnMouseDown 4 5 1 1 1 0"}));
    EXPECT_FALSE(grid->IsCellHovered(4, Column(eBuy)));
}

// The hover stays tied to the screen cell while the ladder scrolls beneath it, so the tracked
// order can end up on no row at all. The press then asks the owner for one scroll towards the
// order and goes on as a press on the cell under the mouse.
TEST_F(ZGridMouseTest, AHoveredOrderOffTheLadderAsksForOneScrollAndIsThenAPlainPress)
{
    struct Case {
        double tick;
        double lastPrice;
        double scrollTo;  // the new top row: the order's row leaves the ladder
        const char* scroll;
    };
    const Case cases[] = {
        {0.25, 100.0, 106.25, "ScrollLadder -20 1"},
        // From the top of the scale to its bottom: further than an int counts.
        {1.0, 2147483000.0, -2147483000.0, "ScrollLadder 2147483647 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        SendSymbol(c.tick, c.lastPrice);
        Mode();
        const double price = grid->GetRowPrice(4);
        const std::wstring key = L"a" + std::to_wstring(c.tick);
        SendOrders({&orders.Make(key, OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price, 2, OM_O_STAT_IN_ORDER_BOOK)});
        // The cursor may still rest on the buy cell from the previous case, so it goes elsewhere
        // first and the next move enters the cell afresh.
        input::MoveTo(At(ePrice, 0));
        Pump();
        input::MoveTo(At(eBuy, 4));
        Pump();
        ASSERT_TRUE(grid->GetHoverTracker().IsTrackedHot(4, Column(eBuy)));
        grid->ScrollToPrice(c.scrollTo);
        // These two checks secure the starting point: the order's price has no row any more, yet
        // the tracker still holds the order at the screen cell.
        ASSERT_EQ(RowOf(price), -1);
        ASSERT_TRUE(grid->GetHoverTracker().IsTrackedHot(4, Column(eBuy)));
        owner.calls.clear();
        modeLog.clear();
        const POINT cursor = At(eBuy, 4);
        grid->OnFlexMouseDown(1, 0, float(Twips(eBuy, 4).x), float(Twips(eBuy, 4).y));
        EXPECT_EQ(Calls({"ScrollLadder", "OnMouseDown"}),
                  (std::vector<std::string>{c.scroll, "OnMouseDown 4 5 1 1 1 0"}));
        EXPECT_EQ(modeLog.front(), "mode ChangeMode 1");
        POINT now{};
        GetCursorPos(&now);
        // With no row to go to, the cursor must stay where it is.
        EXPECT_EQ(now.x, cursor.x);
        EXPECT_EQ(now.y, cursor.y);
        grid->OnFlexMouseUp(1, 0, float(Twips(eBuy, 4).x), float(Twips(eBuy, 4).y));
    }
}

TEST_F(ZGridMouseTest, APressOnTheHoveredOrderAfterTheRowsMovedGoesToItsNewRow)
{
    const double price = grid->GetRowPrice(4);
    SendOrders({&orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price, 2, OM_O_STAT_IN_ORDER_BOOK)});
    const POINT cursor = At(eBuy, 4);
    input::MoveTo(cursor);
    Pump();
    // Prices fall from the top row down, so a higher top price pushes the rows down. A step of 0.5
    // moves the order from row 4 to row 6, a quarter per row.
    grid->ScrollToPrice(grid->GetTopPrice() + 0.5);  // the order two rows down
    ASSERT_EQ(RowOf(price), 6);
    // The tracker now holds two rows: 4, where the mouse rests and the hover is shown, and 6,
    // where the order really is. The live cell in row 6 is faded while they differ.
    EXPECT_TRUE(grid->IsCellHovered(4, Column(eBuy)));
    EXPECT_EQ(grid->GetHoverTracker().GetHotRow(), 6);
    EXPECT_TRUE(CellAt<COrderCell>(6, eBuy).IsFaded());
    owner.calls.clear();
    modeLog.clear();
    grid->OnFlexMouseDown(1, 0, float(Twips(eBuy, 4).x), float(Twips(eBuy, 4).y));
    // The press lands at row 4 but both listeners get row 6. The mode's entry names the column
    // type, 4, and then the row, whereas the owner's entry has the row first and 5 for the column.
    EXPECT_EQ(Calls({"OnMouseDown"}), (std::vector<std::string>{"OnMouseDown 6 5 1 1 1 0"}));
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode OnCellClick 4 6"}));
    POINT now{};
    GetCursorPos(&now);
    EXPECT_EQ(now.x, cursor.x);
    // The cursor is moved down to the order's new row and keeps its horizontal position.
    EXPECT_EQ(now.y, At(eBuy, 6).y);
    EXPECT_FALSE(CellAt<COrderCell>(6, eBuy).IsFaded());
}

// Neighbouring spans share their border, and the first one wins: at exactly one column width the
// answer is still column 0. Column 1 is hidden and takes no space, so one unit further lies in
// column 2. Points before the first span or past the last give -1.
TEST_F(ZGridMouseTest, TheWalksFindTheFirstSpanHoldingThePointBothEndsCounted)
{
    IVSFlexGridPtr flex = grid->GetFlexGrid();
    const LONG width = flex.GetColWidth(0), height = flex.GetRowHeight(0);
    flex.PutColHidden(1, true);
    struct Case {
        double x;
        int column;
    };
    for (const Case& c : {Case{0.0, 0}, Case{double(width), 0}, Case{width + 1.0, 2}, Case{2.0 * width + 1, 3},
                          Case{-1.0, -1}, Case{1e9, -1}})
        EXPECT_EQ(grid->ColumnOfX(c.x), c.column) << c.x;
    // The column field holds the expected row in this loop. With eleven rows, 11 heights is still
    // the last row, 10, and one unit more is outside.
    for (const Case& c : {Case{0.0, 0}, Case{double(height), 0}, Case{height + 0.5, 1}, Case{11.0 * height, 10},
                          Case{11.0 * height + 1, -1}})
        EXPECT_EQ(grid->RowOfY(c.x), c.column) << c.x;
}

TEST_F(ZGridMouseTest, TheCellUnderARestingMouseShowsEveryChangeOfItsOrders)
{
    const double price = grid->GetRowPrice(4);
    // The order is kept by reference because the test edits it and sends it again, as the hub
    // would with a changed status.
    OMOrderStatus& order = orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price, 5, OM_O_STAT_IN_ORDER_BOOK);
    SendOrders({&order});
    input::MoveTo(At(eBuy, 4));
    Pump();
    ASSERT_TRUE(grid->IsCellHovered(4, Column(eBuy)));
    const std::vector<COLORREF> whole = Painted(eBuy, 4);

    // Partly filled while the mouse rests on it, and a second order joins the cell.
    order.FillSize = 2;
    SendOrders({&order, &orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price, 4)});
    ASSERT_TRUE(grid->IsCellHovered(4, Column(eBuy)));
    const COrderCell& live = CellAt<COrderCell>(4, eBuy);
    // The hover draws from a copy of the cell, so each change of the live cell has to reach the
    // copy too. Texts and order ids are compared against the live cell, and the pixels show that
    // the window was repainted.
    const COrderCell* copy = grid->GetHoverTracker().GetCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetQuantityText(), live.GetQuantityText());
    EXPECT_EQ(copy->GetFilledText(), live.GetFilledText());
    EXPECT_EQ(copy->GetOrderIds(), live.GetOrderIds());
    EXPECT_TRUE(grid->GetHoverTracker().IsTrackedHot(4, Column(eBuy)));
    const std::vector<COLORREF> filled = Painted(eBuy, 4);
    EXPECT_NE(filled, whole);
    // The same look as a hover that begins now.
    input::MoveTo(At(ePrice, 4));
    Pump();
    input::MoveTo(At(eBuy, 4));
    EXPECT_EQ(Painted(eBuy, 4), filled);

    // The first order moves away: the hovered cell keeps only the second.
    order.PlaceOrder->SetPrimaryPrice(grid->GetRowPrice(8));
    SendOrders({&order});
    ASSERT_NE(grid->GetHoverTracker().GetCopy(), nullptr);
    EXPECT_EQ(grid->GetHoverTracker().GetCopy()->GetOrderIds(), live.GetOrderIds());
    EXPECT_EQ(live.GetOrderIds().size(), 1u);
}

TEST_F(ZGridMouseTest, ASwitchOutOfTheHoverModesByAnyRoadEndsTheHover)
{
    // The recording mode is removed so that SetMode(0) below makes the ladder's own modes, whose
    // switch to id 2 is what the selection case depends on.
    grid->Modes().Clear();
    const double price = grid->GetRowPrice(4);
    SendOrders({&orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price, 2, OM_O_STAT_IN_ORDER_BOOK)});
    // The shell's selection of a cell (a press's road) and a data change that leaves a mode.
    struct Case {
        const char* road;
        std::function<void()> switchMode;
    };
    const Case cases[] = {
        {"selection", [&] { grid->SelectCell(4, Column(eBuy)); }},
        {"data change",
         [&] {
             auto* leaving = new RecordingMode("leaving", modeLog, 1);
             grid->Modes().Install(leaving);
             // The answer of this operation becomes the current mode. The switch to id 2 therefore
             // comes out of handling the depth update, without a call to SetMode or a press.
             leaving->onGridChanged = [&] { return new RecordingMode("browse", modeLog, 2); };
             SendDepth({{100.0, 5, 0}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        // Each case starts again from mode 0 with a newly entered hover, since the case before it
        // ended in mode 2 with the hover gone.
        ASSERT_TRUE(grid->SetMode(0));
        input::MoveTo(At(ePrice, 4));
        Pump();
        input::MoveTo(At(eBuy, 4));
        Pump();
        ASSERT_NE(grid->GetHoverTracker().GetCopy(), nullptr);
        owner.calls.clear();
        c.switchMode();
        EXPECT_EQ(grid->GetModeId(), 2);
        EXPECT_EQ(grid->GetHoverTracker().GetCopy(), nullptr);
        EXPECT_FALSE(grid->IsCellHovered(4, Column(eBuy)));
        // The owner hears once that the buy order's price is no longer hovered.
        const std::vector<std::string> heard = Calls({"OnHoverChanged"});
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].substr(heard[0].size() - 4), " 1 0");
    }
}

// Everything is injected before the one Pump, so by the time the owner is called the real cursor
// and keys have moved on. The record has to give the state that belonged to each message: Ctrl at
// the press point, then Shift three pixels right and one down.
TEST_F(ZGridMouseTest, TheOwnerReadsThePointerOfTheMessageTheLadderHandles)
{
    // The owner's mouse face, noting the ladder's pointer record at each call.
    struct PointerOwner final : RecordingGridOwner {
        const ZGrid* ladder = nullptr;
        std::vector<ZGridPointer> seen;
        void OnMouseDown(int, int, int, bool, bool, bool) override
        {
            seen.push_back(ladder->GetPointerRecord().Current());
        }
        void OnMouseUp(int) override { seen.push_back(ladder->GetPointerRecord().Current()); }
    } pointerOwner;
    pointerOwner.ladder = grid.get();
    grid->SetCallbacks(nullptr, nullptr, pointerOwner.All(), &compression);

    const POINT press = At(ePrice, 4);
    clock_.Advance(GetDoubleClickTime() + 1);
    input::KeyDown(VK_CONTROL);
    input::MoveTo(press);
    input::ButtonDown();
    input::KeyUp(VK_CONTROL);
    input::KeyDown(VK_SHIFT);
    input::MoveTo(press.x + 3, press.y + 1);
    input::ButtonUp();
    // The cursor moves on before the ladder's messages are handled.
    input::MoveTo(press.x + 40, press.y + 40);
    input::KeyUp(VK_SHIFT);
    Pump();

    ASSERT_EQ(pointerOwner.seen.size(), 2u);
    EXPECT_EQ(pointerOwner.seen[0].button, 1);
    EXPECT_EQ(pointerOwner.seen[0].shift, ZGridPointer::kCtrl);
    EXPECT_EQ(pointerOwner.seen[0].screen.x, press.x);
    EXPECT_EQ(pointerOwner.seen[0].screen.y, press.y);
    EXPECT_EQ(pointerOwner.seen[1].shift, ZGridPointer::kShift);
    EXPECT_EQ(pointerOwner.seen[1].screen.x, press.x + 3);
    EXPECT_EQ(pointerOwner.seen[1].screen.y, press.y + 1);
    // Between messages the record answers the pointer now.
    const ZGridPointer now = grid->GetPointerRecord().Current();
    EXPECT_EQ(now.shift, 0);
    EXPECT_EQ(now.screen.x, press.x + 40);
    // The local owner ends with this test, so the ladder is given the shared one back before that.
    grid->SetCallbacks(nullptr, nullptr, owner.All(), &compression);
}
