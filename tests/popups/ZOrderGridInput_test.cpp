// The working-orders grid's input, injected at pixels: the cancel button, drags, keys, row changes,
// double clicks and the focus loss, and every call they make to the owner.
#include <gtest/gtest.h>

#include <sstream>

#include "host/TestHost.h"
#include "module/site/DornSiteService.h"
#include "tests/popups/OrderGridFixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;
using Calls = std::vector<std::string>;

class OrderGridInputTest : public OrderGridTest {
protected:
    OrderGridInputTest()
    {
        Open(grid);
        OMOrderStatus& a = Limit(L"o1");
        OMOrderStatus& b = Limit(L"o2");
        a.TimeFirst = COleDateTime(2026, 1, 1, 9, 0, 0);
        b.TimeFirst = COleDateTime(2026, 1, 1, 9, 1, 0);
        Send({&a, &b});
        ::SetFocus(grid.GetGridWindow());
        platform::PumpMessages();
        actions.Take();
        owner.log.clear();
    }
    bool ClosePosted() const { return OwnerGot(ZOrderGrid::WM_CLOSE_REQUEST) != 0; }

    ZOrderGrid grid{&actions, &hub, false, nullptr};
};

TEST_F(OrderGridInputTest, TheCancelButtonSendsDeleteForItsRowOnlyWhenReleasedOverTheSameCell)
{
    input::MoveTo(CellPoint(grid, 2, ZOrderGrid::eCancelColumn));
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(grid.GetPressedButtonRow(), 2);
    EXPECT_EQ(grid.GetCellColorSet(2, ZOrderGrid::eCancelColumn), 3);
    input::ButtonUp();
    platform::PumpMessages();
    // The owner reads the pressed row's order while the key runs; the selection does not change.
    EXPECT_EQ(actions.Take(), (Calls{"ExecuteKey 46 o2"}));
    EXPECT_EQ(grid.GetPressedButtonRow(), -1);
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    EXPECT_EQ(grid.GetAutoCloseLockCount(), 0);

    // Released over another row's button, or outside the cell: nothing.
    input::MoveTo(CellPoint(grid, 1, ZOrderGrid::eCancelColumn));
    input::ButtonDown();
    input::MoveTo(CellPoint(grid, 2, ZOrderGrid::eCancelColumn));
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(actions.Take(), Calls{});
    EXPECT_EQ(grid.GetPressedButtonRow(), -1);
}

TEST_F(OrderGridInputTest, ADragBeyondTheHoverSizeRunsOnTheLadderAndDropsOutsideOrClosesInside)
{
    const POINT start = CellPoint(grid, 1, ZOrderGrid::eTypeColumn);
    input::MoveTo(start);
    input::ButtonDown();
    input::MoveTo(start.x + 2, start.y + 2);  // inside the 4-pixel rectangle
    platform::PumpMessages();
    EXPECT_FALSE(grid.IsDragging());
    EXPECT_EQ(actions.Take(), (Calls{"HighlightOrder o1"}));

    input::MoveTo(start.x + 30, start.y);
    platform::PumpMessages();
    EXPECT_TRUE(grid.IsDragging());
    EXPECT_TRUE(grid.IsBusy());
    EXPECT_EQ(grid.GetAutoCloseLockCount(), 1);
    input::MoveTo(start.x + 40, start.y + 300);  // out of the grid, over the ladder
    platform::PumpMessages();
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(actions.Take(), (Calls{"StartDrag", "DragOver", "Drop"}));
    EXPECT_FALSE(grid.IsDragging());
    EXPECT_EQ(grid.GetAutoCloseLockCount(), 0);

    // Dropped inside the grid: the popup closes. (Presses apart, so that none is a double click.)
    clock_.Advance(1000);
    input::MoveTo(start);
    input::ButtonDown();
    input::MoveTo(start.x + 30, start.y + 10);
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(actions.Take(), (Calls{"StartDrag", "CloseStackedPopup"}));

    // A key during a drag cancels it and nothing else; the owner is not asked about the key.
    clock_.Advance(1000);
    input::MoveTo(start);
    input::ButtonDown();
    input::MoveTo(start.x + 30, start.y);
    platform::PumpMessages();
    Press('7');
    EXPECT_EQ(actions.Take(), (Calls{"StartDrag", "CloseStackedPopup"}));
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_FALSE(grid.IsDragging());
}

