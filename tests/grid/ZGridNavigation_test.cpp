// The ladder's navigation, tips and drag controller: the row count keeping the current price, the
// selection's fallback columns, scrolling and centring, the depth tip, the study value box, the order
// tip of one distinct order, the drop that restores repaint batching and the cancel that never drops.
#include <gtest/gtest.h>

#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxBalloon.h"
#include "grid/CStudyValueBoxProcessor.h"
#include "host/TestHost.h"
#include "module/site/DornSiteService.h"
#include "platform/window/input.h"
#include "tests/grid/StudyFixtures.h"
#include "tests/grid/ZGridFixture.h"
#include "tools/TextBalloon.h"

using namespace gridtest;
namespace input = platform::input;

namespace {

// Each test opens a ladder through Open and drives it by direct calls or simulated mouse input. It
// then reads back grid state and two logs: modeLog for what reached the mode, owner.calls for what
// the ladder reported outward.
class ZGridNavigationTest : public ZGridTest {
protected:
    // The recording mode goes in after the symbol, and both logs are emptied last, so a test sees
    // only the calls it causes itself. ASSERT_TRUE returns from the function it fails in, which is
    // why Open has to return void.
    void Open(int rows)
    {
        ASSERT_TRUE(OpenRows(rows, 600, 600));
        SendSymbol();
        grid->Modes().Install(new RecordingMode("mode", modeLog));
        modeLog.clear();
        owner.calls.clear();
    }
    int Column(EColumnType type) const { return grid->GetColumnIndex(type); }
};

}  // namespace

TEST_F(ZGridNavigationTest, AShorterLadderKeepsTheCurrentPriceInView)
{
    Open(20);
    struct Case {
        int current, row;
        bool topStays;
    };
    // Going from 20 rows to 10, price row 15 would fall off the end, so it lands on the last row,
    // 9, and the top price moves six rows down. Row 5 still fits, so neither it nor the top moves.
    for (const Case& c : {Case{15, 9, false}, Case{5, 5, true}}) {
        // The first case leaves 10 rows behind. Without growing back to 20, the second case would
        // ask for the count already set and test nothing.
        grid->SetRowCount(20);
        const double top = grid->GetTopPrice(), price = grid->GetRowPrice(c.current);
        grid->SetCurrentRow(c.current);
        grid->SetRowCount(10);
        EXPECT_EQ(grid->GetRowCount(), 10);
        EXPECT_EQ(grid->GetRows().Count(), 10);
        EXPECT_EQ(grid->CurrentRow(), c.row) << c.current;
        EXPECT_EQ(grid->GetRowPrice(c.row), price) << c.current;
        EXPECT_EQ(grid->GetTopPrice() == top, c.topStays) << c.current;
    }
    // No rows, fewer than none or the same count change nothing.
    for (int rows : {0, -3, 10}) {
        modeLog.clear();
        grid->SetRowCount(rows);
        EXPECT_EQ(grid->GetRowCount(), 10);
        EXPECT_TRUE(modeLog.empty()) << rows;
    }
}

TEST_F(ZGridNavigationTest, ScrollingBringsThePriceToTheTopOrTheBottomOnce)
{
    Open(11);
    // With a tick of 0.25, eleven rows from 102.0 end at 99.5. The 99.0 asked for next is
    // therefore out of view and the ladder really has to move.
    grid->ScrollToPrice(102.0);
    EXPECT_EQ(grid->GetTopPrice(), 102.0);
    grid->ScrollToPriceAtBottom(99.0);
    EXPECT_EQ(grid->GetBottomPrice(), 99.0);
    modeLog.clear();
    grid->ScrollToPriceAtBottom(99.0);  // already the last row
    EXPECT_TRUE(modeLog.empty());
    // A missing price is ignored, so the bottom row stays where the previous scroll put it.
    grid->ScrollToPrice(OM_NO_PRICE);
    EXPECT_EQ(grid->GetBottomPrice(), 99.0);
}

