// Orders through the hub: the router road, modifications shown at once, the local OCO chain.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "ordermodel/OMPlaceOrder.h"
#include "platform/core/text.h"
#include "tests/module/hub/HubFixtures.h"

using namespace hubtest;

namespace {

// Sends orders through the hub in both directions: requests as a view makes them, and reports as
// the host sends them. A fake router records what the hub passes on and gives prepared answers, so
// each test can compare the router's records, the last broadcast and the hub's own store. Outside
// OCO mode a new order only goes to the router and is filed once the host reports it. In OCO mode
// it stays in the hub as a local order and in a chain, until SubmitOCOChain hands the whole chain
// to the router.
ZOrderRequest Request(double price, int quantity = 1)
{
    ZOrderRequest request;
    request.price = price;
    request.quantity = quantity;
    return request;
}

// The base supplies the hub with its router, listener and parent window. That hub counts as
// connected, since entering OCO mode succeeds here; a hub that was merely initialised fails at it.
class HubOrders : public ::testing::Test, protected HubWithView {
protected:
    void Send(std::initializer_list<OMOrderStatus*> statuses) { hub.OnOrderEvent(*Orders::List(statuses)); }
    void Instrument(const std::wstring& symbol, double tick = 0.25)
    {
        ZSymbolInfo info;
        info.Symbol = symbol;
        // The full symbol differs from the short one, so a test can tell which of them the hub
        // used: a local order carries ES.full, a chain item ES.
        info.FullSymbol = symbol + L".full";
        info.TickSize = tick;
        hub.OnSymbolInfo(info);
    }
    // Places a local order and answers its key.
    std::wstring PlaceLocal(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request)
    {
        // Works only in OCO mode. There the hub broadcasts the new order before PlaceOrder
        // returns, so the last list holds exactly this order; otherwise the key read below would
        // come from an older broadcast or at(0) would throw.
        EXPECT_TRUE(hub.PlaceOrder(type, side, request, 21, 1));
        return listener.LastOrders().at(0).key;
    }

    Orders orders;
};

TEST_F(HubOrders, WithoutRouterNothingIsPlacedOrCancelled)
{
    // This hub never went through Init, so it has no router. Calls with a result must answer
    // false, and those without one merely have to return.
    ZShellMgr bare;
    EXPECT_FALSE(bare.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(1.0), 0, 0));
    EXPECT_FALSE(bare.CancelOrder(L"x"));
    EXPECT_FALSE(bare.ForwardOrder(L"x"));
    EXPECT_FALSE(bare.EnterOCOMode(L""));
    bare.ModifyOrder(L"x", Request(1.0));
    bare.ChangeSymbol(L"ES");
    bare.SubmitOCOChain();
}

TEST_F(HubOrders, OrderGoesToTheRouterAndIsFiledOnlyWhenTheHostReportsIt)
{
    // The router's refusal has to come back as the result of PlaceOrder.
    router.placeAnswer = false;
    EXPECT_FALSE(hub.PlaceOrder(OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, Request(99.0, 3), 21, 2));
    ASSERT_EQ(router.placed.size(), 1u);
    EXPECT_EQ(router.placed[0].type, OM_ORDER_TYPE_STOP);
    EXPECT_EQ(router.placed[0].request.quantity, 3);
    EXPECT_EQ(router.placed[0].metricA, 21);
    // Sending an order does not file it. If it did, an order the host never accepted would stay on
    // show.
    EXPECT_FALSE(hub.HasOrders());
    hub.ChangeSymbol(L"NQ");
    EXPECT_EQ(router.changedSymbols, (std::vector<std::wstring>{L"NQ"}));
}

