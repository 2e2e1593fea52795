// Every order request from the hub or the shell through the router and the site service to the host,
// and the refusal of order requests for an account that may only be viewed.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "module/hub/ZOrderStatus.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/module/router/HostRecords.h"
#include "tests/module/router/RouterFixture.h"

using namespace routertest;
using vexa::host::HostAccount;
using vexa::host::HostReply;
using vexa::host::HostValue;

namespace {

constexpr int kSecondaryPrice = 8;  // of the host's PlaceOrder arguments

// Builds requests and host records and reads back what left for the host. Tests prime the hub with
// SendWorkingOrder when they need an existing order, then compare Actions() with the exact list of
// host methods they expect.
class RouterOrders : public RouterTest {
protected:
    ZOrderRequest Request(double price, int quantity = 1)
    {
        ZOrderRequest request;
        request.price = price;
        request.quantity = quantity;
        return request;
    }
    // A working limit order of the host, filed by the hub under the GUID in lower case.
    void SendWorkingOrder(const std::wstring& guid, double price)
    {
        // Starts from a zeroed record, so just the fields that make it a buy limit order of size 1
        // in the book are filled. It enters through OnOrderEvent like an event of the host, after
        // which hub.FindOrder can return it.
        auto record = Zeroed<OrderStatusStruct>();
        record.Type = OM_ORDER_TYPE_LIMIT;
        record.OStat = OM_O_STAT_IN_ORDER_BOOK;
        record.PlaceOrder.ClientInfo.UEGUID = text(guid);
        record.PlaceOrder.Side = OM_ORDER_SIDE_BUY;
        record.PlaceOrder.Size = 1;
        record.PlaceOrder.LimitPrice = price;
        router.OnOrderEvent(&record, nullptr, 0);
    }
    ZOCOChainItem ChainItem(eOMOrderType type, double price, int quantity = 1)
    {
        ZOCOChainItem item;
        item.orderType = type;
        item.side = OM_ORDER_SIDE_BUY;
        item.request = Request(price, quantity);
        return item;
    }
    // The request is refused: the host only shows the message box (title 8101 and the text) and the hub's
    // log has one line for the action.
    void ExpectRefused(const std::function<bool()>& request, const char* action, std::uint32_t text)
    {
        // Both logs are emptied first, so the exact comparisons below concern this one request and
        // not an earlier row of the same test.
        host.ClearCalls();
        logger->lines.clear();
        EXPECT_FALSE(request());
        // The exact list proves two things at once: the message box was shown, and the order call
        // itself did not go out.
        EXPECT_EQ(Actions(), Calls{"ShowMessageBox"});
        const auto boxes = Host("ShowMessageBox");
        // Ends the check here if there is no box, because the next line reads boxes[0].
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].arguments,
                  (std::vector<HostValue>{LoadResString(8101), LoadResString(text), btnOK, icnExclamation}));
        // Widens the action character by character, which is enough for plain ASCII method names.
        // For "PlaceOrder" the expected log line starts with "DornManager::PlaceOrder: ".
        const std::wstring method(action, action + std::strlen(action));
        EXPECT_EQ(logger->lines, std::vector<std::wstring>{L"DornManager::" + method + L": " + LoadResString(text)});
    }
    // Host methods called other than the account check that precedes every order request.
    Calls Actions() const
    {
        // Order and repeats are kept, so a request sent twice or in the wrong sequence fails the
        // comparison.
        Calls methods;
        for (const std::string& method : HostMethods())
            if (method != "GetCurrentAccount")
                methods.push_back(method);
        return methods;
    }

    Texts text;
};