TEST_F(ZGridNavigationTest, CentringMovesTheRowsPriceToTheMiddleRow)
{
    Open(21);
    const double price = grid->GetRowPrice(3);
    // The middle of 21 rows is row 10, so the price of row 3 moves seven rows down and the top
    // price rises by seven steps. The price is read beforehand because row 3 shows another one
    // afterwards.
    grid->CenterRow(3);
    EXPECT_EQ(grid->GetRowPrice(10), price);
    EXPECT_EQ(grid->CurrentRow(), 10);
    EXPECT_EQ(grid->CurrentColumn(), Column(ePrice));
    // Valid rows are 0 to 20, so these are the nearest indexes outside on either side, and both
    // leave the ladder alone.
    grid->CenterRow(21);
    grid->CenterRow(-1);
    EXPECT_EQ(grid->GetRowPrice(10), price);
}

TEST_F(ZGridNavigationTest, SelectingADisabledCellSelectsThroughThePriceColumn)
{
    Open(11);
    // The average price cell cannot be selected, so the click reaches the mode as column 2, the
    // price column, with the row kept at 4. The old highlight goes off before the click and comes
    // back after it.
    grid->SelectCell(4, Column(eAvgPrice));
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode Highlight 0", "mode OnCellClick 2 4", "mode Highlight 1"}));
    modeLog.clear();
    // One index out of range is enough for the call to be dropped before the mode hears of it:
    // rows run from 0 to 10, columns from 0 to 9.
    for (auto [row, column] : std::vector<std::pair<int, int>>{{-1, 2}, {2, -1}, {11, 2}, {2, 10}})
        grid->SelectCell(row, column);
    EXPECT_TRUE(modeLog.empty());
    grid->SelectRowByPrice(grid->GetRowPrice(7));
    EXPECT_EQ(grid->CurrentRow(), 7);
    // A price that no row shows selects row 0 and does not leave the selection on row 7.
    grid->SelectRowByPrice(12345.0);
    EXPECT_EQ(grid->CurrentRow(), 0);
}

TEST_F(ZGridNavigationTest, ADropRestoresBatchingAndACancelNeverDrops)
{
    Open(11);
    owner.canStartDrag = true;
    // StartDrag accepts only the current cell, so the selection has to be on the buy column's row
    // 3 before the drag begins.
    grid->SetCurrentColumn(Column(eBuy));
    grid->SetCurrentRow(3);
    grid->StartDrag(Column(eBuy), 3);
    EXPECT_TRUE(grid->IsDragging());
    grid->SetBatchRefresh(false);
    modeLog.clear();
    grid->Drop(Column(eSell), 2);
    EXPECT_FALSE(grid->IsDragging());
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode EndDrag", "mode OnGridChanged"}));  // and the redraw
    grid->SetBatchRefresh(true);
    // Counted, not compared as a whole list, because owner.calls was last emptied in Open and may
    // also hold reports from the selection and the start of the drag.
    EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "OnDrop 0"), 1);

    // Without a drag the cancel is still reported; with one it ends it, without a drop.
    for (bool dragging : {false, true}) {
        owner.calls.clear();
        modeLog.clear();
        if (dragging)
            grid->StartDrag(Column(eBuy), 3);
        // Emptied a second time so that a report from StartDrag does not mix with the one from
        // CancelDrag.
        owner.calls.clear();
        grid->CancelDrag();
        EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnDragCancelled"})) << dragging;
        // The log may be empty when nothing was dragged, and back() on an empty vector is
        // undefined, so the emptiness check has to come first.
        EXPECT_EQ(!modeLog.empty() && modeLog.back() == "mode EndDrag", dragging) << dragging;
        EXPECT_FALSE(grid->IsDragging());
    }
    // A drag starts only at the current cell and when the owner lets it.
    grid->StartDrag(Column(eBuy), 4);
    EXPECT_FALSE(grid->IsDragging());
    owner.canStartDrag = false;
    // Row 3 is still the current cell, so only the owner's refusal can stop this drag.
    grid->StartDrag(Column(eBuy), 3);
    EXPECT_FALSE(grid->IsDragging());
}