TEST_F(HubOrders, AcceptedModificationShowsAtOnce)
{
    OMOrderStatus& working = orders.Make(L"w", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 8);
    // Three of eight are already filled. The request names the open quantity, so asking for 5
    // gives a total size of 3 + 5 = 8.
    working.FillSize = 3;
    Send({&working});
    hub.ModifyOrder(L"w", Request(101.0, 5));
    EXPECT_EQ(router.modified, (std::vector<std::wstring>{L"w"}));
    const auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].size, 8);
    // The change is shown before the host has confirmed it. The status says so, and the next host
    // report replaces it.
    EXPECT_EQ(seen[0].stat, OM_O_STAT_IN_CLIENT);
    EXPECT_EQ(seen[0].price, 101.0);
    EXPECT_EQ(seen[0].previousPrice, 100.0);
    // The order is also filed under the new price at once, so a price query agrees with what the
    // views show.
    EXPECT_EQ(hub.GetOrdersInPriceRange(101.0, 101.0).size(), 1u);
}

TEST_F(HubOrders, RefusedModificationPutsTheOrderBack)
{
    Send({&orders.Make(L"w", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0)});
    router.modifyAnswer = false;
    hub.ModifyOrder(L"w", Request(101.0));
    // After a refusal the order is broadcast once more with its old price, so a view that has
    // already drawn the move puts it back. Price and previous price are both 100.
    auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].price, 100.0);
    EXPECT_EQ(seen[0].previousPrice, 100.0);

    // An order that is not working is not even asked about.
    Send({&orders.Make(L"p", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 90.0, 1, OM_O_STAT_IN_TRANSIT)});
    // The record still holds w from the first half and is cleared, so that its being empty proves
    // the router was not asked about p.
    router.modified.clear();
    router.modifyAnswer = true;
    hub.ModifyOrder(L"p", Request(91.0));
    EXPECT_TRUE(router.modified.empty());
    // Here too the unchanged order is broadcast, because the view needs its old price of 90
    // whether the router refused or was never asked.
    EXPECT_EQ(listener.LastOrders().at(0).price, 90.0);
}

TEST_F(HubOrders, ModificationLooksTheOrderUpAgainAfterTheRouter)
{
    Send({&orders.Make(L"w", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0)});
    // The host reports the order filled while the router is asked.
    router.duringModify = [&] {
        Send({&orders.Make(L"w", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 1, OM_O_STAT_FILLED)});
    };
    // Taken after the order was filed, so that only broadcasts made during ModifyOrder are
    // counted.
    const size_t broadcasts = listener.orderLists.size();
    hub.ModifyOrder(L"w", Request(101.0));
    EXPECT_EQ(listener.orderLists.size(), broadcasts + 1);  // the fill only
    // The fill dropped the order while the router was being asked. Carrying on with the order as
    // it was before that call would bring a finished order back into the views, so the hub must
    // find nothing and stay silent.
    EXPECT_EQ(listener.LastOrders().at(0).stat, OM_O_STAT_FILLED);
}

TEST_F(HubOrders, AHostThatAnswersInsideTheCallIsShownAndNotCovered)
{
    // Real gateways confirm before ModifyOrder returns: the confirmation is what the views must keep.
    Send({&orders.Make(L"w", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, 2),
          &orders.Make(L"other", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 90.0)});
    // The answer spells the key W while the request used w. Host keys are brought to one case
    // first, so it still counts as the answer for this order.
    router.duringModify = [&] { Send({&orders.Make(L"W", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 101.0, 5)}); };
    const size_t broadcasts = listener.orderLists.size();
    hub.ModifyOrder(L"w", Request(101.0, 5));
    EXPECT_EQ(listener.orderLists.size(), broadcasts + 1);  // the confirmation only
    const std::unique_ptr<ZOrderStatus> filed = hub.FindOrder(L"w");
    ASSERT_NE(filed, nullptr);
    // The status of the confirmation stands. Showing the modification afterwards would have set it
    // back to OM_O_STAT_IN_CLIENT.
    EXPECT_EQ(filed->status->OStat, OM_O_STAT_IN_ORDER_BOOK);
    EXPECT_EQ(filed->price, 101.0);
    EXPECT_EQ(filed->status->PlaceOrder->Size, 5);

    // An answer for another order during the call does not stand for this one's.
    router.duringModify = [&] { Send({&orders.Make(L"other", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 91.0)}); };
    hub.ModifyOrder(L"w", Request(102.0, 5));
    // The report about the other order leaves w unanswered, so its modification is shown at once
    // as usual, at 102 and waiting for the host.
    EXPECT_EQ(hub.FindOrder(L"w")->status->OStat, OM_O_STAT_IN_CLIENT);
    EXPECT_EQ(listener.LastOrders().at(0).price, 102.0);

    // A modification the host reports only as pending still shows at once.
    router.duringModify = [&] {
        Send({&orders.Make(L"other", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 91.0, 1, OM_O_STAT_IN_MODIFY)});
    };
    hub.ModifyOrder(L"other", Request(92.0));
    EXPECT_EQ(listener.LastOrders().at(0).stat, OM_O_STAT_IN_CLIENT);
    EXPECT_EQ(listener.LastOrders().at(0).price, 92.0);
}