TEST_F(OrderGridInputTest, KeysGoToTheOwnerFirstAndArrowsStepTheRows)
{
    // Down with nothing selected selects row 1 without a highlight; the next step highlights row 2.
    Press(VK_DOWN);
    EXPECT_EQ(grid.GetSelectedRow(), 1);
    EXPECT_EQ(actions.Take(), Calls{});
    Press(VK_DOWN);
    EXPECT_EQ(grid.GetSelectedRow(), 2);
    EXPECT_EQ(actions.Take(), (Calls{"HighlightOrder o2"}));
    Press(VK_UP);
    EXPECT_EQ(actions.Take(), (Calls{"HighlightOrder o1"}));

    // Another key: offered first, then run through the owner with the selected order.
    Press('5');
    EXPECT_EQ(actions.Take(), (Calls{"PreTranslate 53", "ExecuteKey 53 o1"}));
    actions.takeKeys = true;
    Press('5');
    EXPECT_EQ(actions.Take(), (Calls{"PreTranslate 53"}));
    // Arrows and Space are the grid's own and never offered.
    Press(VK_DOWN);
    EXPECT_EQ(actions.Take(), (Calls{"HighlightOrder o2"}));
}

TEST_F(OrderGridInputTest, AKeyThatChangesTheModifyModeMarksTheRowAndARowChangeFinishesIt)
{
    grid.SelectRow(1);
    actions.flipModifyMode = true;
    Press('3');
    EXPECT_TRUE(grid.IsModifyPending());
    EXPECT_TRUE(grid.IsBusy());
    actions.flipModifyMode = false;
    actions.Take();
    // Choosing another row applies the modification (Enter) before the highlight.
    Press(VK_DOWN);
    EXPECT_EQ(actions.Take(), (Calls{"ExecuteKey 13 o1", "HighlightOrder o2"}));
    // A key that leaves the mode as it was keeps the pending mark.
    EXPECT_TRUE(grid.IsModifyPending());
}

TEST_F(OrderGridInputTest, ADoubleClickShowsTheOrderOnTheLadder)
{
    input::DoubleClick(CellPoint(grid, 2, ZOrderGrid::eQuantityColumn));
    platform::PumpMessages();
    const Calls calls = actions.Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "HighlightOrder o2");
    EXPECT_EQ(calls.back(), "SelectCurrentRow o2");
}

TEST_F(OrderGridInputTest, TheFocusLossClosesThePopupOnlyWhenNothingHoldsIt)
{
    struct Case {
        const char* what;
        std::function<void()> hold;
        bool closes;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"lock", [&] { grid.LockAutoClose(false); }, false},
        {"executing",
         [&] {
             actions.duringExecuteKey = [&] { ::SetFocus(owner); };
             grid.ExecuteOwnerKey('1');
         },
         false},
    };
    for (const Case& c : cases) {
        ::SetFocus(grid.GetGridWindow());
        grid.SelectRow(1);
        platform::PumpMessages();
        owner.log.clear();
        c.hold();
        ::SetFocus(owner);
        platform::PumpMessages();
        EXPECT_EQ(ClosePosted(), c.closes) << c.what;
        EXPECT_EQ(grid.GetSelectedRow() == -1, c.closes) << c.what;
        while (grid.GetAutoCloseLockCount() > 0)
            grid.LockAutoClose(true);
        actions.duringExecuteKey = nullptr;
    }

    // While dragging.
    ::SetFocus(grid.GetGridWindow());
    const POINT start = CellPoint(grid, 1, ZOrderGrid::eTypeColumn);
    input::MoveTo(start);
    input::ButtonDown();
    input::MoveTo(start.x + 30, start.y);
    platform::PumpMessages();
    ASSERT_TRUE(grid.IsDragging());
    owner.log.clear();
    ::SetFocus(owner);
    platform::PumpMessages();
    EXPECT_FALSE(ClosePosted());
    input::ButtonUp();
    platform::PumpMessages();

    // While sorting: a broadcast whose sort moves the focus away and back.
    ::SetFocus(grid.GetGridWindow());
    platform::PumpMessages();
    owner.log.clear();
    OMOrderStatus& early = Limit(L"o0");
    early.TimeFirst = COleDateTime(2026, 1, 1, 8, 0, 0);
    Send({&early});
    EXPECT_FALSE(ClosePosted());
}

