// Host events merged into the hub's state and broadcast.
#include <gtest/gtest.h>

#include "ordermodel/OrderOptionsEnablements.h"
#include "tests/module/hub/HubFixtures.h"

using namespace hubtest;

namespace {

// Feeds host events straight into a hub and checks each from two sides: what a subscribed
// recording listener was shown, and what the hub answers afterwards through its getters. The
// fixture subscribes the listener before a test body runs, so the first event is already recorded.
// Send packs its statuses into one list and so raises one order event, while Symbol announces an
// instrument with a tick of 0.25. Where a test sends several events, their order matters, because
// a later one is judged against the orders, depth, trades or mode the earlier ones left behind.
class HubEvents : public ::testing::Test {
protected:
    HubEvents()
    {
        // The pointer is set before subscribing, so it is in place for whatever callback comes
        // first.
        listener.hub = &hub;
        hub.Subscribe(&listener);
    }

    // One call is one event, however many statuses it holds, and tests that count broadcasts rely
    // on that. A null entry may be passed; the hub is expected to skip it.
    void Send(std::initializer_list<OMOrderStatus*> statuses) { hub.OnOrderEvent(*Orders::List(statuses)); }
    void Symbol(const std::wstring& symbol)
    {
        ZSymbolInfo info;
        info.Symbol = symbol;
        info.TickSize = 0.25;
        hub.OnSymbolInfo(info);
    }

    ZShellMgr hub;
    RecordingListener listener;
    Orders orders;
};

TEST_F(HubEvents, NewOrderIsFiledAtItsPrimaryPriceAndBroadcastOnce)
{
    // The GUID goes in as AB-1 and comes out as ab-1: the hub files an order under the lower-case
    // form of its GUID, so look-ups have to use that form.
    Send({&orders.Make(L"AB-1", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0)});
    ASSERT_EQ(listener.orderLists.size(), 1u);
    const auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].key, L"ab-1");
    EXPECT_EQ(seen[0].price, 100.0);
    // A first sighting has no earlier price, so previousPrice equals price and the views see no
    // move.
    EXPECT_EQ(seen[0].previousPrice, 100.0);
    EXPECT_EQ(seen[0].state, 0);
    const auto found = hub.FindOrder(L"ab-1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->price, 100.0);
    EXPECT_TRUE(hub.HasOrders());
}

TEST_F(HubEvents, KnownOrderMovesOnlyByAtLeastTheTolerance)
{
    struct Case {
        double newPrice;
        double broadcastPrice;
        double filedPrice;
    };
    // A step of 0.25 is broadcast and filed as a move to 100.25. A step of 1.0e-7 counts as noise:
    // the order stays at exactly 100.0, both in the broadcast and in the price index.
    const Case cases[] = {{100.25, 100.25, 100.25}, {100.0 + 1.0e-7, 100.0, 100.0}};
    for (const Case& c : cases) {
        // Each case gets its own hub, so the first event is a new order and the second one is
        // measured against 100.0 and not against the previous case.
        ZShellMgr fresh;
        RecordingListener seen;
        fresh.Subscribe(&seen);
        fresh.OnOrderEvent(*Orders::List({&orders.Make(L"m", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.0)}));
        fresh.OnOrderEvent(*Orders::List({&orders.Make(L"m", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, c.newPrice)}));
        const auto last = seen.LastOrders();
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0].price, c.broadcastPrice);
        EXPECT_EQ(last[0].previousPrice, 100.0);
        // Both ends of the range are inclusive, so asking from a price to the same price finds the
        // orders filed exactly there.
        EXPECT_EQ(fresh.GetOrdersInPriceRange(c.filedPrice, c.filedPrice).size(), 1u);
        EXPECT_EQ(fresh.FindOrder(L"m")->price, c.filedPrice);
        // seen is destroyed before fresh, being declared after it, so it is taken off the hub
        // while both still exist.
        fresh.Unsubscribe(&seen);
    }
}

TEST_F(HubEvents, MovedOrderIsFoundAtTheNewPriceOnly)
{
    Send({&orders.Make(L"x", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.0)});
    Send({&orders.Make(L"x", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.25)});
    EXPECT_EQ(hub.GetOrdersInPriceRange(99.25, 99.25).size(), 1u);
    // The old price must give the order up. Otherwise a range query over both prices would meet
    // the same order twice.
    EXPECT_TRUE(hub.GetOrdersInPriceRange(99.0, 99.0).empty());
}