TEST_F(HubOrders, CancelAndForwardAskTheRouterOnlyWhereTheStatusAllows)
{
    Send({&orders.Make(L"book", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0),
          &orders.Make(L"client", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 2.0, 1, OM_O_STAT_IN_CLIENT)});
    EXPECT_TRUE(hub.CancelOrder(L"book"));
    EXPECT_FALSE(hub.CancelOrder(L"client"));
    // Requests are matched exactly. Only host reports have their keys lowered, so callers must use
    // the key they were given in a broadcast.
    EXPECT_FALSE(hub.CancelOrder(L"BOOK"));
    EXPECT_EQ(router.cancelled, (std::vector<std::wstring>{L"book"}));

    EXPECT_FALSE(hub.ForwardOrder(L"book"));
    // ForwardOrder answered false although the router was asked, so only this record tells a
    // refusal by the router from a request that never reached it.
    EXPECT_EQ(router.forwarded, (std::vector<std::wstring>{L"book"}));
    OMOrderStatus& transit = orders.Make(L"t", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 3.0);
    Orders::AddTransaction(transit, L"1");
    // The order itself is still in the book, but one of its transactions is in transit, and that
    // alone keeps the hub from forwarding it.
    transit.Transactions.GetAt(0)->TStat = OM_T_STAT_IN_TRANSIT;
    Send({&transit});
    EXPECT_FALSE(hub.ForwardOrder(L"t"));
    EXPECT_EQ(router.forwarded.size(), 1u);
}

TEST_F(HubOrders, LocalOrderStaysInTheHub)
{
    Instrument(L"ES");
    // An empty key starts a chain without an anchor.
    ASSERT_TRUE(hub.EnterOCOMode(L""));
    EXPECT_TRUE(hub.IsOCOMode());
    EXPECT_TRUE(hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(99.5, 2), 21, 1));
    EXPECT_TRUE(router.placed.empty());
    const auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 1u);
    // State 1 marks an order that exists only in the local chain. Orders of the host have 0, and
    // the anchor of a chain has 2.
    EXPECT_EQ(seen[0].state, 1);
    EXPECT_EQ(seen[0].stat, OM_O_STAT_IN_CLIENT);
    EXPECT_EQ(seen[0].price, 99.5);
    // The hub makes the key itself, as a lower-case GUID, the same form in which it files the
    // host's orders.
    EXPECT_TRUE(std::regex_match(platform::Utf8FromWide(seen[0].key),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    const auto filed = hub.FindOrder(seen[0].key);
    ASSERT_TRUE(filed);
    const OMPlaceOrder& order = *filed->status->PlaceOrder;
    EXPECT_EQ(order.Symbol->Symbol, CString(L"ES.full"));
    EXPECT_EQ(order.Size, 2);
    EXPECT_EQ(order.GetParked(), OM_PARKED_FLG_N);
    // No account event has been sent in this test, so the order has none to carry.
    EXPECT_EQ(order.Account, nullptr);
}

TEST_F(HubOrders, LocalOrdersOfOtherTypesAreRefused)
{
    ASSERT_TRUE(hub.EnterOCOMode(L""));
    // Refused before anything is filed, so neither the store nor the chain gets an order that
    // could not be submitted.
    EXPECT_FALSE(hub.PlaceOrder(OM_ORDER_TYPE_UNDEFINED, OM_ORDER_SIDE_BUY, Request(1.0), 0, 0));
    EXPECT_FALSE(hub.HasOrders());
}

TEST_F(HubOrders, LocalLimitOrderTakesItsPriceFromItsSource)
{
    struct Case {
        int source;
        bool bids;
        bool asks;
        double limit;
    };
    // Source 0 keeps the requested 50. Source 1 takes the best bid, 99, and without bids the best
    // ask, 101; source 2 does the reverse. Source 3, or a book with neither side, leaves the order
    // without a price, but it is placed all the same.
    const Case cases[] = {
        {0, true, true, 50.0},  {1, true, true, 99.0},        {1, false, true, 101.0},        {2, true, true, 101.0},
        {2, true, false, 99.0}, {3, true, true, OM_NO_PRICE}, {1, false, false, OM_NO_PRICE},
    };
    for (const Case& c : cases) {
        DepthUpdate depth;
        if (c.bids)
            depth.Level(99.0, 5, 0);
        if (c.asks)
            depth.Level(101.0, 0, 5);
        // Sent even when it has no levels, since an empty update clears the depth of the case
        // before.
        hub.OnDomData(depth.update);
        hub.EnterOCOMode(L"");
        ZOrderRequest request = Request(50.0);
        request.priceSource = c.source;
        const std::wstring key = PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, request);
        EXPECT_EQ(hub.FindOrder(key)->status->PlaceOrder->GetPrimaryPrice(), c.limit) << "source " << c.source;
        // Drops the chain, so every case places its order into an empty one.
        hub.LeaveOCOMode();
    }
}

