// The hub's answers: orders by key and by price, and the option providers' neutral answers.
#include <gtest/gtest.h>

#include "module/hub/IZOptionProviders.h"
#include "ordermodel/OrderPricing.h"
#include "tests/module/hub/HubFixtures.h"

using namespace hubtest;

namespace {

// Checks which orders the hub returns for a key, a price range or the nearest price above or
// below, and how its option queries answer with and without providers. Orders enter through
// OnOrderEvent, as one list or one event each, and come back as ZOrderStatus values that the tests
// reduce to prices or keys. gtest builds a new fixture for each test, so no order or provider
// carries over to the next.
class HubQueries : public ::testing::Test {
protected:
    // Files one limit order per price, keyed "k<index>".
    void File(std::initializer_list<double> prices)
    {
        auto list = std::make_unique<OMOrderStatusList>();
        int index = 0;
        for (double price : prices)
            list->Add(&orders.Make(L"k" + std::to_wstring(index++), OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, price));
        hub.OnOrderEvent(*list);
    }
    static std::vector<double> Prices(const std::list<ZOrderStatus>& found)
    {
        std::vector<double> prices;
        for (const ZOrderStatus& order : found)
            prices.push_back(order.price);
        return prices;
    }
    // A miss becomes -1.0, so found and missing orders can both be compared with EXPECT_EQ. No
    // order measured this way may be priced at -1.0.
    static double PriceOf(const std::unique_ptr<ZOrderStatus>& order) { return order ? order->price : -1.0; }

    ZShellMgr hub;
    Orders orders;
    const ZOrderFilter all = [](const ZOrderStatus&) { return true; };
};

TEST_F(HubQueries, FindOrderComparesTheKeyExactly)
{
    File({1.0});
    EXPECT_TRUE(hub.FindOrder(L"k0"));
    EXPECT_FALSE(hub.FindOrder(L"K0"));
    EXPECT_FALSE(hub.FindOrder(L""));
}

TEST_F(HubQueries, PriceRangeHoldsTheBoundsWithinTheTolerance)
{
    // The prices are filed out of order, so the ascending answers come from the hub's ordering. A
    // range of 100.0 to 100.0 still takes in both prices that are 1.0e-7 off, while 99.75 and
    // 100.25 stay out.
    File({100.25, 100.0 - 1.0e-7, 100.0, 100.0 + 1.0e-7, 99.75});
    EXPECT_EQ(Prices(hub.GetOrdersInPriceRange(100.0, 100.0)),
              (std::vector<double>{100.0 - 1.0e-7, 100.0, 100.0 + 1.0e-7}));
    // OM_NO_PRICE leaves that end of the range open; with both ends open all five orders come
    // back.
    EXPECT_EQ(hub.GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE).size(), 5u);
    EXPECT_EQ(Prices(hub.GetOrdersInPriceRange(OM_NO_PRICE, 99.9)), (std::vector<double>{99.75}));
    EXPECT_EQ(Prices(hub.GetOrdersInPriceRange(100.1, OM_NO_PRICE)), (std::vector<double>{100.25}));
    // Bounds given the wrong way round are not swapped: 101.0 to 99.0 gives nothing, although
    // every order lies between them.
    EXPECT_TRUE(hub.GetOrdersInPriceRange(101.0, 99.0).empty());
}

TEST_F(HubQueries, EqualPricesKeepTheirFilingOrder)
{
    File({5.0, 5.0, 5.0});
    std::vector<std::wstring> keys;
    for (const ZOrderStatus& order : hub.GetOrdersInPriceRange(5.0, 5.0))
        keys.push_back(OrderGuidKey(order).str());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"k0", L"k1", L"k2"}));
    // Among equal prices a walk down meets the last filed order first and a walk up the first
    // filed, so the two directions give k2 and k0.
    EXPECT_EQ(OrderGuidKey(*hub.FindOrderBelow(6.0, OM_NO_PRICE, all)).str(), L"k2");
    EXPECT_EQ(OrderGuidKey(*hub.FindOrderAbove(4.0, OM_NO_PRICE, all)).str(), L"k0");
}