// The offset is 5 * 0.25 = 1.25. A buy adds it to the price, 100 + 1.25 = 101.25, and a sell
// subtracts it, 100 - 1.25 = 98.75. These numbers hold only after the symbol event, which supplies
// the tick size.
TEST_F(RouterOrders, StopLimitOrdersGetTheirSecondPriceFromTheOffset)
{
    SendSymbol(L"ES", 0.25);  // 5 ticks of 0.25 from the initial state
    EXPECT_EQ(router.GetStopLimitSecondPrice(OM_ORDER_SIDE_BUY, 100.0), 101.25);
    EXPECT_EQ(router.GetStopLimitSecondPrice(OM_ORDER_SIDE_SELL, 100.0), 98.75);
    // A side value of 0 gets the same answer as a sell.
    EXPECT_EQ(router.GetStopLimitSecondPrice(static_cast<eOMOrderSide>(0), 100.0), 98.75);

    struct Case {
        eOMOrderType type;
        eOMOrderSide side;
        double secondary;
    };
    // Only the stop-limit rows carry a computed second price. The limit and stop rows must send
    // OM_NO_PRICE in that place, so the host never receives a second price for a type that has
    // none.
    for (const Case& c : {Case{OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 101.25},
                          Case{OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_SELL, 98.75},
                          Case{OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, OM_NO_PRICE},
                          Case{OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, OM_NO_PRICE}}) {
        host.ClearCalls();
        EXPECT_TRUE(hub.PlaceOrder(c.type, c.side, Request(100.0, 3), 21, 3));
        // The argument checks index into Host("PlaceOrder")[0], so the test has to stop if the
        // call is not there.
        ASSERT_EQ(Actions(), Calls{"PlaceOrder"});
        const auto arguments = Host("PlaceOrder")[0].arguments;
        EXPECT_EQ(arguments[0], HostValue(c.type));
        EXPECT_EQ(arguments[1], HostValue(c.side));
        EXPECT_EQ(arguments[7], HostValue(100.0));
        EXPECT_EQ(arguments[kSecondaryPrice], HostValue(c.secondary)) << c.type << " " << c.side;
        EXPECT_EQ(arguments[9], HostValue(3));
        // The last two integers of the hub's call, 21 and 3, reach the host joined into one text.
        EXPECT_EQ(arguments[10], HostValue(L"_21_3"));
    }
    // The host now answers false, and that answer has to travel back through the router and the
    // hub to the caller.
    host.SetReply("PlaceOrder", HostReply::Answer(VARIANT_FALSE));
    EXPECT_FALSE(hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(100.0), 0, 0));
}

// The event brings the GUID in upper case, but the hub finds the order under "ab-cd-ef" and the
// host is given that spelling. A change to the case of the key on one side alone would make both
// requests miss their order.
TEST_F(RouterOrders, ModifyAndCancelNameTheOrderByItsLowerCaseKey)
{
    SendWorkingOrder(L"AB-CD-EF", 100.0);
    hub.ModifyOrder(L"ab-cd-ef", Request(100.5, 4));
    ASSERT_EQ(Actions(), Calls{"ModifyOrder"});
    EXPECT_EQ(Host("ModifyOrder")[0].arguments[0], HostValue(L"ab-cd-ef"));
    EXPECT_EQ(Host("ModifyOrder")[0].arguments[1], HostValue(100.5));
    EXPECT_EQ(Host("ModifyOrder")[0].arguments[2], HostValue(4));

    SendWorkingOrder(L"AB-CD-EF", 100.5);  // the host's answer: working again after the change
    // Clears the modify call from the log, so the next list holds the cancellation alone.
    host.ClearCalls();
    EXPECT_TRUE(hub.CancelOrder(L"ab-cd-ef"));
    ASSERT_EQ(Actions(), Calls{"CancelOrder"});
    EXPECT_EQ(Host("CancelOrder")[0].arguments[0], HostValue(L"ab-cd-ef"));

    // A status without place order is cancelled under the empty key.
    host.ClearCalls();
    OMOrderStatus bare;
    router.CancelOrder(bare);
    EXPECT_EQ(Host("CancelOrder")[0].arguments[0], HostValue(L""));
    EXPECT_FALSE(router.Reserved4(bare));
}

