// Every host event from the host's record through the router to the hub and its listeners.
#include "tests/module/router/HostRecords.h"
#include "tests/module/router/RouterFixture.h"

#include "host/session/VexaControlForwarder.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "resources/library/ResourceLibraryRegistry.h"

#include <cmath>
#include <limits>

using namespace routertest;

namespace {

// Adds order records and their texts to the router fixture. The tests call the router as the host
// would, then check what the listener heard and what the hub kept.
class RouterEvents : public RouterTest {
protected:
    // Builds a working buy order for 2 ES. Fields not set here stay zero, so their texts are null.
    // The record only points to its texts, which the fixture's text member owns, and copies of it
    // share them.
    OrderStatusStruct LimitOrder(const std::wstring& guid, double price)
    {
        auto record = Zeroed<OrderStatusStruct>();
        record.Type = OM_ORDER_TYPE_LIMIT;
        record.OStat = OM_O_STAT_IN_ORDER_BOOK;
        record.PlaceOrder.ClientInfo.UEGUID = text(guid);
        record.PlaceOrder.ClientInfo.Symbol = text(L"ES");
        record.PlaceOrder.Side = OM_ORDER_SIDE_BUY;
        record.PlaceOrder.Size = 2;
        record.PlaceOrder.LimitPrice = price;
        return record;
    }

    // Outlives the test body, and with it the records that point to its texts, but goes before the
    // RouterTest base is destroyed.
    Texts text;
};

TEST_F(RouterEvents, AnOrderEventReachesTheHubUnderItsLowerCaseKey)
{
    OrderStatusStruct record = LimitOrder(L"AB-CD", 100.25);
    OrderTransactionStruct transaction = Zeroed<OrderTransactionStruct>();
    transaction.TransID = text(L"1");
    // The last argument is the number of transactions behind the pointer; an event without any
    // passes null and 0.
    router.OnOrderEvent(&record, &transaction, 1);
    ASSERT_EQ(listener.Count("OnOrders"), 1);
    const auto orders = listener.LastOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].key, L"ab-cd");
    EXPECT_EQ(orders[0].price, 100.25);
    EXPECT_EQ(orders[0].size, 2);
    EXPECT_EQ(orders[0].transactions, 1);
    // The hub finds the order under the same lower-case key that the listener was given, although
    // the host wrote AB-CD.
    EXPECT_NE(hub.FindOrder(L"ab-cd"), nullptr);
}

TEST_F(RouterEvents, AnEventOfUnknownTypeStillEndsTheOrderItNames)
{
    // Files the order under the key ab as a limit order, so that the later event with an unknown
    // type has something to apply to.
    OrderStatusStruct working = LimitOrder(L"AB", 100.0);
    router.OnOrderEvent(&working, nullptr, 0);
    // Drops whatever was logged so far, because the whole log is compared at the end.
    logger->lines.clear();
    // A fill or a cancel must not be lost: it applies to the order as the kind it was filed with.
    for (int type : {0, 5}) {
        // The hub holds no EF order, and an unknown type does not say what kind to file it as, so
        // both events are dropped with a log line.
        OrderStatusStruct other = LimitOrder(L"EF", 99.0);
        other.Type = static_cast<eOMOrderType>(type);
        router.OnOrderEvent(&other, nullptr, 0);
    }
    EXPECT_EQ(hub.FindOrder(L"ef"), nullptr);
    // The identifier comes in lower case this time and still meets the order filed from AB, since
    // both give the key ab.
    OrderStatusStruct filled = LimitOrder(L"ab", 100.0);
    filled.Type = static_cast<eOMOrderType>(7);
    filled.OStat = OM_O_STAT_FILLED;
    router.OnOrderEvent(&filled, nullptr, 0);
    // The fill takes the order out of the hub, yet the listener still gets it one last time with
    // the filled state.
    EXPECT_EQ(hub.FindOrder(L"ab"), nullptr);
    ASSERT_EQ(listener.LastOrders().size(), 1u);
    EXPECT_EQ(listener.LastOrders()[0].stat, OM_O_STAT_FILLED);
    EXPECT_EQ(logger->lines,
              (std::vector<std::wstring>{
                  L"DornManager::OnOrderEvent: An order event of unknown order type 0 for an order the view does "
                  L"not hold was dropped.",
                  L"DornManager::OnOrderEvent: An order event of unknown order type 5 for an order the view does "
                  L"not hold was dropped.",
                  L"DornManager::OnOrderEvent: An order event of unknown order type 7 was applied to the order as "
                  L"the kind it was filed with."}));
}