TEST_F(HubQueries, NearestOrderAboveAndBelow)
{
    File({99.0, 99.5, 100.0, 100.5, 101.0});
    // Both ends are exclusive. The order at the start price 100.0 is passed over, and a limit of
    // 100.5 rules out the order at 100.5, so the search finds it only with the limit at 101.0.
    EXPECT_EQ(PriceOf(hub.FindOrderAbove(100.0, 101.0, all)), 100.5);
    EXPECT_FALSE(hub.FindOrderAbove(100.0, 100.5, all));
    EXPECT_FALSE(hub.FindOrderAbove(100.0, 100.0, all));
    // A missing limit means no limit, but a missing start price finds nothing.
    EXPECT_FALSE(hub.FindOrderAbove(OM_NO_PRICE, OM_NO_PRICE, all));
    EXPECT_EQ(PriceOf(hub.FindOrderBelow(100.0, OM_NO_PRICE, all)), 99.5);
    EXPECT_FALSE(hub.FindOrderBelow(100.0, 99.5, all));
    EXPECT_EQ(PriceOf(hub.FindOrderBelow(101.0, 99.0, all)), 100.5);

    // The filter is asked candidate by candidate.
    const ZOrderFilter notAt100_5 = [](const ZOrderStatus& order) { return order.price != 100.5; };
    EXPECT_EQ(PriceOf(hub.FindOrderAbove(100.0, OM_NO_PRICE, notAt100_5)), 101.0);
    EXPECT_EQ(PriceOf(hub.FindOrderBelow(101.0, 100.0, notAt100_5)), -1.0);
}

// A side filter walks only its side's orders and finds what a walk of every order finds, also after
// orders moved, changed side, left, or share a price.
TEST_F(HubQueries, SideFiltersFindWhatAWalkOfEveryOrderFinds)
{
    const auto send = [this](const wchar_t* key, eOMOrderType type, eOMOrderSide side, double price,
                             eOMOrderStat stat = OM_O_STAT_IN_ORDER_BOOK) {
        // Each order goes in an event of its own. A key sent before updates the filed order
        // instead of adding a second one, which is how b100, s99 and s100 change below.
        hub.OnOrderEvent(*Orders::List({&orders.Make(key, type, side, price, 1, stat)}));
    };
    send(L"b99", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.0);
    send(L"s99", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 99.0);
    send(L"s99.5", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, 99.5);
    send(L"b100", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0);
    send(L"s100", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.0);
    send(L"b100'", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0);
    send(L"s101", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 101.0);
    send(L"b101.5", OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_BUY, 101.5);
    send(L"market", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_SELL, OM_NO_PRICE);  // filed at the last price
    send(L"b100", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 101.0);            // moves after s101
    send(L"s99", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.0);              // turns buy, keeps its place
    send(L"s100", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 100.0, OM_O_STAT_CANCELLED);

    const auto keyOf = [](const std::unique_ptr<ZOrderStatus>& order) {
        return order ? OrderGuidKey(*order).str() : std::wstring(L"none");
    };
    const auto primaryPriced = [](const ZOrderStatus& order) { return IsPrice(GetOrderPrimaryPrice(*order.status)); };
    struct Case {
        double from, limit;
    };
    // Each pair is walked both up and down, so {99.25, 101.0} bounds the walk up and {102.0, 99.0}
    // the walk down. In the other direction the limit lies on the wrong side of the start, and the
    // two filters must agree there too.
    const Case cases[] = {{98.0, OM_NO_PRICE},  {99.0, OM_NO_PRICE},       {99.25, 101.0}, {100.0, OM_NO_PRICE},
                          {101.0, OM_NO_PRICE}, {102.0, OM_NO_PRICE},      {102.0, 99.0},  {-1.0, 200.0},
                          {100.0, 100.0},       {OM_NO_PRICE, OM_NO_PRICE}};
    for (const eOMOrderSide side : {OM_ORDER_SIDE_BUY, OM_ORDER_SIDE_SELL, OM_ORDER_SIDE_ALL}) {
        for (const bool withTest : {false, true}) {
            const ZOrderSideFilter sided{side, withTest ? +primaryPriced : nullptr};
            // The same test in a plain function, which the hub cannot narrow.
            const ZOrderFilter plain = [sided](const ZOrderStatus& order) { return sided(order); };
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << "side " << side << " test " << withTest << " from " << c.from << " limit " << c.limit);
                EXPECT_EQ(keyOf(hub.FindOrderAbove(c.from, c.limit, sided)),
                          keyOf(hub.FindOrderAbove(c.from, c.limit, plain)));
                EXPECT_EQ(keyOf(hub.FindOrderBelow(c.from, c.limit, sided)),
                          keyOf(hub.FindOrderBelow(c.from, c.limit, plain)));
            }
        }
    }
    // Agreement would also hold if both walks went wrong in the same way, so these lines name the
    // expected keys.
    const ZOrderSideFilter buy{OM_ORDER_SIDE_BUY}, sell{OM_ORDER_SIDE_SELL};
    EXPECT_EQ(keyOf(hub.FindOrderAbove(100.5, OM_NO_PRICE, buy)), L"b100");
    EXPECT_EQ(keyOf(hub.FindOrderAbove(100.5, OM_NO_PRICE, sell)), L"s101");
    // b99 and s99 share 99.0 and are now both buy orders. s99 kept its later place, so the walk up
    // meets b99 first and the walk down meets s99 first.
    EXPECT_EQ(keyOf(hub.FindOrderAbove(98.0, OM_NO_PRICE, buy)), L"b99");
    EXPECT_EQ(keyOf(hub.FindOrderBelow(99.25, OM_NO_PRICE, buy)), L"s99");
    EXPECT_EQ(keyOf(hub.FindOrderBelow(99.25, OM_NO_PRICE, sell)), L"market");
    // The market order has no primary price of its own, so the extra test refuses it, and no other
    // sell order is left below 99.25.
    EXPECT_EQ(keyOf(hub.FindOrderBelow(99.25, OM_NO_PRICE, ZOrderSideFilter{OM_ORDER_SIDE_SELL, +primaryPriced})),
              L"none");
    // s100 left when it was cancelled, and s101 sits exactly on the excluded limit.
    EXPECT_EQ(keyOf(hub.FindOrderAbove(99.75, 101.0, sell)), L"none");
}