TEST_F(HubOrders, LocalStopLimitOrderGetsItsLimitFromTheOffset)
{
    hub.SetStopLimitOffset(2);
    struct Case {
        eOMOrderSide side;
        double tick;
        double limit;
    };
    // The offset counts ticks: 2 x 0.25 = 0.5. The limit lies beyond the stop in the direction of
    // the trade, so a buy gets 100.5 and a sell 99.5. Without a tick size no distance can be
    // worked out, and the limit stays unset.
    const Case cases[] = {{OM_ORDER_SIDE_BUY, 0.25, 100.5},
                          {OM_ORDER_SIDE_SELL, 0.25, 99.5},
                          {OM_ORDER_SIDE_BUY, OM_NO_PRICE, OM_NO_PRICE}};
    for (const Case& c : cases) {
        Instrument(c.tick == OM_NO_PRICE ? L"NONE" : L"ES", c.tick);
        hub.EnterOCOMode(L"");
        const std::wstring key = PlaceLocal(OM_ORDER_TYPE_STOP_LIMIT, c.side, Request(100.0));
        const OMPlaceOrder& order = *hub.FindOrder(key)->status->PlaceOrder;
        EXPECT_EQ(order.GetPrimaryPrice(), 100.0);
        EXPECT_EQ(order.GetSecondaryPrice(), c.limit);
        hub.LeaveOCOMode();
    }
}

TEST_F(HubOrders, TrailingLocalStopCarriesItsTrailingValues)
{
    Instrument(L"ES");
    hub.SetStopLimitOffset(4);
    hub.EnterOCOMode(L"");
    ZOrderRequest request = Request(100.0);
    request.exec.Set(OMExecuteInstructions::kTrailing, true);
    const OMPlaceOrder& stop =
        *hub.FindOrder(PlaceLocal(OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, request))->status->PlaceOrder;
    // A trailing order has its price in the trailing fields. The stop begins at the requested 100,
    // with an offset of zero.
    EXPECT_EQ(stop.GetTrailStopPrice(), 100.0);
    EXPECT_EQ(stop.GetTrailOffset(), 0.0);
    const OMPlaceOrder& stopLimit =
        *hub.FindOrder(PlaceLocal(OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_SELL, request))->status->PlaceOrder;
    // Four ticks of 0.25 make 1.0, and for a sell the limit lies below the stop: 100 - 1 = 99.
    EXPECT_EQ(stopLimit.GetTrailLimitPrice(), 99.0);
}