TEST_F(OrderGridInputTest, AModificationPendingAtTheFocusLossIsApplied)
{
    grid.SelectRow(1);
    actions.flipModifyMode = true;
    Press('3');
    actions.flipModifyMode = false;
    actions.Take();
    ::SetFocus(owner);
    platform::PumpMessages();
    EXPECT_EQ(actions.Take(), (Calls{"ExecuteKey 13 "}));  // the selection went first
    EXPECT_FALSE(grid.IsModifyPending());
    EXPECT_TRUE(ClosePosted());
}

TEST_F(OrderGridInputTest, HoverMarksTheRowOrTheButtonAndLeavingClearsBoth)
{
    input::MoveTo(CellPoint(grid, 1, ZOrderGrid::eTypeColumn));
    platform::PumpMessages();
    EXPECT_EQ(grid.GetHoverRow(), 1);
    EXPECT_EQ(grid.GetCellColorSet(1, ZOrderGrid::eTypeColumn), 2);
    input::MoveTo(CellPoint(grid, 2, ZOrderGrid::eCancelColumn));
    platform::PumpMessages();
    EXPECT_EQ(grid.GetHoverRow(), -1);
    EXPECT_EQ(grid.GetHoveredButtonRow(), 2);
    EXPECT_EQ(grid.GetCellColorSet(2, ZOrderGrid::eCancelColumn), 2);
    EXPECT_EQ(grid.GetCellColorSet(2, ZOrderGrid::eTypeColumn), 0);
    input::MoveTo(700, 700);
    platform::PumpMessages();
    EXPECT_EQ(grid.GetHoveredButtonRow(), -1);
    EXPECT_EQ(grid.GetHoverRow(), -1);
}

// The grid with a shell object whose site is the test host, so its balloon is the host's.
class OrderGridBalloonTest : public OrderGridTest, public IZShellObject, public IZSiteServiceHolder {
protected:
    OrderGridBalloonTest()
    {
        site.Init(host.Unknown());
        Open(grid);
        OMOrderStatus& a = Limit(L"o1");
        Send({&a});
        host.ClearCalls();
    }
    ~OrderGridBalloonTest() override { grid.DestroyWindow(); }
    DornSiteService* GetSiteService() const override { return const_cast<DornSiteService*>(&site); }
    std::string Popups() const
    {
        std::ostringstream text;
        for (const auto& call : host.CallsTo("Balloon.Popup"))
            text << call << ";";
        return text.str();
    }

    vexa::host::TestHost host;
    DornSiteService site;
    ZOrderGrid grid{&actions, &hub, false, this};
};

TEST_F(OrderGridBalloonTest, ARightClickOrSpaceShowsTheOrdersBalloonAndAVisibleOneIsHidden)
{
    ClickAt(CellPoint(grid, 1, ZOrderGrid::eQuantityColumn));
    platform::input::Click(CellPoint(grid, 1, ZOrderGrid::ePriceColumn), platform::input::Button::Right);
    platform::PumpMessages();
    EXPECT_NE(Popups().find("o1"), std::string::npos) << Popups();
    host.ClearCalls();
    ::SetFocus(grid.GetGridWindow());
    Press(VK_SPACE);
    EXPECT_EQ(host.CallsTo("Balloon.Popup").size(), 1u);
    // While the balloon shows, Space hides it and does nothing more.
    host.SetReply("Balloon.get_Visible", vexa::host::HostReply::Answer(true));
    host.ClearCalls();
    Press(VK_SPACE);
    EXPECT_TRUE(host.CallsTo("Balloon.Popup").empty());
    EXPECT_EQ(host.CallsTo("Balloon.Hide").size(), 1u);
}

}  // namespace
}  // namespace vexa::test
