// The hub's answers: orders by key and by price, and the option providers' neutral answers.
#include <gtest/gtest.h>

#include "module/hub/IZOptionProviders.h"
#include "tests/module/hub/HubFixtures.h"

using namespace hubtest;

namespace {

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
    File({100.25, 100.0 - 1.0e-7, 100.0, 100.0 + 1.0e-7, 99.75});
    EXPECT_EQ(Prices(hub.GetOrdersInPriceRange(100.0, 100.0)),
              (std::vector<double>{100.0 - 1.0e-7, 100.0, 100.0 + 1.0e-7}));
    EXPECT_EQ(hub.GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE).size(), 5u);
    EXPECT_EQ(Prices(hub.GetOrdersInPriceRange(OM_NO_PRICE, 99.9)), (std::vector<double>{99.75}));
    EXPECT_EQ(Prices(hub.GetOrdersInPriceRange(100.1, OM_NO_PRICE)), (std::vector<double>{100.25}));
    EXPECT_TRUE(hub.GetOrdersInPriceRange(101.0, 99.0).empty());
}

TEST_F(HubQueries, EqualPricesKeepTheirFilingOrder)
{
    File({5.0, 5.0, 5.0});
    std::vector<std::wstring> keys;
    for (const ZOrderStatus& order : hub.GetOrdersInPriceRange(5.0, 5.0))
        keys.push_back(OrderGuidKey(order).str());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"k0", L"k1", L"k2"}));
    EXPECT_EQ(OrderGuidKey(*hub.FindOrderBelow(6.0, OM_NO_PRICE, all)).str(), L"k2");
    EXPECT_EQ(OrderGuidKey(*hub.FindOrderAbove(4.0, OM_NO_PRICE, all)).str(), L"k0");
}

TEST_F(HubQueries, NearestOrderAboveAndBelow)
{
    File({99.0, 99.5, 100.0, 100.5, 101.0});
    EXPECT_EQ(PriceOf(hub.FindOrderAbove(100.0, 101.0, all)), 100.5);
    EXPECT_FALSE(hub.FindOrderAbove(100.0, 100.5, all));
    EXPECT_FALSE(hub.FindOrderAbove(100.0, 100.0, all));
    EXPECT_FALSE(hub.FindOrderAbove(OM_NO_PRICE, OM_NO_PRICE, all));
    EXPECT_EQ(PriceOf(hub.FindOrderBelow(100.0, OM_NO_PRICE, all)), 99.5);
    EXPECT_FALSE(hub.FindOrderBelow(100.0, 99.5, all));
    EXPECT_EQ(PriceOf(hub.FindOrderBelow(101.0, 99.0, all)), 100.5);

    // The filter is asked candidate by candidate.
    const ZOrderFilter notAt100_5 = [](const ZOrderStatus& order) { return order.price != 100.5; };
    EXPECT_EQ(PriceOf(hub.FindOrderAbove(100.0, OM_NO_PRICE, notAt100_5)), 101.0);
    EXPECT_EQ(PriceOf(hub.FindOrderBelow(101.0, 100.0, notAt100_5)), -1.0);
}

TEST_F(HubQueries, OptionQueriesWithoutProvidersAnswerNeutralValues)
{
    EXPECT_EQ(hub.RequestGreeks(1.0, 2.0, 0.5, nullptr, 0), 0);
    hub.UnsubscribeGreeks(nullptr);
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
    hub.Unsubscribe(&listener);
}

}  // namespace