TEST_F(HubQueries, OptionQueriesWithoutProvidersAnswerNeutralValues)
{
    EXPECT_EQ(hub.RequestGreeks(1.0, 2.0, 0.5, nullptr, 0), 0);
    hub.UnsubscribeGreeks(nullptr);
    // The out values start at something other than the neutral answer, so the checks show that the
    // hub writes them.
    int slot = 5;
    EXPECT_EQ(hub.GetTheoValue(1, slot), OM_NO_PRICE);
    EXPECT_EQ(slot, -1);
    EPriceType type = ePriceTypeBid;
    int status = 9;
    EXPECT_EQ(hub.GetUnderlyingPrice(&type, &status), OM_NO_PRICE);
    EXPECT_EQ(type, ePriceTypeUndefined);
    EXPECT_EQ(status, 0);
    status = 9;
    EXPECT_EQ(hub.GetUnderlyingPriceText(&status), L"");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(hub.GetOptionModelAbbr(), L"");
    EXPECT_EQ(hub.GetGreekType(), eGreekTypeUndefined);
    CString text(L"kept");
    hub.FormatGreek(1.0, text);
    EXPECT_EQ(text, CString(L"kept"));
}

// Serves as both providers at once. RequestGreeks and GetTheoValue compute their answers from an
// argument, so a value dropped or mixed up on the way shows in the result: kind 3 gives 6 as slot
// and as return value.
class Providers : public IZGreeksProvider, public IZOptionValuesProvider {
public:
    EGreekType GetGreekType() override { return eGreekTypeVega; }
    void FormatGreek(double, CString& text) override { text = L"g"; }
    int RequestGreeks(double, double, double, IGreeksConsumer*, int parameter) override { return parameter + 1; }
    void Unsubscribe(IGreeksConsumer*) override { ++unsubscribed; }
    double GetTheoValue(int kind, int& slot) override { return slot = kind * 2; }
    double GetUnderlyingPrice(EPriceType* type, int*) override
    {
        *type = ePriceTypeTrade;
        return 12.5;
    }
    std::wstring GetUnderlyingPriceText(int*) override { return L"12.5"; }
    std::wstring GetOptionModelAbbr() override { return L"BS"; }
    int unsubscribed = 0;
};

TEST_F(HubQueries, OptionQueriesGoToTheInstalledProviders)
{
    RecordingListener listener;
    hub.Subscribe(&listener);
    Providers providers;
    hub.SetOptionProviders(&providers, &providers);
    EXPECT_EQ(listener.providerFlags, Z_OPTION_PROVIDER_GREEKS | Z_OPTION_PROVIDER_VALUES);
    EXPECT_EQ(hub.RequestGreeks(0, 0, 0, nullptr, 4), 5);
    hub.UnsubscribeGreeks(nullptr);
    EXPECT_EQ(providers.unsubscribed, 1);
    int slot = 0;
    EXPECT_EQ(hub.GetTheoValue(3, slot), 6.0);
    EXPECT_EQ(slot, 6);
    EPriceType type = ePriceTypeUndefined;
    EXPECT_EQ(hub.GetUnderlyingPrice(&type, nullptr), 12.5);
    EXPECT_EQ(hub.GetOptionModelAbbr(), L"BS");
    EXPECT_EQ(hub.GetGreekType(), eGreekTypeVega);
    // The fixture's hub outlives this local listener, so the listener must be taken off before the
    // test ends.
    hub.Unsubscribe(&listener);
}

}  // namespace
