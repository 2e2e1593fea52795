// End to end through the real router and the test host: a quantity typed on the main ladder, an order
// placed by an arrow key (one order for a held key), and the order tip on a hover over its cell.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/clock.h"
#include "platform/window/compositor.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "tests/shell/ShellFixtures.h"

namespace shelltest {
namespace {

using vexa::host::HostValue;

std::vector<COLORREF> CellPixels(ZGrid& ladder, EColumnType type, int row)
{
    RECT cell{};
    ladder.GetCellScreenRect(cell, ladder.GetColumnIndex(type), row);
    std::vector<COLORREF> pixels;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
            pixels.push_back(platform::DesktopPixel(x, y));
    return pixels;
}

TEST_F(ShellTest, ATypedQuantityAnArrowOrderAndItsTipOnHover)
{
    platform::ScopedManualClock clock;
    ASSERT_TRUE(Open());
    DeliverMarket();
    ZGrid& main = shell->GetMainGrid();
    ASSERT_EQ(main.GetModeId(), 0);
    // ALT and the arrow of the buy column: a limit at the own side of the book, the best bid.
    const bool buyLeft = main.IsBuyColumnFirst();
    const int arrow = buyLeft ? VK_LEFT : VK_RIGHT;
    const double bid = market.BestBid();
    const int row = main.GetRows().FindRowByPrice(bid);
    ASSERT_GE(row, 0);
    const std::vector<COLORREF> empty = CellPixels(main, eBuy, row);
    ::SetFocus(main.GetFlexWindow());
    Pump();

    platform::input::KeyPress('3');
    Pump();
    EXPECT_EQ(shell->GetQuantity(), 3);

    host.ClearCalls();
    platform::input::KeyDown(VK_MENU);
    platform::input::KeyDown(arrow, 2);  // held: two auto-repeats
    platform::input::KeyUp(arrow);
    platform::input::KeyUp(VK_MENU);
    Pump();
    const auto placed = host.CallsTo("PlaceOrder");
    ASSERT_EQ(placed.size(), 1u);
    const std::vector<HostValue>& a = placed[0].arguments;
    EXPECT_EQ(a[0], HostValue(OM_ORDER_TYPE_LIMIT));
    EXPECT_EQ(a[1], HostValue(OM_ORDER_SIDE_BUY));
    EXPECT_EQ(a[7], HostValue(bid));
    EXPECT_EQ(a[9], HostValue(3));
    EXPECT_NE(CellPixels(main, eBuy, row), empty) << "the working order shows in its cell";

    // Released, the arrow places the next order.
    platform::input::KeyDown(VK_MENU);
    platform::input::KeyPress(arrow);
    platform::input::KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(host.CallsTo("PlaceOrder").size(), 2u);

    // Two orders now share the cell; one more at another price gets the tip of its own on hover.
    const double lower = bid - 2 * market.TickSize();
    ZOrderRequest request;
    request.price = lower;
    request.quantity = 3;
    ASSERT_TRUE(router.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, request, 0, 0));
    Pump();
    RECT icon{};
    main.GetCellIconScreenRect(icon, main.GetColumnIndex(eBuy), main.GetRows().FindRowByPrice(lower));
    platform::input::MoveTo((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    Pump();
    EXPECT_TRUE(host.CallsTo("Balloon.Popup").empty());
    platform::AdvanceAndPump(1000);
    const auto tips = host.CallsTo("Balloon.Popup");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].arguments[2], HostValue(L"{00000000-0000-0000-0000-000000000003}"));
}

}  // namespace
}  // namespace shelltest