TEST_F(RouterEvents, MoreTransactionsThanAnOrderKeepsLeaveTheOldestOut)
{
    // Two transactions too many. Numbering them from 1 makes it visible which ones are left out.
    OrderStatusStruct record = LimitOrder(L"AB", 100.0);
    std::vector<OrderTransactionStruct> transactions(Borvik::Container::kMaxCapacity + 2,
                                                     Zeroed<OrderTransactionStruct>());
    for (std::size_t i = 0; i < transactions.size(); ++i)
        transactions[i].TransID = text(std::to_wstring(i + 1));  // oldest first, as hosts report them
    router.OnOrderEvent(&record, transactions.data(), static_cast<int>(transactions.size()));
    // A reference into the order the hub holds, not a copy, so it is good only while that order
    // stays filed.
    const OMSortedOrderTransactionList& kept = hub.FindOrder(L"ab")->status->Transactions;
    ASSERT_EQ(kept.GetCount(), Borvik::Container::kMaxCapacity);
    // The last number is 16352, so 16350 are kept. Numbers 1 and 2 fall out, the first kept is 3,
    // and the order of the rest is unchanged.
    EXPECT_EQ(kept.GetAt(0)->TransID, CString(L"3"));
    EXPECT_EQ(kept.GetAt(kept.GetCount() - 1)->TransID, CString(L"16352"));
    EXPECT_EQ(logger->lines, (std::vector<std::wstring>{L"DornManager::OnOrderEvent: An order event carried more "
                                                        L"transactions than an order keeps; the 2 oldest were left "
                                                        L"out."}));
}

TEST_F(RouterEvents, PricesThatAreNotFiniteCountAsNoPrice)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A row at an infinite price is dropped and a negative quantity is no quantity: the best bid stays a
    // price of the book.
    const DOMDataStruct levels[] = {{inf, 0, 9}, {100.0, 0, 4}, {100.25, 2, -3}, {-inf, 0, 1}};
    // An infinite last trade price must end up as OM_NO_PRICE and must not add a level to the
    // book.
    const LastTradeInfoStruct lastTrade{inf, 0, 2};
    router.OnQuoteDOMEvent(4, levels, &lastTrade);
    std::unique_ptr<ZDOMDataEx> depth = hub.GetDomData();
    // The bid of 9 at infinity would win if its row were kept, and so would 100.25 if its -3
    // counted as a bid. With both ignored 100.0 is left, while the ask of 2 at 100.25 still
    // counts.
    EXPECT_EQ(depth->GetBestBid(), 100.0);
    EXPECT_EQ(depth->GetBestAsk(), 100.25);
    EXPECT_EQ(depth->lastTradePrice, OM_NO_PRICE);

    // A tick size that is not finite and positive is unknown: no stop-limit offset from it.
    for (double tick : {0.0, -0.25, inf, std::nan("")}) {
        // Names the tick size in a failure message, as the four rounds share the same checks.
        SCOPED_TRACE(tick);
        SendSymbol(L"ES", tick);
        EXPECT_EQ(hub.GetSymbolInfo().TickSize, OM_NO_PRICE);
        EXPECT_EQ(router.GetStopLimitOffsetPrice(), 0.0);
    }
    // The symbol matches the current one, so the range is really set: the infinite high and low
    // are each replaced by OM_NO_PRICE instead of the event being skipped.
    router.OnQuoteExEvent({L"", L"ES", inf, inf, -inf, 5.0, true});
    EXPECT_EQ(hub.GetPriceRange(), std::make_pair(OM_NO_PRICE, OM_NO_PRICE));
}