TEST_F(HubEvents, PendingCancelOnlyAddsItsTransactions)
{
    OMOrderStatus& a = orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 10.0);
    OMOrderStatus& b = orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 11.0);
    OMOrderStatus& c = orders.Make(L"c", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12.0);
    Orders::AddTransaction(b, L"1");
    Send({&a, &b, &c});

    // Same key as the stored b, but in the state of a cancel under way. Such an event must not
    // replace the stored status; only its transaction 2 is taken over.
    OMOrderStatus& bCancelling = orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 11.0, 1,
                                             OM_O_STAT_IN_CANCEL);
    Orders::AddTransaction(bCancelling, L"2");
    Send({&orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 10.0), &bCancelling, nullptr,
          &orders.Make(L"c", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 12.0)});
    // Four entries went in and two come out: the null is skipped and the pending cancel of b is
    // merged silently, while a and c are broadcast in the order they were sent.
    const auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].key, L"a");
    EXPECT_EQ(seen[1].key, L"c");
    const auto stored = hub.FindOrder(L"b");
    ASSERT_TRUE(stored);
    // The stored order still counts as being in the book, and it now has two transactions, its own
    // 1 and the 2 that came with the pending cancel.
    EXPECT_EQ(stored->status->OStat, OM_O_STAT_IN_ORDER_BOOK);
    EXPECT_EQ(stored->status->Transactions.GetCount(), 2);
}

TEST_F(HubEvents, OrderThatEndsIsBroadcastOnceWithItsTransactionsAndDropped)
{
    OMOrderStatus& working = orders.Make(L"f", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 50.0);
    Orders::AddTransaction(working, L"1");
    Send({&working});
    // The final event names 51.0 while the order was filed at 50.0, so the test can tell which of
    // the two prices the broadcast uses.
    OMOrderStatus& filled = orders.Make(L"f", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 51.0, 1, OM_O_STAT_FILLED);
    Orders::AddTransaction(filled, L"2");
    Send({&filled});
    const auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].stat, OM_O_STAT_FILLED);
    // The event itself carried only transaction 2. The stored 1 is merged in before the broadcast,
    // since the order is dropped afterwards and this is the last time the views receive it.
    EXPECT_EQ(seen[0].transactions, 2);
    // An ended order stays where the views last showed it.
    EXPECT_EQ(seen[0].price, 50.0);
    EXPECT_FALSE(hub.FindOrder(L"f"));
    EXPECT_FALSE(hub.HasOrders());

    // Also an order the hub never saw reaches the views once.
    Send({&orders.Make(L"g", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 52.0, 1, OM_O_STAT_CANCELLED)});
    EXPECT_EQ(listener.LastOrders().size(), 1u);
    EXPECT_FALSE(hub.HasOrders());
}

TEST_F(HubEvents, EveryOrderEventBroadcastsOneListAlsoWhenEmpty)
{
    // Nothing in this event can be used, yet listeners are still called, with an empty list. A
    // listener must therefore cope with a list without orders.
    Send({nullptr});
    ASSERT_EQ(listener.orderLists.size(), 1u);
    EXPECT_TRUE(listener.orderLists[0].empty());
}

TEST_F(HubEvents, MarketOrderIsFiledAtTheMarketWhenFirstSeenAndNeverMoves)
{
    DepthUpdate depth;
    // Bid 99 and ask 101. A market order has no price of its own, so it is filed where it would
    // trade: the buy at the best ask, 101, and the sell at the best bid, 99.
    depth.Level(99.0, 5, 0).Level(101.0, 0, 7);
    hub.OnDomData(depth.update);
    Send({&orders.Make(L"buy", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE),
          &orders.Make(L"sell", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_SELL, OM_NO_PRICE)});
    EXPECT_EQ(hub.FindOrder(L"buy")->price, 101.0);
    EXPECT_EQ(hub.FindOrder(L"sell")->price, 99.0);
    // The order is known by now, so a repeated event without a price leaves it at 101 and does not
    // put OM_NO_PRICE in its place.
    Send({&orders.Make(L"buy", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE)});
    EXPECT_EQ(hub.FindOrder(L"buy")->price, 101.0);

    // With one side only that side decides; without depth the last price does.
    DepthUpdate bidsOnly;
    bidsOnly.Level(98.0, 1, 0);
    // This update replaces the whole depth, so the ask at 101 is gone and the buy has to fall back
    // to the bid at 98.
    hub.OnDomData(bidsOnly.update);
    Send({&orders.Make(L"b2", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE)});
    EXPECT_EQ(hub.FindOrder(L"b2")->price, 98.0);
    // The temporary DepthUpdate lives until the end of the full statement, so the update inside it
    // is still there while the hub handles the event. With no bid or ask left, the trade at 97.5
    // sets the price of the next market order.
    hub.OnDomData(DepthUpdate().LastTrade(97.5).update);
    Send({&orders.Make(L"b3", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE)});
    EXPECT_EQ(hub.FindOrder(L"b3")->price, 97.5);
}