// While OCO mode is on, PlaceOrder only collects orders. SubmitOCOChain then sends them in a
// single host call whose arguments are parallel arrays: argument 0 lists the types in the order
// they were placed, and argument 13 is the number of orders, here 2.
TEST_F(RouterOrders, AnOCOChainGoesToTheHostWhole)
{
    EXPECT_TRUE(hub.EnterOCOMode(L""));
    EXPECT_EQ(Actions(), Calls{"StartOCOMode"});
    hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(99.0), 0, 0);
    hub.PlaceOrder(OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, Request(98.0), 0, 0);
    EXPECT_EQ(Actions(), Calls{"StartOCOMode"});  // kept in the hub until submitted
    hub.SubmitOCOChain();
    ASSERT_EQ(Actions(), (Calls{"StartOCOMode", "PlaceOCOOrderChain"}));
    const auto arguments = Host("PlaceOCOOrderChain")[0].arguments;
    EXPECT_EQ(arguments[0], HostValue::Array({HostValue(OM_ORDER_TYPE_LIMIT), HostValue(OM_ORDER_TYPE_STOP)}));
    EXPECT_EQ(arguments[13], HostValue(2));
}

TEST_F(RouterOrders, TheShellsRequestsReachTheHost)
{
    using vexa::host::HostCall;
    // One row for each request: the lambda makes the call and may also check its return value, and
    // expected is the single host call that must result, arguments included.
    struct Case {
        const char* name;
        std::function<void()> request;
        HostCall expected;
    };
    const Case cases[] = {
        {"cancel by side",
         [&] { EXPECT_TRUE(router.CancelOrders(OM_ORDER_SIDE_SELL, 1, 0, OM_PARKED_FLG_UNDEFINED)); },
         {"CancelOrders", {OM_ORDER_SIDE_SELL, 1, 0, OM_PARKED_FLG_UNDEFINED}}},
        {"activate",
         [&] { router.ActivateOrders(OM_ORDER_SIDE_BUY, 0, 1); },
         {"ActivateOrders", {OM_ORDER_SIDE_BUY, 0, 1}}},
        {"cancel all, liquidate all",
         [&] { EXPECT_TRUE(router.CancelAllLiquidateAll()); },
         {"CancelAllLiquidateAll", {}}},
        {"symbol", [&] { router.ChangeSymbol(L"NQ"); }, {"ChangeSymbol", {L"NQ"}}},
        {"account mode", [&] { router.GetCurrentAccountMode(); }, {"GetCurrentAccountMode", {}}},
        {"set account", [&] { router.SetCurrentAccount(5); }, {"SetCurrentAccount", {5}}},
        {"rights",
         [&] { EXPECT_TRUE(router.IsTIEnabledForAccount(OEM_TI_HUD, 5)); },
         {"IsTIEnabledForAccount", {OEM_TI_HUD, 5}}},
        {"preferences dialog", [&] { router.ShowPreferencesDialog(); }, {"ShowPreferencesDialog", {}}},
        {"document modified", [&] { router.SetDocModified(1); }, {"SetDocModified", {1}}},
        {"reset quantity", [&] { router.ResetQuantityToDefault(); }, {"ResetQuantityToDefault", {}}},
        {"default quantity", [&] { EXPECT_EQ(router.GetDefaultQty(), 1); }, {"GetDefaultQty", {}}},
        {"gateway symbol",
         [&] { EXPECT_EQ(router.ConvertKetraSymbolToGWSymbol(L"K"), L"K"); },
         {"ConvertKetraSymbolToGWSymbol", {L"K"}}},
        {"icebergs", [&] { router.EnableIcebergs(true); }, {"EnableIcebergs", {1}}},
        {"OCO mode", [&] { router.StartOCOMode(); }, {"StartOCOMode", {}}},
        {"default quantity changed", [&] { router.ChangeDefaultQuantity(3); }, {"ChangeDefaultQuantity", {3}}},
        {"default stop action",
         [&] { router.ChangeDefaultStopAction(static_cast<eZStopAction>(2)); },
         {"ChangeDefaultStopAction", {2}}},
        {"special properties",
         [&] { router.ChangeOrderSpecPropPanelShowMode(true); },
         {"ChangeOrderSpecPropPanelShowMode", {VARIANT_TRUE}}},
        {"focus", [&] { EXPECT_TRUE(router.IsSetFocusAllowed()); }, {"IsSetFocusAllowed", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.ClearCalls();
        c.request();
        std::vector<HostCall> calls;
        // Compares whole calls, because Actions() keeps only the method names and would miss a
        // wrong or swapped argument. The account query is left out since some of the rows are
        // order requests that ask for it first.
        for (const HostCall& call : host.Calls())
            if (call.method != "GetCurrentAccount")
                calls.push_back(call);
        EXPECT_EQ(calls, std::vector<HostCall>{c.expected});
    }
    // This answer is the router's own override; it is also true for a router with no site, as the
    // test without a site shows.
    EXPECT_TRUE(router.IsHeadsUpMenuAllowed());
    hubtest::FakeRouter plain;
    EXPECT_FALSE(plain.IsHeadsUpMenuAllowed());  // the interface's own answer
}

// The returned account belongs to the router and lasts only until the next query replaces it.
// Everything the test wants from the first account is therefore read before the second query is
// made.
TEST_F(RouterOrders, AccountsCarryTheHostsFields)
{
    host.currentAccount->id = 12;
    OMAccount* first = router.GetCurrentAccount();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetAccountId(*first), 12);
    EXPECT_FALSE(first->ViewOnly);
    OMAccount* second = router.GetCurrentAccount();  // replaces (and deletes) the first
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name, L"Simulated account");

    // Filed in the host's map under the id that the lookup passes. The flag set to true here is
    // what ViewOnly reports below.
    host.accounts[L"X-1"] = HostAccount{7, L"X", L"X-1", L"x", L"x", true, OM_FCM_SIM};
    OMAccount* byId = router.GetAccountByFCMAcctID(L"X-1");
    ASSERT_NE(byId, nullptr);
    EXPECT_TRUE(byId->ViewOnly);
    // An unknown id gives null rather than an empty account, so callers have to test the pointer.
    EXPECT_EQ(router.GetAccountByFCMAcctID(L"none"), nullptr);
}

