/*
 * Drives an order's way from a gesture to the hub: open prices are completed, types chosen, a
 * request built, and then the order is either placed or reported through the refusal callback. The
 * view's situation reaches the road in a ZOrderRoadState passed to each call, so no window is
 * needed. A recording order manager takes the hub's place, and counters in the fixture tell apart
 * three outcomes: placed, refused, or dropped without a message. Cases change that shared state,
 * so the placement table calls Reset before each one.
 */
#include "shell/ZOrderRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/ZGridModeId.h"
#include "ordermodel/OrderOptionsEnablements.h"

namespace {

// The hub's order face, noting every placement.
struct Placed {
    eOMOrderType type;
    eOMOrderSide side;
    double price;
    int quantity;
    eOMAggressiveFlag aggressive;
    // This and the next field take PlaceOrder's metricA and metricB in that order; swapping them
    // would still compile, as both are plain ints.
    int interfaceType;
    int metricsDetail;
};

// Accepts every placement, so any refusal a test counts was decided by the road before the hub was
// asked. The remaining overrides do nothing and only complete the interface.
class RecordingOrders final : public IZOrderManager {
public:
    bool PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request, int metricA,
                    int metricB) override
    {
        // Of the request only the price, quantity and aggressive flag are kept; a change to its
        // duration or exec bits would go unnoticed by the tests that use this record.
        placed.push_back({type, side, request.price, request.quantity, request.aggressive, metricA, metricB});
        return true;
    }
    void ModifyOrder(const std::wstring&, const ZOrderRequest&) override {}
    bool CancelOrder(const std::wstring&) override { return false; }
    bool ForwardOrder(const std::wstring&) override { return false; }
    void ChangeSymbol(const std::wstring&) override {}

    std::vector<Placed> placed;
};

const ZOrderType kLimit = ZOrderType::Limit(false, false, false);
const ZOrderType kStop = ZOrderType::Stop(false, false);

class ZOrderRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, which would otherwise run on
        // enablements that were not read. The noMarket text leaves out sections 1 and 4, so
        // neither market nor stop-limit orders are enabled.
        ASSERT_TRUE(all.Parse(L"FCM", L"ES", L"FF;1,1;2,1;3,1;4,1"));
        ASSERT_TRUE(noMarket.Parse(L"FCM", L"ES", L"FF;2,1;3,1"));
        Reset();
    }

    // A view with the buy column first, quantity 3, its current row at 102 over a market of 100 bid,
    // 101 ask and last 100.5; nothing placed or refused yet.
    void Reset()
    {
        orders.placed.clear();
        refused = 0;
        // The market lives in the fixture and not in the state, so it has to be restored
        // separately after a case that took the ask away.
        bid = 100;
        ask = 101;
        depthReads = 0;
        // A fresh state drops whatever the case before it set, such as the bond flag, a held CTRL
        // or a null hub, before the usual values are filled in.
        state = ZOrderRoadState{};
        state.orders = &orders;
        state.enablements = &all;
        state.quantity = 3;
        state.currentRowPrice = 102;
        state.lastPrice = 100.5;
        // The depth is read through counting callbacks, so a test can spot a needless read. They
        // look at the fixture when called, not when created, so a case may still change bid or ask
        // after Reset.
        state.bestBid = [this] {
            ++depthReads;
            return bid;
        };
        state.bestAsk = [this] {
            ++depthReads;
            return ask;
        };
    }

    // The state keeps raw pointers to the enablements and the recorder; as members of the same
    // fixture they live as long as it does.
    OrderOptionsEnablements all;
    OrderOptionsEnablements noMarket;
    RecordingOrders orders;
    int refused = 0;
    ZOrderRoad road{[this] { ++refused; }};
    ZOrderRoadState state;
    double bid = 100;
    double ask = 101;
    int depthReads = 0;
};

TEST_F(ZOrderRoadTest, OpenPricesAreCompletedFromTheViewAndTheDepthOnlyWhenMissing)
{
    // All four prices are given and differ from the view's, so 99 and 96 coming back with no depth
    // read show that nothing already known is replaced.
    ZMarketPrices given{99, 98, 97, 96};
    EXPECT_TRUE(ZOrderRoad::FillMarketPrices(state, given));
    EXPECT_EQ(given.price, 99);
    EXPECT_EQ(given.ask, 96);
    EXPECT_EQ(depthReads, 0);

    ZMarketPrices open{OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE};
    EXPECT_TRUE(ZOrderRoad::FillMarketPrices(state, open));
    EXPECT_EQ(open.price, 102);
    EXPECT_EQ(open.reference, 100.5);
    EXPECT_EQ(open.bid, 100);
    EXPECT_EQ(open.ask, 101);
    // One read for the bid and one for the ask; the row price and the last price come straight
    // from the state.
    EXPECT_EQ(depthReads, 2);

    // No price on the current row either: the choice has nothing to price against.
    state.currentRowPrice = OM_NO_PRICE;
    ZMarketPrices none{OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE};
    EXPECT_FALSE(ZOrderRoad::FillMarketPrices(state, none));
    // Both start as limits, so an undefined result shows that the call cleared them.
    ZOrderType left = kLimit, right = kLimit;
    road.ChooseOrderTypePair(state, &left, &right, false, true, none);
    EXPECT_TRUE(left.IsUndefined());
    EXPECT_TRUE(right.IsUndefined());
}

