// The shell's order road over the real ladders, router, hub and test host: clicks, drags and keys
// injected into the main ladder, requests read where the host receives them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/clock.h"
#include "platform/window/input.h"
#include "tests/shell/ShellFixtures.h"

namespace shelltest {
namespace {

using vexa::host::HostCall;
namespace input = platform::input;

class OrderRoadTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Open());
        DeliverMarket();
        host.ClearCalls();
        log.clear();
    }

    ZGrid& Main() { return shell->GetMainGrid(); }
    int Column(EColumnType type) { return Main().GetColumnIndex(type); }
    POINT CellCentre(EColumnType type, int row)
    {
        RECT cell{};
        Main().GetCellScreenRect(cell, Column(type), row);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    int RowOf(double price)
    {
        for (int row = 0; row < Main().GetRowCount(); ++row)
            if (std::fabs(Main().GetRowPrice(row) - price) < 1e-9)
                return row;
        return -1;
    }
    // A single click, never the second of a double click.
    void ClickCell(EColumnType type, int row, input::Button button = input::Button::Left)
    {
        clock.Advance(GetDoubleClickTime() + 1);
        input::MoveTo(CellCentre(type, row));
        Pump();
        input::Click(CellCentre(type, row), button);
        Pump();
    }
    std::vector<HostCall> Calls(const std::string& method) { return host.CallsTo(method); }
    std::vector<std::wstring> LogLines() { return logger->lines; }

    platform::ScopedManualClock clock;
};

TEST_F(OrderRoadTest, AClickPlacesAnOrderADragMovesItAndARightClickCancelsIt)
{
    const int below = RowOf(market.BestBid()) + 2;
    const double price = Main().GetRowPrice(below);
    ClickCell(eBuy, below);

    std::vector<HostCall> placed = Calls("PlaceOrder");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].arguments[0].Integer(), OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(placed[0].arguments[1].Integer(), OM_ORDER_SIDE_BUY);
    EXPECT_DOUBLE_EQ(placed[0].arguments[7].Real(), price);
    EXPECT_EQ(placed[0].arguments[9].Integer(), shell->GetQuantity());
    EXPECT_EQ(placed[0].arguments[10].Text(), L"_27_1");
    ASSERT_EQ(market.WorkingOrders().size(), 1u);
    const std::wstring guid = market.WorkingOrders().front().guid;

    // Without fast clicks a press on the order's cell picks it up; dragged two rows further down it is
    // modified once to that row's price.
    shell->SetFastClickMode(0);
    const double target = Main().GetRowPrice(below + 2);
    clock.Advance(GetDoubleClickTime() + 1);
    input::MoveTo(CellCentre(eBuy, below));
    Pump();
    input::ButtonDown();
    Pump();
    input::MoveTo(CellCentre(eBuy, below + 1));
    Pump();
    input::MoveTo(CellCentre(eBuy, below + 2));
    Pump();
    input::ButtonUp();
    Pump();
    std::vector<HostCall> modified = Calls("ModifyOrder");
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0].arguments[0].Text(), guid);
    EXPECT_DOUBLE_EQ(modified[0].arguments[1].Real(), target);
    EXPECT_NE(Main().GetModeId(), 5);

    // A right click on the order's cell cancels it.
    ClickCell(eBuy, below + 2, input::Button::Right);
    std::vector<HostCall> cancelled = Calls("CancelOrder");
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].arguments[0].Text(), guid);
    EXPECT_EQ(Calls("PlaceOrder").size(), 1u);
    const std::vector<std::wstring> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(L"being canceled by right click"), std::wstring::npos) << lines.back();
}

}  // namespace
}  // namespace shelltest