TEST_F(RouterEvents, DepthAndVolumes)
{
    const DOMDataStruct levels[] = {{100.0, 5, 0}, {99.75, 0, 3}};  // price, ask, bid
    const LastTradeInfoStruct lastTrade{100.5, 0, 2};
    router.OnQuoteDOMEvent(2, levels, &lastTrade);
    ASSERT_EQ(listener.depths.size(), 1u);
    // The two levels and the appended last-trade level.
    ASSERT_EQ(listener.depths[0].size(), 3u);
    EXPECT_EQ(listener.depths[0][2].price, 100.5);
    std::unique_ptr<ZDOMDataEx> depth = hub.GetDomData();
    // The bid is taken from 99.75 and the ask from 100.0, the rows with a quantity on that side;
    // the last trade at 100.5 moves neither.
    EXPECT_EQ(depth->GetBestBid(), 99.75);
    EXPECT_EQ(depth->GetBestAsk(), 100.0);
    EXPECT_EQ(depth->lastTradePrice, 100.5);

    hub.SetDisplayTradeVolumeMode(1);  // volumes are broadcast only while shown
    // Both rows have the same price. The first one stands, giving (1, 2), and the second neither
    // replaces it nor adds to it.
    const VolumeDataStruct volumes[] = {{100.0, 1, 2}, {100.0, 3, 4}};
    const VolumeStatisticsStruct statistics{1, 2.0, 3.0, 100.0, 99.75, 100.0, 9};
    router.OnVolumeUpdateEvent(volumes, 2, &statistics);
    ASSERT_EQ(listener.volumes.size(), 1u);
    EXPECT_EQ(listener.volumes[0].volumes.at(100.0), std::make_pair(1, 2));
    // The total comes from the statistics record: the four quantities above would add up to 10,
    // not 9.
    EXPECT_EQ(hub.GetVolumeMap().totalVolume, 9);
}

TEST_F(RouterEvents, TheThermometerSetsThePriceRangeOnlyForTheCurrentSymbol)
{
    SendSymbol(L"ES", 0.25);
    // Removes the calls caused by sending the symbol, so that the lists below hold the quote's
    // calls alone.
    listener.calls.clear();
    router.OnQuoteExEvent({L"", L"NQ", 1.0, 9.0, 2.0, 5.0, true});
    // A quote for another symbol still reaches the listeners as thermometer data; it is just the
    // price range that is left alone.
    EXPECT_EQ(listener.calls, Calls{"OnThermometerData"});
    router.OnQuoteExEvent({L"", L"es", 1.0, 9.0, 2.0, 5.0, true});  // the comparison is exact
    EXPECT_EQ(listener.Count("OnPriceRange"), 0);

    listener.calls.clear();
    router.OnQuoteExEvent({L"", L"ES", 1.0, 9.0, 2.0, 5.0, true});
    // The order matters here: listeners hear the new range before the thermometer data.
    EXPECT_EQ(listener.calls, (Calls{"OnPriceRange", "OnThermometerData"}));
    // In the event the high of 9.0 stands before the low of 2.0, while the range is passed on with
    // the low first.
    EXPECT_EQ(payloads.ranges.back(), std::make_pair(2.0, 9.0));  // (low, high)
    EXPECT_EQ(hub.GetPriceRange(), std::make_pair(2.0, 9.0));
    EXPECT_EQ(listener.symbols.back(), L"ES");  // the thermometer's symbol
}

TEST_F(RouterEvents, SymbolsKeepTheRoutersCopyAndTickSize)
{
    SendSymbol(L"ES", 0.25);
    EXPECT_EQ(listener.symbols, std::vector<std::wstring>{L"ES"});
    EXPECT_EQ(hub.GetSymbolInfo().Symbol, L"ES");
    EXPECT_EQ(router.GetCurrentSymbol().TickSize, 0.25);
    // 5 ticks of 0.25 make 1.25.
    EXPECT_EQ(router.GetStopLimitOffsetPrice(), 1.25);  // the initial 5 ticks

    Texts text;
    SymbolInfoStruct reference = Zeroed<SymbolInfoStruct>();
    reference.Symbol = text(L"SPX");
    // Differs from the 0.25 of ES on purpose: if the router took it over, the offset would become
    // 5 times 0.01, or 0.05.
    reference.TickSize = 0.01;
    router.OnReferenceSymbolEvent(&reference);
    EXPECT_EQ(payloads.referenceSymbols, std::vector<std::wstring>{L"SPX"});
    EXPECT_EQ(router.GetCurrentSymbol().Symbol, L"ES");  // the router keeps nothing of it
    EXPECT_EQ(router.GetStopLimitOffsetPrice(), 1.25);
}