TEST_F(ZOrderRoadTest, ClickTypesSwapLimitAndStopByTheCtrlRule)
{
    // The current row 102 lies above the ask: a buy stop and a sell limit, buy column first.
    struct Case {
        const char* name;
        int modeId;
        bool ctrlDown;
        bool ctrlAtDragStart;
        bool bond;
        bool swapped;
    } cases[] = {
        {"no CTRL", eMarketMode, false, false, false, false},
        {"CTRL down outside a drag", eMarketMode, true, false, false, true},
        {"a drag begun with CTRL, CTRL let go", eDragNewOrderMode, false, true, false, true},
        {"CTRL pressed during a drag", eDragNewOrderMode, true, false, false, false},
        {"never for a bond", eMarketMode, true, false, true, false},
    };
    // No Reset is needed between these cases, because each round sets all four fields that vary.
    for (const Case& c : cases) {
        state.modeId = c.modeId;
        state.ctrlDown = c.ctrlDown;
        state.drag.ctrlAtStart = c.ctrlAtDragStart;
        state.bond = c.bond;
        ZOrderType buy, sell;
        // With all prices open, the road takes 102 from the current row and the market from the
        // depth before it applies the price rule.
        road.GetClickOrderTypes(state, ZMarketPrices{OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE}, buy, sell);
        // A bond's limit carries an aggressive flag, so it would not equal kLimit; only the order
        // type is compared.
        if (c.bond) {
            EXPECT_EQ(buy.GetOrderType(), OM_ORDER_TYPE_LIMIT) << c.name;
            continue;
        }
        EXPECT_EQ(buy, c.swapped ? kLimit : kStop) << c.name;
        EXPECT_EQ(sell, c.swapped ? kStop : kLimit) << c.name;
    }

    // The drag's own types swap only for a drag begun with CTRL.
    state.drag.ctrlAtStart = true;
    state.bond = false;
    ZOrderType left, right;
    // At 102 the unswapped pair would be a stop on the left and a limit on the right, so the limit
    // and stop expected here show the swap.
    road.GetClickOrderTypes(state, &left, &right, true);
    EXPECT_EQ(left, kLimit);
    EXPECT_EQ(right, kStop);
    // A bond's pair is two limits by the price rule, which no drag swaps.
    state.bond = true;
    road.GetClickOrderTypes(state, &left, &right, true);
    EXPECT_EQ(left.GetOrderType(), OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(right.GetOrderType(), OM_ORDER_TYPE_LIMIT);
}

TEST_F(ZOrderRoadTest, EachPlacementSendsItsRequestOrIsRefused)
{
    struct Case {
        const char* name;
        std::function<void()> place;
        // False with nothing sent is an outcome of its own: the order is dropped without a
        // message, as happens with no ask or no hub.
        bool refused;
        std::vector<std::string> sent;  // "type side price quantity aggressive interface detail"
    };
    // Placements are compared as text so that a mismatch prints readable values; comparing whole
    // vectors also catches an extra or missing placement.
    auto text = [](const Placed& p) {
        return std::to_string(p.type) + " " + std::to_string(p.side) + " " + std::to_string(p.price) + " " +
               std::to_string(p.quantity) + " " + std::to_string(p.aggressive) + " " + std::to_string(p.interfaceType) +
               " " + std::to_string(p.metricsDetail);
    };
    auto line = [&](eOMOrderType type, eOMOrderSide side, double price, int quantity, eOMAggressiveFlag aggressive,
                    int interfaceType) {
        return text({type, side, price, quantity, aggressive, interfaceType, 1});
    };
    const OrderInterfaceType keyboard = enOITTrelvoKeyboard;
    const OrderInterfaceType button = enOITTrelvoMouseButtonHit;
    // The lambdas run later, each right after a Reset, so a case may change the state, the market
    // or the hub pointer without affecting the next.
    const Case cases[] = {
        {"a limit at a price",
         [&] { road.PlaceOrderAtPrice(state, OM_ORDER_SIDE_BUY, kLimit, 99, 4, button); },
         false,
         {line(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99, 4, OM_AGG_FLG_UNDEFINED, button)}},
        {"a limit at no price",
         [&] { road.PlaceOrderAtPrice(state, OM_ORDER_SIDE_BUY, kLimit, OM_NO_PRICE, 4, button); },
         true,
         {}},
        {"no side", [&] { road.PlaceOrderAtPrice(state, OM_ORDER_SIDE_ALL, kLimit, 99, 4, button); }, true, {}},
        {"the right column key sells with the buy column first",
         [&] { road.PlaceColumnOrder(state, kRightColumnKey, kStop, kLimit, 103, 2, button); },
         false,
         {line(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 103, 2, OM_AGG_FLG_UNDEFINED, button)}},
        {"another key names no column",
         [&] { road.PlaceColumnOrder(state, 40, kStop, kLimit, 103, 2, button); },
         true,
         {}},
        {"a market button",
         [&] { road.PlaceMarketOrderFromButton(state, false, button); },
         false,
         {line(OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE, 3, OM_AGG_FLG_UNDEFINED, button)}},
        {"a market button without market orders",
         [&] {
             // With market orders not enabled there is no type to send, and that counts as a
             // refusal, not as a silent drop.
             state.enablements = &noMarket;
             road.PlaceMarketOrderFromButton(state, false, button);
         },
         true,
         {}},
        {"an inside button at the bid",
         [&] { road.PlaceInsideOrderFromButton(state, true, true, button, OM_AGG_FLG_PASSIVE); },
         false,
         {line(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100, 3, OM_AGG_FLG_PASSIVE, button)}},
        {"an inside button without an ask",
         [&] {
             // An inside order takes its price from the depth. With no ask nothing is sent, and
             // the refusal callback stays quiet, unlike for the limit at no price above.
             ask = OM_NO_PRICE;
             road.PlaceInsideOrderFromButton(state, false, false, button, OM_AGG_FLG_PASSIVE);
         },
         false,
         {}},
        {"an arrow across the spread buys at the ask",
         [&] { road.PlaceKeyboardOrder(state, kLeftColumnKey, kLimit, true); },
         false,
         {line(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 101, 3, OM_AGG_FLG_UNDEFINED, keyboard)}},
        {"a bond's arrow order is passive",
         [&] {
             // The right arrow sells with the buy column first, and without crossing the spread it
             // joins the ask at 101. The bond flag is what makes the request passive.
             state.bond = true;
             road.PlaceKeyboardOrder(state, kRightColumnKey, kLimit, false);
         },
         false,
         {line(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 101, 3, OM_AGG_FLG_PASSIVE, keyboard)}},
        {"an arrow with an undefined type",
         [&] { road.PlaceKeyboardOrder(state, kLeftColumnKey, ZOrderType(), false); },
         true,
         {}},
        {"without the hub nothing leaves and nothing is refused",
         [&] {
             // Two of these calls pass an undefined type, which is refused when a hub is present.
             // The count of zero shows that the null hub is noticed before the order is judged.
             state.orders = nullptr;
             road.PlaceOrderAtPrice(state, OM_ORDER_SIDE_BUY, ZOrderType(), 99, 4, button);
             road.PlaceMarketOrderFromButton(state, false, button);
             road.PlaceKeyboardOrder(state, kLeftColumnKey, ZOrderType(), false);
         },
         false,
         {}},
    };
    for (const Case& c : cases) {
        Reset();
        c.place();
        std::vector<std::string> sent;
        for (const Placed& p : orders.placed)
            sent.push_back(text(p));
        EXPECT_EQ(sent, c.sent) << c.name;
        // Comparing with exactly 1 also catches a callback that fires twice for one gesture.
        EXPECT_EQ(refused, c.refused ? 1 : 0) << c.name;
    }
}

TEST_F(ZOrderRoadTest, ABondsFastClickTakesThePriceRuleAndOthersTheLimitOrWithCtrlTheStop)
{
    ZOrderType buy, sell;
    // 102 lies above the ask, where an ordinary click would give a buy stop; the fast click does
    // not apply that rule and gives a limit on both sides.
    road.GetFastClickPair(state, 102, buy, sell);
    EXPECT_EQ(buy, kLimit);
    EXPECT_EQ(sell, kLimit);

    state.ctrlDown = true;
    road.GetFastClickPair(state, 102, buy, sell);
    EXPECT_EQ(buy, kStop);
    EXPECT_EQ(sell, kStop);

    // A bond above the ask: an aggressive buy and a passive sell, whichever column comes first.
    state.bond = true;
    for (bool buyFirst : {true, false}) {
        state.buyFirst = buyFirst;
        // The pair comes back as buy and sell, not as left and right, so turning the columns
        // around must not change it.
        road.GetFastClickPair(state, 102, buy, sell);
        EXPECT_EQ(buy.GetAggressiveFlag(), OM_AGG_FLG_AGGRESSIVE) << buyFirst;
        EXPECT_EQ(sell.GetAggressiveFlag(), OM_AGG_FLG_PASSIVE) << buyFirst;
    }
}

}  // namespace