TEST_F(ZGridNavigationTest, TheHotSpotMarksThePriceAndGreeksCellsOfItsRow)
{
    Open(11);
    owner.hotSpots = true;
    RECT cell{};
    grid->GetCellScreenRect(cell, Column(eBuy), 6);
    // The pointer goes to the middle of the cell in screen coordinates. The hot spot changes only
    // once Pump has delivered the move.
    input::MoveTo((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    Pump();
    EXPECT_EQ(grid->GetHotSpotSide(), 1);
    EXPECT_EQ(grid->GetHotSpotPrice(), grid->GetRowPrice(6));
    EXPECT_EQ(grid->GetPriceTipText(), CellAt<CPriceCell>(6, ePrice).GetPriceText());
    EXPECT_EQ(CellAt<CPriceCell>(6, ePrice).GetFastClickUnderline(), 1);
    // Same row, but the depth column has no side: the side returns to 0, and the underline and the
    // tip text go with it.
    grid->GetCellScreenRect(cell, Column(eDOM), 6);
    input::MoveTo((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    Pump();
    EXPECT_EQ(grid->GetHotSpotSide(), 0);
    EXPECT_EQ(CellAt<CPriceCell>(6, ePrice).GetFastClickUnderline(), 0);
    EXPECT_TRUE(grid->GetPriceTipText().empty());
}

TEST_F(ZGridNavigationTest, TheDepthTipShowsAnAbbreviatedSizeWhereTheMouseRests)
{
    Open(11);
    SendDepth({{grid->GetRowPrice(3), 0, 123456789}, {grid->GetRowPrice(7), 12, 0}});
    const HWND flex = grid->GetFlexWindow();
    ASSERT_NE(grid->GetTooltipBalloon(), nullptr);
    // The nine-digit ask size on row 3 is shortened in its cell, so the tip gives it in full. The
    // 12 on row 7 needs no tip, which the empty text stands for.
    for (const auto& [row, text] : std::vector<std::pair<int, std::wstring>>{{3, L"123456789"}, {7, L""}}) {
        RECT cell{};
        grid->GetCellScreenRect(cell, Column(eDOM), row);
        input::MoveTo((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        Pump();
        // Sending the hover message directly avoids waiting for the system's hover time, and
        // SendMessageW returns only after the window has handled it.
        SendMessageW(flex, WM_MOUSEHOVER, 0, 0);
        EXPECT_EQ(grid->IsDomTipShown(), !text.empty()) << row;
        if (!text.empty()) {
            EXPECT_EQ(grid->GetTooltipBalloon()->text, text);
        }
        grid->HideDomTip();
        EXPECT_FALSE(grid->IsDomTipShown());
    }
}

TEST_F(ZGridNavigationTest, TheStudyBoxShowsEveryValueOfTheMarkWhereTheMouseRests)
{
    Open(11);
    const double marked = grid->GetRowPrice(3);
    FakeStudies studies;
    studies.list->List({1, 2});
    // Both studies put a value at the same price, so row 3 gets a single mark holding two values.
    studies.list->Study(1).values = {{marked, L"Alpha", 0x0000FF}};
    studies.list->Study(2).values = {{marked, L"Gamma", 0xFF0000}};
    studies.Publish();
    {
        CStudyValueBoxProcessor processor(studies.consumer, &compression);
        grid->SetStudyValueBoxProcessor(&processor);
        processor.ValuesChanged();
        Pump();  // the paint places the mark
        const StudyValues& values = CellAt<CPriceCell>(3, ePrice).GetStudyMarks();
        ASSERT_EQ(values.size(), 2u);
        RECT mark{};
        ASSERT_TRUE(grid->GetStudyMarkScreenRect(mark, 3));
        const HWND flex = grid->GetFlexWindow();
        const auto restAt = [&](POINT point) {
            input::MoveTo(point);
            Pump();
            SendMessageW(flex, WM_MOUSEHOVER, 0, 0);
        };
        // Off the mark the box stays hidden; on it, it lists both values.
        RECT cell{};
        grid->GetCellScreenRect(cell, Column(ePrice), 3);
        // Picks a point in the row but beside the mark: just inside the cell's left edge if the
        // mark leaves more than two pixels there, otherwise just right of the mark. With the cell
        // at 100, a mark at 110 gives 101.
        restAt(POINT{mark.left > cell.left + 2 ? cell.left + 1 : mark.right + 1, (mark.top + mark.bottom) / 2});
        EXPECT_FALSE(grid->IsStudyBoxShown());
        restAt(POINT{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2});
        ASSERT_TRUE(grid->IsStudyBoxShown());
        auto* box = dynamic_cast<CStudyValueBoxBalloon*>(grid->GetStudyValueBoxBalloon());
        ASSERT_NE(box, nullptr);
        // The expected text comes from the box's own formatter, so the searches for both names
        // below check that the values are really in it.
        EXPECT_EQ(box->GetText(), box->FormatText(values));
        EXPECT_NE(box->GetText().find(L"Alpha"), std::wstring::npos);
        EXPECT_NE(box->GetText().find(L"Gamma"), std::wstring::npos);

        // On a row without marks the next refresh hides it.
        grid->RefreshStudyBox();
        EXPECT_TRUE(grid->IsStudyBoxShown());
        grid->GetCellScreenRect(cell, Column(ePrice), 7);
        // No hover is sent this time: the pointer has left the mark, and the refresh alone must
        // hide the box.
        input::MoveTo(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        Pump();
        grid->RefreshStudyBox();
        EXPECT_FALSE(grid->IsStudyBoxShown());
        // The processor dies at the end of this block, so the grid has to let go of its address
        // first.
        grid->SetStudyValueBoxProcessor(nullptr);
    }
}

namespace {

// The ladder with a shell object whose site is the test host, so the order tip is the host's
// transaction balloon.
class ZGridOrderTipTest : public ZGridNavigationTest, public IZShellObject, public IZSiteServiceHolder {
protected:
    ZGridOrderTipTest() { site.Init(host.Unknown()); }
    // The ladder lets its balloon go before the host goes.
    ~ZGridOrderTipTest() override { grid.reset(); }
    DornSiteService* GetSiteService() const override { return const_cast<DornSiteService*>(&site); }
    // Members of this class are destroyed before those of the base fixture, which include the
    // grid. That is why the destructor body resets the grid while host and site still exist.
    vexa::host::TestHost host;
    DornSiteService site;
};

}  // namespace

TEST_F(ZGridOrderTipTest, TheOrderTipShowsOnlyOneDistinctOrder)
{
    Open(11);
    // Passing the fixture as the shell object is what leads the ladder to the test host's balloon
    // through GetSiteService.
    grid->SetCallbacks(nullptr, this, owner.All(), &compression);
    const double one = grid->GetRowPrice(3), two = grid->GetRowPrice(5);
    // Order a is alone on row 3, while b and c share the price of row 5.
    SendOrders({&orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, one, 2, OM_O_STAT_IN_ORDER_BOOK),
                &orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, two, 2, OM_O_STAT_IN_ORDER_BOOK),
                &orders.Make(L"c", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, two, 1, OM_O_STAT_IN_ORDER_BOOK)});
    host.ClearCalls();
    // Two orders on the row leave the tip without an id, and the host is not asked to pop anything
    // up.
    grid->ShowOrderTip(Column(eBuy), 5, false);
    EXPECT_TRUE(grid->GetOrderTipId().empty());
    EXPECT_TRUE(host.CallsTo("Balloon.Popup").empty());
    grid->ShowOrderTip(Column(eBuy), 3, false);
    EXPECT_FALSE(grid->GetOrderTipId().empty());
    EXPECT_EQ(host.CallsTo("Balloon.Popup").size(), 1u);
    grid->HideOrderTip();
    EXPECT_TRUE(grid->GetOrderTipId().empty());
    EXPECT_EQ(host.CallsTo("Balloon.Hide").size(), 1u);
}