TEST_F(RouterEvents, PositionsCarryTheProfitOrLossBeside)
{
    router.OnPositionEvent(4, 100.5, 12.0, -7.5, 0, 1, 1);
    ASSERT_EQ(payloads.positions.size(), 1u);
    EXPECT_EQ(payloads.positions[0].state, 5);
    // The profit or loss is not part of the position record but travels next to it as a separate
    // value.
    EXPECT_EQ(payloads.positionValues[0], std::vector<double>{-7.5});
    EXPECT_EQ(hub.GetPositionDetails().state, 5);

    Texts text;
    const sNetOpenPosition net{3.0, 1.0, 100.0, 4.5, 0, VARIANT_TRUE, 0, 0};
    const sNetOpenPositionDetail line{text(L"ESZ5"), 3.0, 1.0, 100.0, 4.5, 0};
    router.OnNetPositionEvent(&net, 1, &line);
    EXPECT_EQ(payloads.positions.back().contractLines.size(), 1u);
    EXPECT_EQ(payloads.positionValues.back(), std::vector<double>{4.5});
    // No detail lines, so null is allowed with the count 0. The lines of the event before must not
    // linger in the new position.
    router.OnNetPositionEvent(&net, 0, nullptr);
    EXPECT_TRUE(payloads.positions.back().contractLines.empty());
}

