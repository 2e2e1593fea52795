// The ladder's window timers on the manual clock: the best-price blink, the return of transient order
// icons, the fading of ended orders' cells, and the drag auto-scroll without a drag.
#include <gtest/gtest.h>

#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "platform/window/message_queue.h"
#include "tests/grid/ZGridFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

class ZGridTimersTest : public ZGridTest {
protected:
    // 11 rows from 101.25 down to 98.75.
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(11));
        SendSymbol();
    }
    bool Blinking(double price) { return CellAt<CPriceCell>(RowOf(price), ePrice).IsBlinking(); }
    COrderCell& Cell(double price, EColumnType type) { return CellAt<COrderCell>(RowOf(price), type); }
    // The blink states of the price cell at each of the next ticks of 500 ms.
    std::vector<bool> BlinkStates(double price, int ticks)
    {
        std::vector<bool> states;
        for (int i = 0; i < ticks; ++i) {
            platform::AdvanceAndPump(500);
            states.push_back(Blinking(price));
        }
        return states;
    }
};

}  // namespace

TEST_F(ZGridTimersTest, ABestPriceBlinkTogglesEightTimesOverFourSecondsAndEndsSet)
{
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    SendDepth({{100.5, 0, 7}, {99.75, 5, 0}});  // the ask up and the bid down: both blink
    EXPECT_TRUE(Blinking(100.5));
    EXPECT_TRUE(Blinking(99.75));
    EXPECT_EQ(BlinkStates(100.5, 8), (std::vector<bool>{false, true, false, true, false, true, false, true}));
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    EXPECT_EQ(BlinkStates(100.5, 2), (std::vector<bool>{true, true}));
    // A refill after the blink shows the moved price as the blink left it.
    grid->RecenterOnMarket(false);
    EXPECT_TRUE(Blinking(100.5));
}

TEST_F(ZGridTimersTest, ANewQuoteStopsOneSidesBlinkAndARisingAskRestartsTheCount)
{
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    SendDepth({{100.5, 0, 7}, {99.75, 5, 0}});
    platform::AdvanceAndPump(500);
    // The bid comes back up: its old row stops at once, the new bid row does not blink, the ask goes on.
    SendDepth({{100.5, 0, 7}, {100.0, 5, 0}});
    EXPECT_FALSE(Blinking(99.75));
    const bool ask = Blinking(100.5);
    platform::AdvanceAndPump(500);
    EXPECT_FALSE(Blinking(100.0));
    EXPECT_NE(Blinking(100.5), ask);

    // Another rise re-arms the blink from its first tick: it runs four more seconds.
    SendDepth({{100.75, 0, 7}, {100.0, 5, 0}});
    platform::AdvanceAndPump(3500);
    EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    platform::AdvanceAndPump(500);
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    EXPECT_TRUE(Blinking(100.75));
}

TEST_F(ZGridTimersTest, TransientIconsReturnAfterThreeSecondsForBothSidesOfAPrice)
{
    OMOrderStatus& buy = orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 1, OM_O_STAT_IN_TRANSIT);
    OMOrderStatus& sell = orders.Make(L"s", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 99.5, 1, OM_O_STAT_IN_TRANSIT);
    SendOrders({&buy, &sell});
    EXPECT_EQ(grid->GetOrderIconExpiries().size(), 2u);
    // The hub's orders are now in cancel: their icons come back greyed.
    hub.FindOrder(L"b")->status->OStat = OM_O_STAT_IN_CANCEL;
    platform::AdvanceAndPump(2000);
    EXPECT_FALSE(Cell(99.5, eBuy).GetPrimaryIcon().disabled);
    platform::AdvanceAndPump(1000);
    EXPECT_TRUE(Cell(99.5, eBuy).GetPrimaryIcon().disabled);
    EXPECT_EQ(Cell(99.5, eSell).GetPrimaryIcon(), OrderIcon(3, false, false));
    EXPECT_TRUE(grid->GetOrderIconExpiries().empty());
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kIconExpiryTimer));

    // An entry whose price is off the ladder waits, and the timer with it, until the price shows again.
    OMOrderStatus& later = orders.Make(L"l", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.0, 1, OM_O_STAT_IN_TRANSIT);
    SendOrders({&later});
    grid->FillRowsFromPrice(0, 10, 110.0);
    platform::AdvanceAndPump(4000);
    EXPECT_EQ(grid->GetOrderIconExpiries().size(), 1u);
    EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kIconExpiryTimer));
    grid->RecenterOnMarket(true);  // shown again, and in its cell afresh
    platform::AdvanceAndPump(3000);
    EXPECT_TRUE(grid->GetOrderIconExpiries().empty());
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kIconExpiryTimer));
}

TEST_F(ZGridTimersTest, AnEndedOrdersCellFadesOutAndARejectedOneBlinksItsTexts)
{
    OMOrderStatus& rejected = orders.Make(L"r", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 3, OM_O_STAT_REJECT_FCM);
    OMOrderStatus& filled = orders.Make(L"f", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.5, 2, OM_O_STAT_FILLED);
    filled.FillSize = 2;
    SendOrders({&rejected, &filled});
    std::vector<std::wstring> rejectedTexts, filledTexts;
    for (int tick = 0; tick < 5; ++tick) {
        platform::AdvanceAndPump(500);
        rejectedTexts.push_back(Cell(99.5, eBuy).GetQuantityText());
        filledTexts.push_back(Cell(100.5, eSell).GetQuantityText());
    }
    EXPECT_EQ(rejectedTexts, (std::vector<std::wstring>{L"", L"3", L"", L"3", L""}));
    EXPECT_EQ(filledTexts, (std::vector<std::wstring>{L"2", L"2", L"", L"", L""}));
    EXPECT_EQ(Cell(99.5, eBuy).GetOrderState(), COrderCell::kInTransit);  // reset
    EXPECT_FALSE(Cell(99.5, eBuy).IsStrikeOut());
    EXPECT_TRUE(grid->GetOrderCellBlinks().empty());
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kOrderBlinkTimer));

    // An entry whose price leaves the ladder is dropped at the next tick.
    OMOrderStatus& cancelled = orders.Make(L"c", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.0, 1, OM_O_STAT_CANCELLED);
    SendOrders({&cancelled});
    EXPECT_TRUE(grid->GetOrderCellBlinks().contains(99.0));
    grid->FillRowsFromPrice(0, 10, 110.0);
    platform::AdvanceAndPump(500);
    EXPECT_TRUE(grid->GetOrderCellBlinks().empty());
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kOrderBlinkTimer));
}

TEST_F(ZGridTimersTest, TheDragScrollTimerEndsWithoutADragAndAMessageForNoRunningTimerDoesNothing)
{
    grid->SetTimerDragScroll();
    EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kDragScrollTimer));
    platform::AdvanceAndPump(250);
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kDragScrollTimer));

    // A blink that has ended with the flag set.
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    SendDepth({{100.5, 0, 7}, {100.0, 5, 0}});
    platform::AdvanceAndPump(4000);
    ASSERT_FALSE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    ASSERT_TRUE(Blinking(100.5));

    // Late or foreign messages: none of them runs a timer's work.
    for (const UINT_PTR id : {UINT_PTR{77}, ZGrid::kStudyMarkTimer, ZGrid::kBestPriceBlinkTimer,
                              ZGrid::kOrderBlinkTimer, ZGrid::kDragScrollTimer, ZGrid::kIconExpiryTimer})
        SendMessageW(grid->m_hWnd, WM_TIMER, id, 0);
    EXPECT_TRUE(Blinking(100.5));
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kStudyMarkTimer));
}