TEST_F(HubOrders, MovingALocalStopLimitOrderMovesBothPrices)
{
    Instrument(L"ES");
    hub.SetStopLimitOffset(2);
    hub.EnterOCOMode(L"");
    const std::wstring key = PlaceLocal(OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, Request(100.0));
    // Only one price is requested. It becomes the stop price, and the limit is worked out again
    // from the offset: 101 + 2 x 0.25 = 101.5.
    hub.ModifyOrder(key, Request(101.0, 4));
    // The host does not know a local order yet, so the router must not be asked about it.
    EXPECT_TRUE(router.modified.empty());
    const auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].price, 101.0);
    EXPECT_EQ(seen[0].previousPrice, 100.0);
    EXPECT_EQ(seen[0].state, 1);
    EXPECT_EQ(seen[0].primary, 101.0);
    EXPECT_EQ(seen[0].secondary, 101.5);
    EXPECT_EQ(seen[0].size, 4);
    EXPECT_EQ(hub.FindOrder(key)->price, 101.0);

    // The chain's own copy moved too: it is what the host receives.
    hub.SubmitOCOChain();
    ASSERT_EQ(router.chains.size(), 1u);
    const ZOCOChainItem& item = router.chains[0].items.at(0);
    EXPECT_EQ(item.request.price, 101.0);
    EXPECT_EQ(item.secondaryPrice, 101.5);
    EXPECT_EQ(item.request.quantity, 4);
}

TEST_F(HubOrders, CancellingALocalOrderRemovesItFromHubAndChain)
{
    hub.EnterOCOMode(L"");
    const std::wstring key = PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(10.0));
    PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, Request(12.0));
    // The order is removed, yet the answer is false: nothing was sent to the router, so there is
    // no host answer to wait for. The broadcast with OM_O_STAT_CANCELLED is what tells the views.
    EXPECT_FALSE(hub.CancelOrder(key));
    const auto seen = listener.LastOrders();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].stat, OM_O_STAT_CANCELLED);
    EXPECT_EQ(seen[0].state, 1);
    EXPECT_FALSE(hub.FindOrder(key));
    EXPECT_TRUE(router.cancelled.empty());
    hub.SubmitOCOChain();
    ASSERT_EQ(router.chains.size(), 1u);
    // Only the sell at 12 is left. An order still in the chain after its cancel would reach the
    // host here.
    EXPECT_EQ(router.chains[0].items.size(), 1u);
}

TEST_F(HubOrders, EnteringWhileNotConnectedFailsButStillTellsTheRouter)
{
    ZShellMgr offline;
    FakeRouter offlineRouter;
    FakeView offlineView;
    ASSERT_TRUE(offline.Init(&offlineRouter, &offlineView, parent.Get(), nullptr));
    EXPECT_FALSE(offline.EnterOCOMode(L""));
    // The router hears of the attempt even though it fails, so a caller must not read that notice
    // as proof that the mode is on.
    EXPECT_EQ(offlineRouter.startOCOMode, 1);
    EXPECT_FALSE(offline.IsOCOMode());
}

TEST_F(HubOrders, EnteringAndLeavingWithAnEmptyChainBroadcastEmptyLists)
{
    const size_t before = listener.orderLists.size();
    hub.EnterOCOMode(L"");
    hub.LeaveOCOMode();
    // One broadcast for entering and one for leaving, even though no order changed; listeners must
    // accept both empty lists.
    ASSERT_EQ(listener.orderLists.size(), before + 2);
    EXPECT_TRUE(listener.orderLists[before].empty());
    EXPECT_TRUE(listener.orderLists[before + 1].empty());
    EXPECT_FALSE(hub.IsOCOMode());
}

TEST_F(HubOrders, SubmittingAnEmptyChainLeavesTheModeWithoutAsking)
{
    hub.EnterOCOMode(L"");
    // With nothing to send, submitting is the same as leaving the mode.
    hub.SubmitOCOChain();
    EXPECT_TRUE(router.chains.empty());
    EXPECT_FALSE(hub.IsOCOMode());
}