// The rights object holds no answers of its own: each question becomes a host call with the
// interface first and the account second, here {10, 12}. A plain "no" and a failed call both end
// as false, so a right is granted only on a successful yes.
TEST_F(RouterOrders, TheRightsObjectAsksTheHost)
{
    IZTradingInterfaceRights* rights = router.GetTradingInterfaceRights();
    ASSERT_NE(rights, nullptr);
    EXPECT_TRUE(rights->IsTIEnabled(static_cast<eOEMTradingInterface>(10), 12));
    EXPECT_EQ(Host("IsTIEnabledForAccount").back().arguments, (std::vector<HostValue>{10, 12}));
    host.SetReply("IsTIEnabledForAccount", HostReply::Answer(VARIANT_FALSE));
    EXPECT_FALSE(rights->IsTIEnabled(OEM_TI_RESPONSIVE_TRELVO, 12));
    // Here the host call itself fails. The previous reply was a valid "no", so this covers the
    // separate path of the error result.
    host.SetReply("IsTIEnabledForAccount", HostReply::Unset(E_FAIL));
    EXPECT_FALSE(rights->IsTIEnabled(OEM_TI_DYNAMIC_TRELVO, 12));
}

// Each order request is checked at the router, not only at the hub, because the shell calls the
// router directly. The refusals share text 8102 and differ in the method named in the log.
TEST_F(RouterOrders, NoOrderRequestLeavesForAViewOnlyAccount)
{
    // The modify and cancel rows look this order up through the hub, so it must be filed before
    // they run.
    SendWorkingOrder(L"ab", 100.0);
    OMOrderStatus bare;
    struct Case {
        const char* action;
        std::function<bool()> request;
    };
    // The lambdas run inside ExpectRefused, after the account has been made view-only further
    // down. FindOrder is evaluated at that time too, not while the table is built.
    const Case cases[] = {
        {"PlaceOrder", [&] { return router.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(99.0), 0, 0); }},
        {"ModifyOrder", [&] { return router.ModifyOrder(Request(99.0), *hub.FindOrder(L"ab")->status); }},
        {"CancelOrder", [&] { return router.CancelOrder(*hub.FindOrder(L"ab")->status); }},
        {"PlaceOCOOrderChain",
         [&] { return router.PlaceOCOOrderChain({ChainItem(OM_ORDER_TYPE_LIMIT, 99.0)}, nullptr); }},
        {"CancelOrders", [&] { return router.CancelOrders(OM_ORDER_SIDE_ALL, 1, 1, OM_PARKED_FLG_UNDEFINED); }},
        {"CancelAllLiquidateAll", [&] { return router.CancelAllLiquidateAll(); }},
        {"ActivateOrders", [&] { return router.ActivateOrders(OM_ORDER_SIDE_BUY, 0, 0) != 0; }},
    };
    // Only the host's record changes and no account event is sent. The refusals therefore depend
    // on the router asking the host at the time of each request.
    host.currentAccount->viewOnly = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ExpectRefused(c.request, c.action, 8102);
    }
    // The hub's own road: the order is not placed.
    host.ClearCalls();
    // The hub passes the router's refusal on as false, and the trader still sees exactly one
    // message box.
    EXPECT_FALSE(hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(99.0), 0, 0));
    EXPECT_EQ(Actions(), Calls{"ShowMessageBox"});
}