TEST_F(HubEvents, SecondLevelOfOnePriceFillsTheSidesTheFirstLacks)
{
    DepthUpdate depth;
    // The first level at 100 has bid 4 and no ask, the second has bid 9 and ask 6. The first one
    // wins where it has a quantity, so bid 4 stays and 9 is discarded; its ask is zero, so 6 is
    // taken from the second. Two price levels remain, 100 and 100.5.
    depth.Level(100.0, 4, 0, true).Level(100.0, 9, 6, false).Level(100.5, 0, 3);
    hub.OnDomData(depth.update);
    ASSERT_EQ(listener.depths.size(), 1u);
    const auto& seen = listener.depths[0];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].price, 100.0);
    EXPECT_EQ(seen[0].bid, 4);
    EXPECT_EQ(seen[0].ask, 6);
    // The merged level is written into the second level of the update, which the snapshot points to.
    EXPECT_EQ(depth.update.levels[1]->bidQuantity, 4);
    // Only quantities are carried over into the second level. The last-trade mark of the first is
    // not, although the hub has used it for the last price.
    EXPECT_FALSE(depth.update.levels[1]->lastTradeHere);
    const auto stored = hub.GetDomData();
    EXPECT_EQ(stored->levels.at(100.0).level->askQuantity, 6);
    EXPECT_EQ(stored->GetBestBid(), 100.0);
    // After the merge the level at 100 has both a bid and an ask, so it is the best of both sides,
    // ahead of the ask at 100.5.
    EXPECT_EQ(stored->GetBestAsk(), 100.0);
    // The first level marked the last trade.
    EXPECT_EQ(hub.GetSymbolInfo().LastPrice, 100.0);
}

TEST_F(HubEvents, RecentTradesWeighTheSnapshot)
{
    // With a count of N the newest trade weighs (N + 1) / N and the one before it N / N. Here N is
    // 7 and the trades, newest first, are 10, 11 and 10, which gives 8/7 for price 10 and 7/7 for
    // price 11. The oldest trade at 10 adds nothing to the weight the newest one already gave that
    // price.
    hub.SetRecentTradesCount(7);
    for (double price : {10.0, 11.0, 10.0}) {
        DepthUpdate depth;
        depth.Level(price, 0, 0, true).Level(12.0, 0, 5);
        hub.OnDomData(depth.update);
    }
    const auto& seen = listener.depths.back();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].price, 10.0);
    EXPECT_DOUBLE_EQ(seen[0].weight, 8.0 / 7.0);
    // 11 has no level in this update: a mark that carries only its weight.
    EXPECT_EQ(seen[1].price, 11.0);
    EXPECT_FALSE(seen[1].hasLevel);
    EXPECT_DOUBLE_EQ(seen[1].weight, 1.0);
    // Price 12 has a level but no trade, so it is listed with weight zero.
    EXPECT_EQ(seen[2].weight, 0.0);
    const auto snapshot = hub.GetDomData();
    EXPECT_DOUBLE_EQ(snapshot->levels.at(11.0).weight, 1.0);
    // Code that walks the snapshot has to test the level pointer first: for a price kept only
    // because of its trades it is null.
    EXPECT_EQ(snapshot->levels.at(11.0).level, nullptr);
    // No level in the update has a bid quantity, and the answer for that is OM_NO_PRICE, not zero.
    EXPECT_EQ(snapshot->GetBestBid(), OM_NO_PRICE);

    // Switched off, the snapshots carry no weights.
    hub.SetRecentTradesCount(0);
    // Zero switches the weights off, yet the getter then answers 1. The getter alone therefore
    // does not show whether weighting is on.
    EXPECT_EQ(hub.GetRecentTradesCount(), 1u);
    DepthUpdate more;
    // This level even marks a last trade, and its weight must still be zero while weighting is
    // off.
    more.Level(12.0, 0, 5, true);
    hub.OnDomData(more.update);
    for (const SeenLevel& level : listener.depths.back())
        EXPECT_EQ(level.weight, 0.0);
}