TEST_F(RouterEvents, EnablementsAndTheirStatus)
{
    BSTR fcm = text(L"FCM");
    BSTR instrument = text(L"ES");
    // A text that enables nothing: the object, then the status text 101 with (false, true).
    router.OnOrderEnablementEvent(fcm, instrument, text(L"0;"), SMART_OE_ALL);
    // The order is fixed: listeners get the enablements first and the status that describes them
    // second.
    EXPECT_EQ(listener.calls, (Calls{"OnOrderOptionsEnablements", "OnEnablementStatus"}));
    EXPECT_EQ(listener.statusTexts.back(), LoadResString(101));
    // Without this check a missing resource would pass, as both sides of the comparison above
    // would be empty.
    EXPECT_FALSE(listener.statusTexts.back().empty());
    EXPECT_EQ(listener.statusFlags.back(), std::make_pair(false, true));
    EXPECT_EQ(hub.GetEnablementStatusText(), LoadResString(101));

    router.OnOrderEnablementEvent(fcm, instrument, text(kFullEnablementString), SMART_OE_ALL);
    // A text that enables orders clears the status and flips both flags, so nothing of the earlier
    // refusal stays on display.
    EXPECT_EQ(listener.statusTexts.back(), L"");
    EXPECT_EQ(listener.statusFlags.back(), std::make_pair(true, false));

    // An event the enablements cannot be made of (legs that do not match): the hub hears nothing.
    listener.calls.clear();
    // The escape takes exactly four digits, so the symbol is an A, a soft hyphen and a B.
    router.OnOrderEnablementEvent(fcm, text(L"A\u00ADB"), text(L"0;"), SMART_OE_ALL);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(RouterEvents, AccountsReportsWorkUpsAndFailedResolutions)
{
    AccountStruct account{31, text(L"F"), text(L"F-31"), nullptr, text(L"name"), 0, OM_FCM_UNDEFINED};
    router.OnAccountEvent(&account);
    EXPECT_EQ(listener.accounts, std::vector<int>{31});

    CancelOrdersReport report;
    CancelOrdersReport out;
    // A value that no report has set, to prove that the call overwrites the caller's record even
    // before the first report.
    out.buyOrders = 99;
    router.GetLastCancelReport(out);
    EXPECT_EQ(out.buyOrders, 0);  // zero before any report
    report.buyOrders = 2;
    report.sellOrdersGlobal = 5;
    report.hasOpenPositions = true;
    router.OnCancelReportEvent(report);
    ASSERT_EQ(payloads.cancelReports.size(), 1u);
    EXPECT_EQ(payloads.cancelReports[0].sellOrdersGlobal, 5);
    // The router keeps the last report, so it can be asked for again after the listeners were
    // told.
    router.GetLastCancelReport(out);
    EXPECT_EQ(out.buyOrders, 2);
    EXPECT_TRUE(out.hasOpenPositions);

    const WorkUpMessage workUp{100.25, -3};
    router.OnWorkUpEvent(&workUp);
    router.OnWorkUpEvent(nullptr);
    // Two calls but one message: the null record is ignored, and the negative state of the other
    // arrives unchanged.
    ASSERT_EQ(payloads.workUps.size(), 1u);
    EXPECT_EQ(payloads.workUps[0].price, 100.25);
    EXPECT_EQ(payloads.workUps[0].state, -3);

    router.OnResolutionFailedEvent();
    EXPECT_EQ(listener.Count("OnResolutionFailed"), 1);
}

TEST_F(RouterEvents, TheForwarderChecksArgumentsAndBuildsTheTwoRecordsOfItsOwn)
{
    vexa::host::VexaControlForwarder control(router);
    SendSymbol(L"ES", 0.25);
    ThermometerDataStruct thermometer{1.0, 9.0, 2.0, 5.0, 1};
    // The host passes the symbol beside the record. The forwarder joins the two into one quote
    // event, and the range is set because the symbol is the current one.
    EXPECT_EQ(control.OnQuoteExEvent(text(L"ES"), &thermometer), S_OK);
    EXPECT_EQ(hub.GetPriceRange(), std::make_pair(2.0, 9.0));
    // Seven different values, so that two fields swapped while copying would show up below. The
    // last one, 7, becomes a plain true.
    CancelReportStruct report{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(control.OnCancelReportEvent(&report), S_OK);
    ASSERT_EQ(payloads.cancelReports.size(), 1u);
    const CancelOrdersReport& received = payloads.cancelReports[0];
    EXPECT_EQ(std::vector<int>({received.buyOrders, received.sellOrders, received.buyOrdersAllSymbols,
                                received.sellOrdersAllSymbols, received.buyOrdersGlobal, received.sellOrdersGlobal}),
              std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(received.hasOpenPositions);

    // Missing records are refused before the router hears of them.
    OrderStatusStruct order = LimitOrder(L"AB", 100.0);
    // A valid last trade, so that the missing levels are the sole reason for the refusal in that
    // call.
    LastTradeInfoStruct lastTrade{};
    // The first entry has a valid order but no transactions. The forwarder refuses that even with
    // the count 0, although the router itself accepts it.
    const HRESULT refused[] = {
        control.OnOrderEvent(&order, nullptr, 0),
        control.OnOrderEvent(nullptr, nullptr, 0),
        control.OnQuoteDOMEvent(nullptr, 0, &lastTrade),
        control.OnQuoteExEvent(nullptr, &thermometer),
        control.OnVolumeUpdateEvent(nullptr, 1, nullptr),
        control.OnSymbolEvent(nullptr),
        control.OnNetPositionEvent(nullptr, 0, nullptr),
        control.OnOrderEnablementEvent(nullptr, nullptr, nullptr, ESmartOrderEnablements{}),
        control.OnAccountEvent(nullptr),
        control.OnCancelReportEvent(nullptr),
    };
    for (HRESULT hr : refused)
        EXPECT_EQ(hr, E_POINTER);
    // The valid order in the first refused call must not have slipped through to the hub.
    EXPECT_EQ(listener.Count("OnOrders"), 0);
    // Missing tabs are answered with E_INVALIDARG, unlike the missing records above.
    EXPECT_EQ(control.SetTabsSettings(nullptr, 4, 0), E_INVALIDARG);
}

// Before Attach the router has no hub: every handler does nothing.
TEST(RouterWithoutHub, HandlersAndSettingsDoNothing)
{
    DornManager router(0);
    Texts text;
    SymbolInfoStruct symbol = Zeroed<SymbolInfoStruct>();
    // A tick size that would be visible in the router's copy, had the event been stored without a
    // hub.
    symbol.TickSize = 0.25;
    router.OnSymbolEvent(&symbol);
    EXPECT_EQ(router.GetCurrentSymbol().TickSize, OM_NO_PRICE);
    router.OnCancelReportEvent(CancelOrdersReport{});
    router.OnQuoteExEvent({});
    router.OnResolutionFailedEvent();
    router.ChangeActiveTab();
    router.SetPreferences(nullptr);
    // Filled with 5 to show that the sizes are overwritten with zero, not left as the caller had
    // them.
    MinMaxInfo info{{5, 5}, {5, 5}};
    router.GetMinMaxInfo(&info);
    EXPECT_EQ(info.MinSize.cx, 0);
    EXPECT_EQ(info.MaxSize.cy, 0);
    TabSettingsStruct tabs[4] = {};
    int active = 0;
    // The array and the count of 4 fit together, so the error comes from the missing hub and not
    // from the arguments.
    EXPECT_EQ(router.SetTabsSettings(tabs, 4, 0), E_UNEXPECTED);
    EXPECT_EQ(router.GetTabsSettings(tabs, 4, &active), E_UNEXPECTED);
}

}  // namespace
