/*
 * Checks DornSiteService as a proxy that turns typed C++ arguments into calls on a host and the
 * host's replies back into C++ values. The table kCases holds one row per call and drives three
 * tests: with a host, without a site, and one that looks for calls that must not happen. The other
 * tests cover what a row cannot express, such as unset or failing replies, reference counts across
 * Init, account records and the arrays of an OCO chain. A service reaches the host only after a
 * successful Init, so the tests that expect calls assert that first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/TestHost.h"
#include "module/site/DornSiteService.h"
#include "module/site/HostCallScope.h"

namespace {

using vexa::host::HostAccount;
using vexa::host::HostCall;
using vexa::host::HostReply;
using vexa::host::HostValue;
using vexa::host::TestHost;

// The quantities 7, 3 and 2 differ, and so do the two flags parked and manualFill, so that
// arguments passed in the wrong order show up in the recorded call.
ZOrderRequest Request()
{
    ZOrderRequest r;
    r.price = 4325.25;
    r.duration = OMDuration(OM_DURATION_DATE, COleDateTime(45001.5));
    r.quantity = 7;
    r.priceSource = 2;  // the hub's business, never sent
    r.parked = false;
    r.aggressive = OM_AGG_FLG_AGGRESSIVE;
    r.manualFill = true;
    r.exec = OMExecuteInstructions(0x14);  // iceberg and trailing
    r.triggerQty = 3;
    r.visibleSize = 2;
    return r;
}

// One proxy method: what it calls on the host, what it answers with the default host, and what it
// answers without a site.
struct Case {
    // Printed with a failure, since two rows may call the same host method with different
    // arguments.
    const char* name;
    // Wraps the answer in a HostValue so that methods of different return types fit one table. A
    // method without a result gives an empty HostValue by way of the comma operator.
    std::function<HostValue(DornSiteService&)> run;
    // The one call the host must record, with the arguments after conversion.
    HostCall call;
    HostValue withHost;
    HostValue withoutHost;
};

// Booleans go to the host in two forms, and each row fixes its own: CancelOrders, ActivateOrders
// and EnableIcebergs send 1 for true, ChangeOrderSpecPropPanelShowMode sends -1, the value of
// VARIANT_TRUE. When adding a row, give withoutHost the answer of a service that has no site,
// which for GetDefaultQty is 1 and not 0.
const Case kCases[] = {
    {"ShowPreferencesDialog",
     [](DornSiteService& s) { return s.ShowPreferencesDialog(), HostValue(); },
     {"ShowPreferencesDialog", {}},
     {},
     {}},
    {"PlaceOrder",
     [](DornSiteService& s) {
         // The two last numbers travel as one text, 21 and 3 becoming "_21_3". The duration splits
         // into its type and a date as a double, where 45001.5 is noon of day 45001.
         return HostValue(s.PlaceOrder(OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_SELL, Request(), 4324.0, 21, 3));
     },
     {"PlaceOrder",
      {OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_SELL, OM_DURATION_DATE, 45001.5, 0x14, 0, 1, 4325.25, 4324.0, 7,
       L"_21_3", OM_AGG_FLG_AGGRESSIVE, 3, 2}},
     true,
     false},
    {"PlaceOrder without metrics",
     [](DornSiteService& s) {
         // A first metric of 0 gives an empty text even though the second is 5. The default
         // request also shows what an untouched field sends: a day order with date 0.0, no price
         // and quantity 0.
         return HostValue(s.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, ZOrderRequest(), OM_NO_PRICE, 0, 5));
     },
     {"PlaceOrder",
      {OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, OM_DURATION_DAY, 0.0, 0, 0, 0, OM_NO_PRICE, OM_NO_PRICE, 0, L"",
       OM_AGG_FLG_UNDEFINED, 0, 0}},
     true,
     false},
    {"ModifyOrder",
     [](DornSiteService& s) { return HostValue(s.ModifyOrder(L"{g}", Request())); },
     {"ModifyOrder", {L"{g}", 4325.25, 7, OM_AGG_FLG_AGGRESSIVE}},
     true,
     false},
    {"CancelOrder",
     [](DornSiteService& s) { return HostValue(s.CancelOrder(L"")); },
     {"CancelOrder", {L""}},
     true,
     false},
    {"CancelOrders",
     [](DornSiteService& s) { return HostValue(s.CancelOrders(OM_ORDER_SIDE_BUY, true, false, OM_PARKED_FLG_ALL)); },
     {"CancelOrders", {OM_ORDER_SIDE_BUY, 1, 0, OM_PARKED_FLG_ALL}},
     true,
     false},
    {"ActivateOrders",
     [](DornSiteService& s) { return s.ActivateOrders(OM_ORDER_SIDE_ALL, false, true), HostValue(); },
     {"ActivateOrders", {OM_ORDER_SIDE_ALL, 0, 1}},
     {},
     {}},
    {"CancelAllLiquidateAll",
     [](DornSiteService& s) { return HostValue(s.CancelAllLiquidateAll()); },
     {"CancelAllLiquidateAll", {}},
     true,
     false},
    {"ChangeSymbol",
     [](DornSiteService& s) { return s.ChangeSymbol(L"NQZ6"), HostValue(); },
     {"ChangeSymbol", {L"NQZ6"}},
     {},
     {}},
    {"ChangeActiveTab",
     [](DornSiteService& s) { return s.ChangeActiveTab(3), HostValue(); },
     {"ChangeActiveTab", {3}},
     {},
     {}},
    {"LiquidateMenuPopup",
     [](DornSiteService& s) { return s.LiquidateMenuPopup(), HostValue(); },
     {"LiquidateMenuPopup", {}},
     {},
     {}},
    {"ChangeDefaultQuantity",
     [](DornSiteService& s) { return s.ChangeDefaultQuantity(25), HostValue(); },
     {"ChangeDefaultQuantity", {25}},
     {},
     {}},
    {"ChangeDefaultStopAction",
     [](DornSiteService& s) { return s.ChangeDefaultStopAction(Z_TRAIL_STOP_ACTION), HostValue(); },
     {"ChangeDefaultStopAction", {Z_TRAIL_STOP_ACTION}},
     {},
     {}},
    {"ChangeOrderSpecPropPanelShowMode true",
     [](DornSiteService& s) { return s.ChangeOrderSpecPropPanelShowMode(true), HostValue(); },
     {"ChangeOrderSpecPropPanelShowMode", {-1}},
     {},
     {}},
    {"ChangeOrderSpecPropPanelShowMode false",
     [](DornSiteService& s) { return s.ChangeOrderSpecPropPanelShowMode(false), HostValue(); },
     {"ChangeOrderSpecPropPanelShowMode", {0}},
     {},
     {}},
    {"IsSetFocusAllowed",
     [](DornSiteService& s) { return HostValue(s.IsSetFocusAllowed()); },
     {"IsSetFocusAllowed", {}},
     true,
     false},
    {"StartOCOMode", [](DornSiteService& s) { return s.StartOCOMode(), HostValue(); }, {"StartOCOMode", {}}, {}, {}},
    {"ShowMessageBox",
     [](DornSiteService& s) { return HostValue(s.ShowMessageBox(L"Title", L"", btnOK, icnExclamation)); },
     {"ShowMessageBox", {L"Title", L"", btnOK, icnExclamation}},
     dlgOK,
     dlgNone},
    {"SetDocModified",
     [](DornSiteService& s) { return s.SetDocModified(5), HostValue(); },
     {"SetDocModified", {5}},
     {},
     {}},
    {"ResetQuantityToDefault",
     [](DornSiteService& s) { return s.ResetQuantityToDefault(), HostValue(); },
     {"ResetQuantityToDefault", {}},
     {},
     {}},
    {"GetDefaultQty", [](DornSiteService& s) { return HostValue(s.GetDefaultQty()); }, {"GetDefaultQty", {}}, 1, 1},
    {"GetCurrentAccountMode",
     [](DornSiteService& s) { return HostValue(s.GetCurrentAccountMode()); },
     {"GetCurrentAccountMode", {}},
     L"",
     L""},
    {"SetCurrentAccount",
     [](DornSiteService& s) { return s.SetCurrentAccount(42), HostValue(); },
     {"SetCurrentAccount", {42}},
     {},
     {}},
    {"IsTIEnabledForAccount",
     [](DornSiteService& s) { return HostValue(s.IsTIEnabledForAccount(OEM_TI_DYNAMIC_TRELVO, 42)); },
     {"IsTIEnabledForAccount", {OEM_TI_DYNAMIC_TRELVO, 42}},
     true,
     false},
    {"ConvertKetraSymbolToGWSymbol",
     [](DornSiteService& s) { return HostValue(s.ConvertKetraSymbolToGWSymbol(L"ES.Z6")); },
     {"ConvertKetraSymbolToGWSymbol", {L"ES.Z6"}},
     L"ES.Z6",
     L""},
    {"EnableIcebergs",
     [](DornSiteService& s) { return s.EnableIcebergs(true), HostValue(); },
     {"EnableIcebergs", {1}},
     {},
     {}},
    {"OnMinMaxSizeChange",
     [](DornSiteService& s) { return s.OnMinMaxSizeChange(), HostValue(); },
     {"OnMinMaxSizeChange", {}},
     {},
     {}},
};

// Each call is also a call to the host (HostCallScope.h) while the host runs it.
TEST(DornSiteService, EachMethodConvertsItsArgumentsAndAnswers)
{
    for (const Case& c : kCases) {
        // A new host and service for each row, so that no reply, hook or recorded call carries
        // over to the next.
        TestHost host;
        DornSiteService site;
        ASSERT_TRUE(site.Init(host.Unknown()));
        // Drops whatever Init caused, so that the count of one below covers the row's call alone.
        host.ClearCalls();
        bool calling = false;
        // The hook is keyed by the method's name and runs while the host handles that call.
        // Because calling starts as false, a hook that did not run fails the test as well.
        host.insideCalls[c.call.method] = [&] { calling = HostCallScope::InProgress(); };
        EXPECT_EQ(c.run(site), c.withHost) << c.name;
        // Must hold before the first call is read on the next line.
        ASSERT_EQ(host.Calls().size(), 1u) << c.name;
        EXPECT_EQ(host.Calls()[0], c.call) << c.name;
        EXPECT_TRUE(calling) << c.name;
        // The scope has to end with the call; if it stayed open, later host events would be taken
        // for ones that arrive inside a call.
        EXPECT_FALSE(HostCallScope::InProgress()) << c.name;
    }
}

TEST(DornSiteService, WithoutASiteNothingIsCalledAndDefaultsAreAnswered)
{
    // Two ways to have no site, an Init that was not called and one that the host turned down.
    // Both must answer alike.
    DornSiteService never;
    TestHost refusing;
    refusing.offersSite = false;
    DornSiteService refused;
    EXPECT_FALSE(refused.Init(refusing.Unknown()));
    // A refused Init must give back what it took while asking, or the host would be kept alive by
    // a service that cannot use it.
    EXPECT_EQ(refusing.References(), 0u);
    for (DornSiteService* site : {&never, &refused}) {
        for (const Case& c : kCases)
            EXPECT_EQ(c.run(*site), c.withoutHost) << c.name;
        // These answers do not fit a HostValue row, so they are checked by hand. The chain has one
        // item because an empty one is refused even with a site, and the false would then prove
        // nothing.
        EXPECT_FALSE(site->CreateTransactionBalloon(nullptr));
        EXPECT_FALSE(site->PlaceOCOOrderChain({ZOCOChainItem()}, nullptr));
        EXPECT_FALSE(site->GetCurrentAccount());
        EXPECT_FALSE(site->GetAccountByFCMAcctID(L"SIM-1"));
        EXPECT_EQ(site->GetColorProvider(), nullptr);
    }
    EXPECT_TRUE(refusing.Calls().empty());
}

TEST(DornSiteService, OutValuesTheHostLeavesUnsetKeepTheirDefaults)
{
    TestHost host;
    DornSiteService site;
    ASSERT_TRUE(site.Init(host.Unknown()));
    // Unset makes the host return without writing the out value, so what the service put there
    // before the call is what comes back.
    host.SetReply("GetDefaultQty", HostReply::Unset());
    EXPECT_EQ(site.GetDefaultQty(), 1);
    // The written 0 replaces the default 1 although the call failed. A caller therefore cannot
    // tell a failed call from a real quantity of 0.
    host.SetReply("GetDefaultQty", HostReply::Answer(0, E_FAIL));  // the HRESULT is not examined
    EXPECT_EQ(site.GetDefaultQty(), 0);
    host.SetReply("CancelOrder", HostReply::Unset(E_FAIL));
    EXPECT_FALSE(site.CancelOrder(L"{g}"));
    // The reply is 1 and not VARIANT_TRUE, which is -1, so comparing the answer with VARIANT_TRUE
    // would turn this success into false.
    host.SetReply("CancelOrder", HostReply::Answer(1));  // any non-zero is true
    EXPECT_TRUE(site.CancelOrder(L"{g}"));
    host.SetReply("ShowMessageBox", HostReply::Unset());
    EXPECT_EQ(site.ShowMessageBox(L"", L"", btnYesNo, icnQuestion), dlgNone);
    // A null BSTR has to be caught before a std::wstring is made from it, since building one from
    // a null pointer is undefined.
    host.SetReply("ConvertKetraSymbolToGWSymbol", HostReply::Answer(nullptr));
    EXPECT_EQ(site.ConvertKetraSymbolToGWSymbol(L"X"), L"");
    host.SetReply("GetCurrentAccountMode", HostReply::Answer(L"live"));
    EXPECT_EQ(site.GetCurrentAccountMode(), L"live");
}

TEST(DornSiteService, InitTakesTheColourProviderOnlyFromASite)
{
    TestHost host;
    {
        DornSiteService site;
        ASSERT_TRUE(site.Init(host.Unknown()));
        EXPECT_EQ(site.GetColorProvider(), static_cast<IZColorProvider*>(&host));
        // One reference for the site and one for the colour provider, both counted on the same
        // host object.
        EXPECT_EQ(host.References(), 2u);
        // A host without colours is still a usable site: Init succeeds, the provider is null and
        // one reference remains.
        host.offersColors = false;
        ASSERT_TRUE(site.Init(host.Unknown()));  // a second Init releases and asks again
        EXPECT_EQ(site.GetColorProvider(), nullptr);
        EXPECT_EQ(host.References(), 1u);
        // A failed Init does not keep the earlier host; the service is left without a site.
        EXPECT_FALSE(site.Init(nullptr));
        EXPECT_EQ(host.References(), 0u);
        // Takes the references once more so that the destructor at the end of the block has
        // something to release.
        ASSERT_TRUE(site.Init(host.Unknown()));
    }
    EXPECT_EQ(host.References(), 0u);
}

TEST(DornSiteService, AccountsFromTheHostsRecord)
{
    TestHost host;
    DornSiteService site;
    ASSERT_TRUE(site.Init(host.Unknown()));
    EXPECT_FALSE(site.GetAccountByFCMAcctID(L"SIM-1"));  // the host has none
    HostAccount account;
    // Only the id and the view-only flag are set here; the texts expected below are the ones the
    // test host supplies.
    account.id = 1234;
    account.viewOnly = true;
    host.accounts[L"SIM-1"] = account;
    auto found = site.GetAccountByFCMAcctID(L"SIM-1");
    // Ends the test before an empty result is dereferenced.
    ASSERT_TRUE(found);
    EXPECT_EQ(host.Calls().back(), (HostCall{"GetAccountByFCMAcctID", {L"SIM-1"}}));
    EXPECT_EQ(GetAccountId(*found), 1234);
    EXPECT_EQ(found->FCMID, L"SIM");
    EXPECT_EQ(found->FCMAccountID, L"SIM-1");
    EXPECT_EQ(found->FCMName, L"Simulation");
    EXPECT_EQ(found->Name, L"Simulated account");
    EXPECT_TRUE(found->ViewOnly);
    EXPECT_EQ(found->FCMType, OM_FCM_SIM);

    // A host that writes the record and then answers false or fails: no account, and no text leaks.
    host.SetReply("GetAccountByFCMAcctID", HostReply::Answer(VARIANT_FALSE));
    EXPECT_FALSE(site.GetAccountByFCMAcctID(L"SIM-1"));
    // Here the HRESULT does count, unlike in GetDefaultQty: a true answer that comes with E_FAIL
    // gives no account.
    host.SetReply("GetAccountByFCMAcctID", HostReply::Answer(VARIANT_TRUE, E_FAIL));
    EXPECT_FALSE(site.GetAccountByFCMAcctID(L"SIM-1"));

    // The replies set above belong to the other method by name, so this lookup still answers from
    // the host's record.
    host.currentAccount = account;
    auto current = site.GetCurrentAccount();
    ASSERT_TRUE(current);
    EXPECT_EQ(GetAccountId(*current), 1234);
}

TEST(DornSiteService, PlacesAnOcoChainAsThirteenArrays)
{
    TestHost host;
    DornSiteService site;
    ASSERT_TRUE(site.Init(host.Unknown()));
    host.ClearCalls();
    // An empty chain is refused by the service itself, as the empty call list shows.
    EXPECT_FALSE(site.PlaceOCOOrderChain({}, nullptr));
    EXPECT_TRUE(host.Calls().empty());

    // The items differ in type, side, price, quantity, parked flag, metrics and symbol, so an
    // array with its elements out of order is noticed.
    std::vector<ZOCOChainItem> chain(3);
    for (int i = 0; i < 3; ++i) {
        ZOCOChainItem& item = chain[i];
        item.orderType = i == 0 ? OM_ORDER_TYPE_LIMIT : OM_ORDER_TYPE_STOP;
        item.side = i == 2 ? OM_ORDER_SIDE_SELL : OM_ORDER_SIDE_BUY;
        item.request = Request();
        item.request.price = 100.0 + i;
        item.request.quantity = i + 1;
        item.request.parked = i == 1;
        item.secondaryPrice = i == 2 ? 90.0 : OM_NO_PRICE;
        // Item 0 has a first metric of 0 and gets an empty text; the others give "_21_1" and
        // "_21_2".
        item.metricA = i == 0 ? 0 : 21;
        item.metricB = i;
        // An empty symbol must keep its place in the array, or the symbol of item 2 would move to
        // item 1.
        item.symbol = i == 1 ? L"" : L"ESZ6";
    }
    OMOrderStatus anchor;
    anchor.PlaceOrder = new OMPlaceLimitOrder();
    // The mixed case shows that the GUID reaches the host as the order holds it.
    anchor.PlaceOrder->UEGUID = L"{Anchor-GUID}";
    EXPECT_TRUE(site.PlaceOCOOrderChain(chain, &anchor));
    using A = std::vector<HostValue>;
    const HostValue date = HostValue(45001.5);
    // The chain is sent by column: element i of each array belongs to item i, so the thirteen
    // arrays must have equal length. After them come the item count, 3, and the GUID of the anchor
    // order.
    EXPECT_EQ(host.Calls().at(0),
              (HostCall{"PlaceOCOOrderChain",
                        {HostValue::Array(A{OM_ORDER_TYPE_LIMIT, OM_ORDER_TYPE_STOP, OM_ORDER_TYPE_STOP}),
                         HostValue::Array(A{OM_ORDER_SIDE_BUY, OM_ORDER_SIDE_BUY, OM_ORDER_SIDE_SELL}),
                         HostValue::Array(A{100.0, 101.0, 102.0}), HostValue::Array(A{OM_NO_PRICE, OM_NO_PRICE, 90.0}),
                         HostValue::Array(A{OM_DURATION_DATE, OM_DURATION_DATE, OM_DURATION_DATE}),
                         HostValue::Array(A{date, date, date}), HostValue::Array(A{0x14, 0x14, 0x14}),
                         HostValue::Array(A{1, 2, 3}), HostValue::Array(A{0, 1, 0}),
                         HostValue::Array(A{L"", L"_21_1", L"_21_2"}), HostValue::Array(A{L"ESZ6", L"", L"ESZ6"}),
                         HostValue::Array(A{3, 3, 3}), HostValue::Array(A{2, 2, 2}), 3, L"{Anchor-GUID}"}}));

    // A status without a place order has no GUID to give and must count as no anchor, without its
    // null pointer being followed.
    OMOrderStatus noPlaceOrder;
    host.SetReply("PlaceOCOOrderChain", HostReply::Answer(VARIANT_FALSE));
    // The false now comes from the host's reply, since a chain of one item does reach it, as the
    // next line confirms.
    EXPECT_FALSE(site.PlaceOCOOrderChain({chain[0]}, &noPlaceOrder));
    EXPECT_EQ(host.Calls().back().arguments.back(), HostValue());  // a null initial GUID
    EXPECT_FALSE(site.PlaceOCOOrderChain({chain[0]}, nullptr));
    EXPECT_EQ(host.Calls().back().arguments.back(), HostValue());
}

TEST(DornSiteService, NeverAsksForTheConnectionString)
{
    TestHost host;
    DornSiteService site;
    ASSERT_TRUE(site.Init(host.Unknown()));
    // The answers are ignored; the rows serve to run the methods so that their calls are recorded.
    for (const Case& c : kCases)
        c.run(site);
    site.GetCurrentAccount();
    site.PlaceOCOOrderChain({ZOCOChainItem()}, nullptr);
    site.CreateTransactionBalloon(nullptr);
    EXPECT_TRUE(host.CallsTo("GetConnectionString").empty());
    EXPECT_TRUE(host.CallsTo("ChangeStopLimitOffset").empty());
}

}  // namespace