// Three sources decide in turn: the host's current answer, then the last account event, and with
// neither the account counts as view-only. The test walks up that order, so place() gives false,
// true, false and finally true.
TEST_F(RouterOrders, WithoutTheHostsAnswerTheLastAccountEventDecides)
{
    // Takes the host's answer away, which leaves the router with account events alone.
    host.currentAccount.reset();
    auto place = [&] {
        // Clearing inside the lambda makes each Actions() check cover just the latest attempt.
        host.ClearCalls();
        return router.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(99.0), 0, 0);
    };
    // Nothing known: an account counts as view-only until the host says otherwise.
    EXPECT_FALSE(place());
    EXPECT_EQ(Actions(), Calls{"ShowMessageBox"});

    // The event arrives with ViewOnly at 0, which alone is enough to turn the refusal into a sent
    // order. Setting the field to 1 and sending the record again reverses it, so the latest event
    // counts and not the first.
    AccountStruct account{3, text(L"F"), text(L"F-3"), nullptr, nullptr, 0, OM_FCM_SIM};
    router.OnAccountEvent(&account);
    EXPECT_TRUE(place());
    EXPECT_EQ(Actions(), Calls{"PlaceOrder"});

    account.ViewOnly = 1;
    router.OnAccountEvent(&account);
    EXPECT_FALSE(place());

    // The host's answer takes precedence over the event.
    host.currentAccount = HostAccount{};
    // The last event still says view-only, but the host now reports a tradeable account, so the
    // order leaves.
    EXPECT_TRUE(place());
}

// A router that was given neither a site nor a hub must still answer every request here. Order
// requests and rights give false, accounts give null, texts come back empty and the default
// quantity is 1, so callers need no special case for a router that is not wired yet.
TEST(RouterWithoutSite, RequestsGiveTheirNeutralAnswers)
{
    DornManager router(0);
    ZOrderRequest request;
    OMOrderStatus status;
    EXPECT_EQ(router.GetDefaultQty(), 1);
    EXPECT_FALSE(router.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, request, 0, 0));
    EXPECT_FALSE(router.ModifyOrder(request, status));
    EXPECT_FALSE(router.CancelOrder(status));
    EXPECT_FALSE(router.PlaceOCOOrderChain({}, nullptr));
    EXPECT_FALSE(router.CancelOrders(OM_ORDER_SIDE_ALL, 0, 0, OM_PARKED_FLG_UNDEFINED));
    EXPECT_FALSE(router.CancelAllLiquidateAll());
    EXPECT_EQ(router.GetCurrentAccount(), nullptr);
    EXPECT_EQ(router.GetAccountByFCMAcctID(L"x"), nullptr);
    EXPECT_EQ(router.GetCurrentAccountMode(), L"");
    EXPECT_EQ(router.ConvertKetraSymbolToGWSymbol(L"x"), L"");
    EXPECT_FALSE(router.IsTIEnabledForAccount(OEM_TI_HUD, 1));
    // The rights object exists even without a site, which is why its result is used directly; it
    // just answers no.
    EXPECT_FALSE(router.GetTradingInterfaceRights()->IsTIEnabled(OEM_TI_HUD, 1));
    EXPECT_FALSE(router.IsSetFocusAllowed());
    EXPECT_TRUE(router.IsHeadsUpMenuAllowed());
    // These calls return no value. Coming back without a site to forward to is all that is
    // required of them.
    router.ShowPreferencesDialog();
    router.ChangeDefaultQuantity(2);
    router.EnableIcebergs(true);
}