// Keeps the order in which the listener was shown the levels, so a comparison with the result
// checks the sorting as well as the prices.
std::vector<double> PricesOf(const std::vector<SeenLevel>& levels)
{
    std::vector<double> prices;
    for (const SeenLevel& level : levels)
        prices.push_back(level.price);
    return prices;
}

TEST_F(HubEvents, EachDepthEventReplacesThePreviousLevels)
{
    DepthUpdate first;
    first.Level(1.0, 1, 0).Level(2.0, 2, 0).Level(3.0, 0, 3);
    hub.OnDomData(first.update);
    DepthUpdate second;
    // Sent as 4 then 2 and expected as 2 then 4, so the snapshot is sorted by price. The bid at 2
    // goes from 2 to 5 because the level is replaced; nothing is added up across events.
    second.Level(4.0, 0, 4).Level(2.0, 5, 0);
    hub.OnDomData(second.update);
    EXPECT_EQ(PricesOf(listener.depths.back()), (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(listener.depths.back()[0].bid, 5);
    const auto stored = hub.GetDomData();
    ASSERT_EQ(stored->levels.size(), 2u);
    EXPECT_EQ(stored->levels.at(2.0).level->bidQuantity, 5);
    // An update without levels means an empty book, not that nothing has changed.
    hub.OnDomData(ZDOMUpdate());
    EXPECT_TRUE(listener.depths.back().empty());
    EXPECT_TRUE(hub.GetDomData()->levels.empty());
}

TEST_F(HubEvents, RecentTradeMarksComeAndGoWithTheTrades)
{
    hub.SetRecentTradesCount(3);
    DepthUpdate a;
    a.Level(10.0, 1, 0, true).Level(11.0, 0, 1);
    hub.OnDomData(a.update);
    DepthUpdate b;
    b.Level(11.0, 0, 2, true);
    hub.OnDomData(b.update);
    // The second update has no level at 10, but the trade there is still among the last three. The
    // price stays as a mark with weight 3/3, while 11, the newest trade, has its level and weighs
    // 4/3.
    auto seen = listener.depths.back();
    ASSERT_EQ(PricesOf(seen), (std::vector<double>{10.0, 11.0}));
    EXPECT_FALSE(seen[0].hasLevel);
    EXPECT_DOUBLE_EQ(seen[0].weight, 3.0 / 3.0);
    EXPECT_TRUE(seen[1].hasLevel);
    EXPECT_DOUBLE_EQ(seen[1].weight, 4.0 / 3.0);

    DepthUpdate c;
    c.Level(12.0, 3, 0);
    hub.OnDomData(c.update);
    seen = listener.depths.back();
    ASSERT_EQ(PricesOf(seen), (std::vector<double>{10.0, 11.0, 12.0}));
    // The third update brings only a level at 12. Price 11 loses its level and turns into a mark
    // as 10 did before.
    EXPECT_FALSE(seen[1].hasLevel);

    hub.SetRecentTradesCount(0);
    // The same update once more, now with weighting off: the marks at 10 and 11 disappear and only
    // the real level is left.
    hub.OnDomData(c.update);
    EXPECT_EQ(PricesOf(listener.depths.back()), (std::vector<double>{12.0}));
}

TEST_F(HubEvents, DepthEventDuringADepthBroadcastLeavesThatBroadcastAlone)
{
    RecordingListener later;
    hub.Subscribe(&later);
    DepthUpdate outer;
    outer.Level(1.0, 1, 0).Level(2.0, 0, 2);
    DepthUpdate inner;
    inner.Level(5.0, 5, 0);
    listener.during = [&] {
        listener.during = nullptr;
        hub.OnDomData(inner.update);
    };
    hub.OnDomData(outer.update);
    // The first listener raises the inner event while the outer broadcast is still running and
    // before later has been served. So later receives the inner depth {5} first and then the outer
    // {1, 2}, complete with its ask of 2. A broadcast must work on its own levels and not on the
    // hub's current ones, which the nested event has replaced.
    ASSERT_EQ(later.depths.size(), 2u);
    EXPECT_EQ(PricesOf(later.depths[0]), std::vector<double>{5.0});
    EXPECT_EQ(PricesOf(later.depths[1]), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(later.depths[1][1].ask, 2);
    // The hub holds the last event's depth.
    EXPECT_EQ(hub.GetDomData()->levels.size(), 1u);
    // later is a local object and is gone before the fixture's hub, so it has to be unsubscribed
    // here.
    hub.Unsubscribe(&later);
}

TEST_F(HubEvents, RecentTradesKeepTheirPricesWhenTheCountChanges)
{
    hub.SetRecentTradesCount(3);
    for (double price : {1.0, 2.0, 3.0}) {
        DepthUpdate depth;
        depth.Level(price, 1, 0, true);
        hub.OnDomData(depth.update);
    }
    hub.SetRecentTradesCount(2);  // keeps 3 and 2
    // Raising the count does not bring back what the lower count dropped, so price 1 stays away.
    // The weights follow the new count: 3 is the newest with 5/4, and 2 comes next with 4/4.
    hub.SetRecentTradesCount(4);
    // No depth event follows the change of the count, so the stored snapshot itself must have been
    // weighted anew.
    const auto snapshot = hub.GetDomData();
    EXPECT_EQ(snapshot->levels.count(1.0), 0u);
    EXPECT_DOUBLE_EQ(snapshot->levels.at(3.0).weight, 5.0 / 4.0);
    EXPECT_DOUBLE_EQ(snapshot->levels.at(2.0).weight, 4.0 / 4.0);
}

TEST_F(HubEvents, VolumesReachTheViewsOnlyWhileTheTradeVolumeModeIsOn)
{
    ZVolumeMap volumes;
    volumes.volumes[100.0] = {3, 4};
    volumes.totalVolume = 10;
    // With the mode off the data is stored but not broadcast, so the getter already has it when
    // the mode is switched on.
    hub.OnVolumeData(volumes, true, true);
    EXPECT_TRUE(listener.volumes.empty());
    EXPECT_EQ(hub.GetVolumeMap().volumes.size(), 1u);

    hub.SetDisplayTradeVolumeMode(1);
    ZVolumeMap total;
    total.totalVolume = 25;
    // The first flag is false, so the volumes per price stay as stored while the total becomes 25.
    // The listener gets the combined map, one price and the new total, not just the part that
    // arrived.
    hub.OnVolumeData(total, false, true);
    ASSERT_EQ(listener.volumes.size(), 1u);
    EXPECT_EQ(listener.volumes[0].totalVolume, 25);
    EXPECT_EQ(listener.volumes[0].volumes.size(), 1u);
}

TEST_F(HubEvents, SymbolInOtherLetterCaseKeepsTheState)
{
    Symbol(L"ESZ5");
    Send({&orders.Make(L"o", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0)});
    DepthUpdate depth;
    depth.Level(1.0, 2, 0);
    hub.OnDomData(depth.update);
    // Symbols are compared without regard to case, so this is the same instrument and orders and
    // depth survive. The new spelling is stored all the same.
    Symbol(L"esz5");
    EXPECT_TRUE(hub.HasOrders());
    EXPECT_EQ(hub.GetDomData()->levels.size(), 1u);
    EXPECT_EQ(hub.GetSymbolInfo().Symbol, L"esz5");

    // Counted before the change, so the comparison below shows that dropping the orders caused no
    // broadcast.
    const size_t broadcasts = listener.orderLists.size();
    Symbol(L"NQZ5");
    EXPECT_FALSE(hub.HasOrders());
    EXPECT_TRUE(hub.GetDomData()->levels.empty());
    EXPECT_EQ(hub.GetVolumeMap().totalVolume, Z_NO_QUANTITY);
    // Orders of the previous instrument are dropped without a broadcast.
    EXPECT_EQ(listener.orderLists.size(), broadcasts);
    EXPECT_EQ(listener.symbols.back(), L"NQZ5");
}

TEST_F(HubEvents, EnablementsFollowTheViewsManualFillMode)
{
    FakeRouter router;
    FakeView view;
    ParentWindow parent;
    // The hub learns the fill mode from the view, so the view has to be attached before the
    // enablements are sent.
    ASSERT_TRUE(hub.Init(&router, &view, parent.Get(), nullptr));

    OrderOptionsEnablements host;
    host.Parse(L"fcm", L"ES", L"1;2,1.0");
    hub.OnOrderOptionsEnablements(host);
    hub.OnEnablementStatus(L"limited", true, false);
    EXPECT_FALSE(listener.enablementsAllowAll.back());
    EXPECT_EQ(hub.GetOrderOptionsEnablements().GetEnablementString(), CString(L"1;2,1.0"));

    // The view switches to manual fills and calls both with placeholders.
    view.manualFill = true;
    // The arguments now carry nothing of the host's. In manual mode the hub broadcasts everything
    // as enabled and a blank status, and it must keep the host's last values aside for the way
    // back.
    hub.OnOrderOptionsEnablements(OrderOptionsEnablements());
    hub.OnEnablementStatus(L"", false, false);
    EXPECT_TRUE(listener.enablementsAllowAll.back());
    EXPECT_TRUE(hub.GetOrderOptionsEnablements().IsAnyEnabled());
    EXPECT_EQ(listener.statusTexts.back(), L"");
    EXPECT_EQ(listener.statusFlags.back(), std::make_pair(false, false));

    // Back: the host's last values come again, the placeholders having been dropped.
    view.manualFill = false;
    hub.OnOrderOptionsEnablements(OrderOptionsEnablements());
    // The arguments are the same placeholders as before, but the listener receives the text and
    // flags the host sent first. Had the hub stored the placeholders, the limits of the host would
    // be lost here.
    hub.OnEnablementStatus(L"", false, false);
    EXPECT_FALSE(listener.enablementsAllowAll.back());
    EXPECT_EQ(hub.GetOrderOptionsEnablements().GetEnablementString(), CString(L"1;2,1.0"));
    EXPECT_EQ(listener.statusTexts.back(), L"limited");
    EXPECT_EQ(listener.statusFlags.back(), std::make_pair(true, false));
    EXPECT_EQ(hub.GetEnablementStatusText(), L"limited");
}

TEST_F(HubEvents, HubStartsWithEverythingEnabledAndTheStatusDisabled)
{
    EXPECT_TRUE(hub.GetOrderOptionsEnablements().IsEnabled(OTE_SECTION_STOP_LIMIT, OEF_EXEC_TRAILING, false));
    // No view is attached in this test, and the status is then passed on just as it came.
    hub.OnEnablementStatus(L"first", false, true);
    EXPECT_EQ(listener.statusFlags.back(), std::make_pair(false, true));
}

TEST_F(HubEvents, ConnectionStateIsBroadcastOnlyWhenItChanges)
{
    COrderRoutingConnectionState state;
    // A default state equals the one the hub starts with, so it is no change and nothing is sent.
    hub.OnConnectionState(state);
    EXPECT_EQ(listener.Count("OnConnectionState"), 0);
    state.connected = true;
    hub.OnConnectionState(state);
    // The second, identical report is swallowed, which leaves the count at 1.
    hub.OnConnectionState(state);
    EXPECT_EQ(listener.Count("OnConnectionState"), 1);
    EXPECT_TRUE(hub.GetConnectionState().connected);
}

TEST_F(HubEvents, AnOrderWithoutGuidIsRefusedAndLogged)
{
    auto* logger = new RecordingLogger;
    hub.SetLogger(logger);
    // Two orders without a GUID would share the empty key and replace each other.
    Send({&orders.Make(L"", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0),
          &orders.Make(L"g", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 2.0),
          &orders.Make(L"", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 3.0)});
    // The refusal concerns single entries: the valid order between the two refused ones is still
    // filed and broadcast.
    ASSERT_EQ(listener.LastOrders().size(), 1u);
    EXPECT_EQ(listener.LastOrders()[0].key, L"g");
    EXPECT_EQ(hub.FindOrder(L""), nullptr);
    EXPECT_EQ(logger->lines, (std::vector<std::wstring>(2, L"ZShellMgr::OnOrderEvent: An order event without an "
                                                           L"order GUID was refused.")));
}

TEST_F(HubEvents, AFullTransactionListKeepsTheNewest)
{
    auto* logger = new RecordingLogger;
    hub.SetLogger(logger);
    OMOrderStatus& first = orders.Make(L"t", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0);
    // Fills the list to the brim with the ids 1 up to kMaxCapacity, so that a single further
    // transaction is one too many.
    for (int id = 1; id <= Borvik::Container::kMaxCapacity; ++id)
        Orders::AddTransaction(first, std::to_wstring(id).c_str());
    Send({&first});
    // The next event carries one newer transaction; the oldest gives way to it.
    OMOrderStatus& next = orders.Make(L"t", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0);
    Orders::AddTransaction(next, std::to_wstring(Borvik::Container::kMaxCapacity + 1).c_str());
    Send({&next});
    const OMSortedOrderTransactionList& kept = hub.FindOrder(L"t")->status->Transactions;
    ASSERT_EQ(kept.GetCount(), Borvik::Container::kMaxCapacity);
    // Id 1 was dropped, so the list now starts at 2. It ends at kMaxCapacity + 1, which is 16351,
    // so the limit is 16350 entries.
    EXPECT_EQ(kept.GetAt(0)->TransID, CString(L"2"));
    EXPECT_EQ(kept.GetAt(kept.GetCount() - 1)->TransID, CString(L"16351"));
    ASSERT_EQ(logger->lines.size(), 1u);
    EXPECT_EQ(
        logger->lines[0],
        L"ZShellMgr::OnOrderEvent: Order t has more transactions than an order keeps; the 1 oldest were left out.");
}

TEST_F(HubEvents, AccountChangeDropsOrdersAndAnnouncesTheId)
{
    Send({&orders.Make(L"o", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0)});
    OMAccount account;
    account.AccountID = new OMAcctID(42);
    hub.OnAccount(&account);
    EXPECT_FALSE(hub.HasOrders());
    // A null account is a valid event meaning no account, and it is announced with id 0.
    hub.OnAccount(nullptr);
    EXPECT_EQ(listener.accounts, (std::vector<int>{42, 0}));
}

TEST_F(HubEvents, PassThroughEventsReachTheListeners)
{
    hub.OnThermometerData(L"CL", 1, 2, 3, 4, true);
    hub.OnReferenceSymbolInfo(ZSymbolInfo());
    hub.OnResolutionFailed();
    hub.OnCancelReport(CancelOrdersReport());
    hub.OnWorkUp(ZWorkUp());
    hub.OnOptionProvidersChanged(2);
    hub.OnOptionEnablements(EOptionEnablements());
    hub.OnGreekType(eGreekTypeDelta);
    hub.OnUnderlyingPrice(1.0, ePriceTypeTrade, 0, L"1.00");
    // The price text may be null, and the hub must hand it on without reading it; the listener
    // records it as (null).
    hub.OnUnderlyingPrice(1.0, ePriceTypeTrade, 0, nullptr);
    hub.OnOptionValuesChanged();
    // Compares the complete call list, so each event must reach the listener once, in order and
    // without extra calls. Some callbacks have other names than the event, such as OnGreekType
    // arriving as OnGreekTypeUpdated.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"OnThermometerData", "OnReferenceSymbolInfo", "OnResolutionFailed",
                                        "OnCancelOrdersReport", "OnWorkUp", "OnOptionProvidersChanged",
                                        "OnOptionEnablements", "OnGreekTypeUpdated", "OnUnderlyingPrice",
                                        "OnUnderlyingPrice", "OnOptionValuesChanged"}));
    // The recorder puts the thermometer's symbol and the price texts into the same list, hence CL
    // next to 1.00.
    EXPECT_EQ(listener.symbols, (std::vector<std::wstring>{L"CL", L"1.00", L"(null)"}));
}

TEST_F(HubEvents, StoredValuesAreAnsweredAndPassedOn)
{
    AccountPositionDetails position;
    position.quantity = 3.0;
    position.contractLines[CString(L"ES")].quantity = 3.0;
    hub.OnPosition(position, {1.0});
    EXPECT_EQ(hub.GetPositionDetails().contractLines.size(), 1u);
    hub.OnPriceRange({90.0, 110.0});
    EXPECT_EQ(hub.GetPriceRange(), std::make_pair(90.0, 110.0));
    // Before the host has reported a change, the answer is zero.
    EXPECT_EQ(hub.GetChangeForDay(), 0.0);
    hub.OnChangeForDay(-1.5);
    EXPECT_EQ(hub.GetChangeForDay(), -1.5);
    for (std::uint8_t byte : hub.GetReservedRecord().bytes)
        EXPECT_EQ(byte, 0);
}

}  // namespace
