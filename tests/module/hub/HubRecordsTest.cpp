/*
 * Checks what the hub's plain records calculate and what they contain when new. Small depth
 * snapshots are built row by row, then asked for their best prices and for a centre price, with
 * and without both market sides. Order keys are read from a status directly and through the record
 * that points to it. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <deque>

#include "module/hub/AccountPositionDetails.h"
#include "module/hub/ZDOMDataEx.h"
#include "module/hub/ZMarketRecords.h"
#include "module/hub/ZOrderRequest.h"
#include "module/hub/ZOrderStatus.h"

namespace {

// A snapshot built from (price, bid, ask) rows; a row without sizes is a recent-trade mark.
class Depth {
public:
    // The snapshot stores a pointer into store_, so it may be used only while this builder lives.
    // Repeating a price replaces the snapshot's entry for it.
    Depth& Level(double price, std::int32_t bid, std::int32_t ask)
    {
        ZDOMLevel& level = store_.emplace_back();
        level.price = price;
        level.bidQuantity = bid;
        level.askQuantity = ask;
        snapshot.levels[price] = {&level, 0.0};
        return *this;
    }
    Depth& Mark(double price, double weight)
    {
        // A null level with a weight is how a recent trade appears without a quote, so readers of
        // the snapshot must test the pointer before using the sizes.
        snapshot.levels[price] = {nullptr, weight};
        return *this;
    }

    ZDOMDataEx snapshot;

private:
    // A deque keeps earlier elements in place as rows are added, which the pointers in the
    // snapshot rely on.
    std::deque<ZDOMLevel> store_;
};

TEST(ZDOMDataEx, BestPricesSkipEmptySidesAndTradeMarks)
{
    Depth d;
    // The highest price with a bid is 99.5 and the lowest with an ask is 100.5. The marks at 100.0
    // and 98.0 have no level and must be passed over.
    d.Level(99.0, 5, 0).Level(99.5, 3, 0).Mark(100.0, 0.5).Level(100.5, 0, 4).Level(101.0, 0, 6).Mark(98.0, 1.0);
    EXPECT_EQ(d.snapshot.GetBestBid(), 99.5);
    EXPECT_EQ(d.snapshot.GetBestAsk(), 100.5);

    Depth marksOnly;
    // The row at 101.0 does have a level, but both sizes are zero, so it counts for neither side.
    marksOnly.Mark(100.0, 1.0).Level(101.0, 0, 0);
    EXPECT_EQ(marksOnly.snapshot.GetBestBid(), OM_NO_PRICE);
    EXPECT_EQ(marksOnly.snapshot.GetBestAsk(), OM_NO_PRICE);
}

TEST(ZDOMDataEx, CenterPriceRoundsTheMidUpToATickButKeepsOneOnATick)
{
    struct Case {
        double bid, ask, tick, expected;
    } cases[] = {
        {1.1, 1.3, 0.1, 1.2},     // the mid lies on a tick: it stays there, though
        {16.1, 16.3, 0.1, 16.2},  // mid / tick comes out a little above the whole number
        {0.2, 0.4, 0.1, 0.3},          {100.1, 100.3, 0.1, 100.2},
        {1.01, 1.03, 0.01, 1.02},      {4325.25, 4325.75, 0.25, 4325.5},
        {100.0, 100.25, 0.25, 100.25},  // between ticks: up
        {100.1, 100.2, 0.1, 100.2},    {3.0 / 32 + 100, 5.0 / 32 + 100, 1.0 / 32, 4.0 / 32 + 100},
        {-1.3, -1.1, 0.1, -1.2},
    };
    // For 100.0 and 100.25 with tick 0.25 the mid is 100.125, or 400.5 ticks, which rounds up to
    // 401 and gives 100.25. For 1.1 and 1.3 the mid is 12 ticks of 0.1 and must not become 13
    // through a floating-point remainder.
    for (const auto& c : cases) {
        Depth d;
        d.Level(c.bid, 1, 0).Level(c.ask, 0, 1);
        EXPECT_NEAR(d.snapshot.GetCenterPrice(c.tick), c.expected, 1e-9) << c.bid << " " << c.ask << " " << c.tick;
    }
}

TEST(ZDOMDataEx, CenterPriceWithoutBothSidesOrWithoutATick)
{
    Depth both;
    both.Level(99.0, 1, 0).Level(101.0, 0, 1);
    both.snapshot.lastTradePrice = 95.0;
    EXPECT_EQ(both.snapshot.GetCenterPrice(OM_NO_PRICE), 95.0);
    // A tick that differs from OM_NO_PRICE by a tiny amount still counts as absent, so the
    // comparison needs a tolerance.
    EXPECT_EQ(both.snapshot.GetCenterPrice(OM_NO_PRICE + 1e-8), 95.0);
    EXPECT_EQ(both.snapshot.GetCenterPrice(0.0), 95.0);  // no tick to round to
    EXPECT_EQ(both.snapshot.GetCenterPrice(-0.5), 95.0);

    Depth bidOnly;
    bidOnly.Level(99.0, 1, 0).Mark(105.0, 1.0);
    // With one side only, its best price is returned; the mark at 105.0 does not stand in for the
    // missing ask.
    EXPECT_EQ(bidOnly.snapshot.GetCenterPrice(0.5), 99.0);
    Depth askOnly;
    askOnly.Level(101.0, 0, 1);
    EXPECT_EQ(askOnly.snapshot.GetCenterPrice(0.5), 101.0);
    Depth none;
    none.Mark(100.0, 1.0);
    none.snapshot.lastTradePrice = 97.5;
    EXPECT_EQ(none.snapshot.GetCenterPrice(0.5), 97.5);
}

TEST(OrderGuidKey, IsThePlaceOrdersGuidInLowerCase)
{
    OMOrderStatus status;
    EXPECT_EQ(OrderGuidKey(status), L"");
    status.PlaceOrder = new OMPlaceLimitOrder();
    status.PlaceOrder->UEGUID = L"{AB12-Cd34}";
    EXPECT_EQ(OrderGuidKey(status), L"{ab12-cd34}");
    ZOrderStatus record;
    EXPECT_EQ(OrderGuidKey(record), L"");
    // The record only points to the status, which lives on the stack here and must outlive the
    // record's use.
    record.status = &status;
    EXPECT_EQ(OrderGuidKey(record), L"{ab12-cd34}");
}

TEST(HubRecords, NewRecordsHoldTheirDocumentedValues)
{
    const ZSymbolInfo symbol;
    EXPECT_EQ(symbol.contractType, 6);
    EXPECT_TRUE(symbol.Symbol.empty());
    EXPECT_EQ(symbol.TickSize, OM_NO_PRICE);

    const ZDOMLevel level;
    EXPECT_TRUE(level.lastTradeHere);
    // An unset quantity has its own marker, which keeps it apart from a size of zero.
    EXPECT_EQ(level.bidQuantity, Z_NO_QUANTITY);

    const AccountPositionDetails position;
    EXPECT_EQ(position.state, 0);
    EXPECT_EQ(position.averagePrice, OM_NO_PRICE);
    EXPECT_FALSE(position.isOption || position.isCombinedPosition || position.manualFillsInvolved ||
                 position.lineManualFills);
    EXPECT_TRUE(position.oteCalculatedAsRequested);

    const ZOrderRequest request;
    EXPECT_EQ(request.price, OM_NO_PRICE);
    EXPECT_EQ(request.duration.Duration, OM_DURATION_DAY);
    EXPECT_EQ(request.duration.GTD.GetStatus(), COleDateTime::invalid);
    EXPECT_FALSE(request.exec.Any());
}

}  // namespace