TEST_F(HubOrders, SubmittedChainCarriesEachOrdersInstrumentAndTheAnchor)
{
    Instrument(L"ES");
    Send({&orders.Make(L"anchor", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 95.0)});
    ASSERT_TRUE(hub.EnterOCOMode(L"anchor"));
    // Becoming the anchor changes the order's state, so the anchor is broadcast again, now with
    // state 2.
    EXPECT_EQ(listener.LastOrders().at(0).state, 2);
    const std::wstring es = PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, Request(100.0));

    // The local order of the other instrument is kept in the chain, not in the store.
    Instrument(L"NQ");
    EXPECT_FALSE(hub.FindOrder(es));
    PlaceLocal(OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_BUY, Request(200.0, 2));
    Instrument(L"ES");
    // Coming back to ES files the order again from the chain, under the same key as before.
    EXPECT_TRUE(hub.FindOrder(es));

    hub.SubmitOCOChain();
    ASSERT_EQ(router.chains.size(), 1u);
    const auto& chain = router.chains[0];
    // The anchor order itself left the store when the instrument changed, but the chain has kept
    // its key and still names it.
    EXPECT_EQ(chain.anchorKey, L"anchor");
    ASSERT_EQ(chain.items.size(), 2u);
    // Each item keeps the instrument it was placed on. The chain is submitted while ES is current,
    // and the stop for NQ must not take that symbol over.
    EXPECT_EQ(chain.items[0].symbol, L"ES");
    EXPECT_EQ(chain.items[0].orderType, OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(chain.items[0].side, OM_ORDER_SIDE_SELL);
    EXPECT_EQ(chain.items[0].metricA, 21);
    EXPECT_EQ(chain.items[1].symbol, L"NQ");
    EXPECT_EQ(chain.items[1].request.quantity, 2);
    // Only stop limit orders have a second price; for a plain stop it stays at OM_NO_PRICE.
    EXPECT_EQ(chain.items[1].secondaryPrice, OM_NO_PRICE);

    EXPECT_FALSE(hub.IsOCOMode());
    EXPECT_FALSE(hub.FindOrder(es));
    // Every chain order was broadcast as cancelled, until the host reports them as its own. (The anchor
    // went with the change of instrument.)
    const auto cancelled = listener.LastOrders();
    // Both orders come in one list, including the one for NQ, which is not in the store at this
    // moment.
    ASSERT_EQ(cancelled.size(), 2u);
    EXPECT_EQ(cancelled[0].stat, OM_O_STAT_CANCELLED);
    EXPECT_EQ(cancelled[1].state, 1);
}

TEST_F(HubOrders, RefusedChainIsKeptAndLogged)
{
    auto* logger = new RecordingLogger();
    hub.SetLogger(logger);
    hub.EnterOCOMode(L"");
    const std::wstring key = PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(10.0));
    router.chainAnswer = false;
    hub.SubmitOCOChain();
    // After a refusal the mode, the chain and the filed order all stay, so the user loses nothing
    // and can submit again.
    EXPECT_TRUE(hub.IsOCOMode());
    EXPECT_TRUE(hub.FindOrder(key));
    ASSERT_EQ(logger->lines.size(), 1u);
    EXPECT_NE(logger->lines[0].find(L"refused"), std::wstring::npos);

    router.chainAnswer = true;
    hub.SubmitOCOChain();
    // The fake router records refused chains too, so the second attempt is entry 1, and it holds
    // the same single order.
    ASSERT_EQ(router.chains.size(), 2u);
    EXPECT_EQ(router.chains[1].items.size(), 1u);
    EXPECT_FALSE(hub.IsOCOMode());
}