// Two rules are checked before a request leaves: the quantity must be above zero, and each order
// type here except market needs a finite price that is not OM_NO_PRICE. A breach of either is
// reported with the same text, 8103.
TEST_F(RouterOrders, RequestsWithoutAValidPriceOrQuantityNeverReachTheHost)
{
    SendWorkingOrder(L"ab", 100.0);
    // NaN compares unequal to every number, itself included, so comparing with a marker value
    // cannot catch it. Infinity passes a plain "greater than" test, which is why both get rows of
    // their own.
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        const char* action;
        std::function<bool()> request;
    };
    // The market row is refused for its quantity of 0, not for its NaN price: after the loop a
    // market order with the same NaN and a quantity of 1 is accepted.
    const Case cases[] = {
        {"limit at NaN", "PlaceOrder",
         [&] { return router.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(nan), 0, 0); }},
        {"stop at infinity", "PlaceOrder",
         [&] { return router.PlaceOrder(OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_BUY, Request(inf), 0, 0); }},
        {"stop-limit at no price", "PlaceOrder",
         [&] { return router.PlaceOrder(OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_SELL, Request(OM_NO_PRICE), 0, 0); }},
        {"market of 0", "PlaceOrder",
         [&] { return router.PlaceOrder(OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, Request(nan, 0), 0, 0); }},
        {"limit of -5", "PlaceOrder",
         [&] { return router.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(99.0, -5), 0, 0); }},
        {"modify to -inf", "ModifyOrder",
         [&] { return router.ModifyOrder(Request(-inf), *hub.FindOrder(L"ab")->status); }},
        {"modify to 0", "ModifyOrder",
         [&] { return router.ModifyOrder(Request(99.0, 0), *hub.FindOrder(L"ab")->status); }},
        {"chain with a bad order", "PlaceOCOOrderChain",
         [&] {
             // The first order is valid and only the second has a bad price. The whole chain is
             // refused, because sending the remaining order alone would leave the trader with an
             // unlinked order.
             return router.PlaceOCOOrderChain(
                 {ChainItem(OM_ORDER_TYPE_LIMIT, 99.0), ChainItem(OM_ORDER_TYPE_STOP, nan)}, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.request, c.action, 8103);
    }
    // A market order needs no price; a chain's market order neither.
    host.ClearCalls();
    // Request's default quantity of 1 satisfies the quantity rule, so the price is the only thing
    // in question.
    EXPECT_TRUE(router.PlaceOrder(OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, Request(nan), 0, 0));
    EXPECT_TRUE(router.PlaceOCOOrderChain({ChainItem(OM_ORDER_TYPE_MARKET, nan)}, nullptr));
    EXPECT_EQ(Actions(), (Calls{"PlaceOrder", "PlaceOCOOrderChain"}));
}

// The host can write a yes and still return a failure code. The code wins: a caller told true
// would believe an order was placed, changed or cancelled when the call had failed.
TEST_F(RouterOrders, AFailedHostCallIsARefusalWhateverItWrote)
{
    // Filed before the failing replies are set, since the modify and cancel requests need an order
    // that the hub knows.
    SendWorkingOrder(L"ab", 100.0);
    // Each method is made to write VARIANT_TRUE and return E_FAIL, so reading the written value
    // without checking the result would give true.
    for (const char* method : {"PlaceOrder", "ModifyOrder", "CancelOrder", "CancelAllLiquidateAll"})
        host.SetReply(method, HostReply::Answer(VARIANT_TRUE, E_FAIL));
    EXPECT_FALSE(router.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Request(99.0), 0, 0));
    EXPECT_FALSE(router.ModifyOrder(Request(99.0), *hub.FindOrder(L"ab")->status));
    EXPECT_FALSE(router.CancelOrder(*hub.FindOrder(L"ab")->status));
    EXPECT_FALSE(router.CancelAllLiquidateAll());
}

}  // namespace