TEST_F(HubOrders, NewAnchorMakesThePreviousOneOrdinary)
{
    Send({&orders.Make(L"first", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0),
          &orders.Make(L"second", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 2.0)});
    hub.EnterOCOMode(L"first");
    // Calling it again while the mode is on does not start anew; it moves the anchor and sets the
    // previous one back to state 0.
    hub.EnterOCOMode(L"second");
    EXPECT_EQ(hub.FindOrder(L"first")->state, 0);
    EXPECT_EQ(hub.FindOrder(L"second")->state, 2);
    // Host events for the anchor carry its state.
    Send({&orders.Make(L"second", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 2.0)});
    EXPECT_EQ(listener.LastOrders().at(0).state, 2);
    // A modification shows the anchor as the anchor.
    hub.ModifyOrder(L"second", Request(2.25));
    EXPECT_EQ(listener.LastOrders().at(0).state, 2);
    PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, Request(3.0));
    hub.SubmitOCOChain();
    EXPECT_EQ(router.chains.at(0).anchorKey, L"second");
    // Submitting ends the mode and with it the anchor's role, so the last broadcast shows that
    // order once more, now with state 0.
    EXPECT_EQ(listener.LastOrders().at(0).key, L"second");
    EXPECT_EQ(listener.LastOrders().at(0).state, 0);
    EXPECT_EQ(hub.FindOrder(L"second")->state, 0);
}

TEST_F(HubOrders, TheSameAccountSentAgainKeepsOrdersAndTheChain)
{
    OMAccount account;
    account.AccountID = new OMAcctID(7);
    account.FCMID = L"SIM";
    account.FCMAccountID = L"SIM-7";
    hub.OnAccount(&account);
    Send({&orders.Make(L"anchor", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0)});
    hub.EnterOCOMode(L"anchor");
    const std::wstring local = PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(2.0));
    const size_t broadcasts = listener.orderLists.size();

    // Fields other than the identity may change.
    account.Name = L"renamed";
    account.ViewOnly = false;
    // The account is the same as long as its id, FCMID and FCMAccountID are. A new name or
    // ViewOnly value must not cost the user the working orders or the chain, but the account is
    // still announced.
    hub.OnAccount(&account);
    EXPECT_TRUE(hub.IsOCOMode());
    EXPECT_NE(hub.FindOrder(L"anchor"), nullptr);
    EXPECT_NE(hub.FindOrder(local), nullptr);
    EXPECT_EQ(listener.orderLists.size(), broadcasts);
    EXPECT_EQ(listener.accounts.back(), 7);

    struct Case {
        const char* change;
        std::function<void(OMAccount&)> apply;
    };
    // Each case changes one of the three identity fields and leaves the other two alone, so each
    // of them is shown to be enough to make it another account.
    const Case changes[] = {
        {"another id", [](OMAccount& a) { a.AccountID->AccountID = 8; }},
        {"another FCM", [](OMAccount& a) { a.FCMID = L"LIVE"; }},
        {"another FCM account", [](OMAccount& a) { a.FCMAccountID = L"SIM-8"; }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.change);
        // Needed in every round, because the account change in the round before has emptied the
        // store.
        Send({&orders.Make(L"o", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 3.0)});
        OMAccount other(account);
        c.apply(other);
        hub.OnAccount(&other);
        EXPECT_FALSE(hub.HasOrders());
        // Goes back to the first account, so the next case again differs from the current one in a
        // single field.
        hub.OnAccount(&account);
    }
}

TEST_F(HubOrders, AccountChangeEndsOCOModeAndDropsTheAnchor)
{
    Send({&orders.Make(L"anchor", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 1.0)});
    hub.EnterOCOMode(L"anchor");
    PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(2.0));
    OMAccount account;
    account.AccountID = new OMAcctID(7);
    hub.OnAccount(&account);
    EXPECT_FALSE(hub.IsOCOMode());
    EXPECT_FALSE(hub.HasOrders());
    // The chain's order was broadcast once as cancelled before the account change.
    const auto& lists = listener.orderLists;
    // The chain is cancelled and broadcast first, then the remaining orders are dropped silently.
    // That is why the last list holds just the local order and not the anchor.
    ASSERT_EQ(lists.back().size(), 1u);
    EXPECT_EQ(lists.back()[0].stat, OM_O_STAT_CANCELLED);

    // A chain of the new account has no anchor.
    hub.EnterOCOMode(L"");
    PlaceLocal(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(3.0));
    hub.SubmitOCOChain();
    ASSERT_EQ(router.chains.size(), 1u);
    // The key of the old anchor belongs to the previous account and must not be sent along with
    // the new chain.
    EXPECT_EQ(router.chains[0].anchorKey, L"");
}

}  // namespace
