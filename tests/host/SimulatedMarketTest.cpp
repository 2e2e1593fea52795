/*
 * Drives SimulatedMarket step by step and checks what it reports, both straight to a recording
 * control and through the order calls of TestHost. An order changes state as soon as Place, Move,
 * Trade or a host call makes it fill, and StateOf shows that at once. The matching events wait in
 * the market until Deliver hands them to a control, so tests call Deliver before they read what
 * ControlEvents recorded. With the host's inside-call switch on, the waiting events arrive before
 * the order call returns.
 */
#include <gtest/gtest.h>

#include "host/SimulatedMarket.h"
#include "platform/core/clock.h"

namespace {

using vexa::host::SimulatedMarket;

// What the control would receive: the last record of each event kind.
class ControlEvents final : public IVexaControl {
public:
    struct Order {
        std::wstring guid;
        eOMOrderStat stat;
        int fillSize;
        double fillPrice;
        std::vector<eOMTransactionStat> transactions;
    };
    // Orders and accounts grow with each event, while the other fields are overwritten. A test
    // that looks at one step alone clears orders first.
    std::vector<Order> orders;
    std::vector<DOMDataStruct> depth;
    LastTradeInfoStruct lastTrade{};
    std::vector<VolumeDataStruct> volumes;
    int totalVolume = 0;
    std::wstring symbol;
    double tickSize = 0;
    std::vector<std::wstring> accounts;

    STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    // The count is constant and Release deletes nothing, because the fixture owns this object as a
    // plain member.
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    // Calls that no test here looks at answer S_OK and record nothing; the getters among them
    // leave their out parameters as the caller set them.
    STDMETHOD(SetTabsSettings)(TabSettingsStruct*, INT, LONG) override { return S_OK; }
    STDMETHOD(GetTabsSettings)(TabSettingsStruct*, INT, LONG*) override { return S_OK; }
    STDMETHOD(SetPreferences)(TrelvoPrefStruct*) override { return S_OK; }
    STDMETHOD(SetQuantity)(LONG) override { return S_OK; }
    STDMETHOD(IsQuantityModified)(LONG*) override { return S_OK; }
    STDMETHOD(SetScaleCompressionRatio)(BSTR, INT) override { return S_OK; }
    STDMETHOD(SetScaleCompressionModeState)(BSTR, LONG) override { return S_OK; }
    STDMETHOD(GetScaleCompressionModeState)(BSTR, LONG*) override { return S_OK; }
    STDMETHOD(OnOrderEvent)(OrderStatusStruct* status, OrderTransactionStruct* transactions, INT count) override
    {
        // The guid is copied into a wstring, so the record stays readable after the sender has
        // freed its texts. The transaction list starts empty and is filled below.
        Order order{platform::WideFromBstr(status->PlaceOrder.ClientInfo.UEGUID),
                    status->OStat,
                    status->FillSize,
                    status->AverageFillPrice,
                    {}};
        // Only the status of each transaction is kept, in the order sent; a count of 0 leaves the
        // list empty.
        for (int i = 0; i < count; ++i)
            order.transactions.push_back(transactions[i].TStat);
        orders.push_back(order);
        return S_OK;
    }
    STDMETHOD(OnQuoteDOMEvent)(DOMDataStruct* rows, INT count, LastTradeInfoStruct* last) override
    {
        // Assigning replaces the former book, so an event with no rows would leave depth empty.
        depth.assign(rows, rows + count);
        // The trade record is read without a null check: a sender must pass one with each book.
        lastTrade = *last;
        return S_OK;
    }
    STDMETHOD(OnQuoteExEvent)(BSTR, ThermometerDataStruct*) override { return S_OK; }
    STDMETHOD(OnVolumeUpdateEvent)(VolumeDataStruct* rows, INT count, VolumeStatisticsStruct* statistics) override
    {
        // Like depth, the rows are those of the latest event, not a running list. The statistics
        // record must not be null.
        volumes.assign(rows, rows + count);
        totalVolume = statistics->TotalVolume;
        return S_OK;
    }
    STDMETHOD(OnSymbolEvent)(SymbolInfoStruct* info) override
    {
        symbol = platform::WideFromBstr(info->Symbol);
        tickSize = info->TickSize;
        return S_OK;
    }
    STDMETHOD(OnReferenceSymbolEvent)(SymbolInfoStruct*) override { return S_OK; }
    STDMETHOD(OnPositionEvent)(LONG, double, double, double, LONG, LONG, LONG) override { return S_OK; }
    STDMETHOD(OnNetPositionEvent)(sNetOpenPosition*, INT, sNetOpenPositionDetail*) override { return S_OK; }
    STDMETHOD(OnOrderEnablementEvent)(BSTR, BSTR, BSTR, ESmartOrderEnablements) override { return S_OK; }
    STDMETHOD(OnResolutionFailedEvent)(BSTR) override { return S_OK; }
    STDMETHOD(OnAccountEvent)(AccountStruct* account) override
    {
        accounts.push_back(platform::WideFromBstr(account->FCMAccountID));
        return S_OK;
    }
    STDMETHOD(OnCancelReportEvent)(CancelReportStruct*) override { return S_OK; }
    STDMETHOD(OnWorkUpEvent)(WorkUpMessage*) override { return S_OK; }
    STDMETHOD(EnableIcebergs)(LONG) override { return S_OK; }
    STDMETHOD(GetOrderDurationFillPolicy)(ZDuration*, DATE*, ZFillPolicy*) override { return S_OK; }
    STDMETHOD(SetOrderDurationFillPolicy)(ZDuration, DATE, ZFillPolicy) override { return S_OK; }
};

class Market : public ::testing::Test {
protected:
    // Declared first, so manual time is in force before the market is built and lasts until the
    // market is gone.
    platform::ScopedManualClock clock;
    SimulatedMarket market;
    ControlEvents control;
};

TEST_F(Market, DeliversTheInstrumentAndItsDepth)
{
    market.DeliverSymbol(control);
    EXPECT_EQ(control.symbol, L"ESZ6");
    EXPECT_EQ(control.tickSize, 0.25);
    market.Deliver(control);
    // Rows ascend by price: row 0 at 4324.0 is four ticks of 0.25 under the best bid in row 4, and
    // the best ask follows in row 5.
    ASSERT_EQ(control.depth.size(), 10u);
    EXPECT_EQ(control.depth[4].Price, 4325.0);
    EXPECT_EQ(control.depth[4].BidQuantity, 10);
    EXPECT_EQ(control.depth[5].Price, 4325.25);
    EXPECT_EQ(control.depth[5].AskQuantity, 10);
    EXPECT_EQ(control.depth[0].Price, 4324.0);
    // Emptied by hand, so that it stays empty only if the next Deliver sends no book at all; a
    // repeated book would fill it again.
    control.depth.clear();
    market.Deliver(control);  // nothing changed
    EXPECT_TRUE(control.depth.empty());
    // Two ticks down take the best bid from 4325.0 to 4324.5, and it stays in row 4.
    market.Move(-2);
    market.Deliver(control);
    EXPECT_EQ(control.depth[4].Price, 4324.5);
}

TEST_F(Market, OrdersFillWhenTheMarketReachesThem)
{
    // With the market at 4325.0 to 4325.25, the buy limit lies under the ask, the sell stop under
    // the bid and the buy stop-limit above the ask, so these three rest. The market order fills
    // inside Place.
    const std::wstring limit = market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 4324.0, OM_NO_PRICE, 2);
    const std::wstring stop = market.Place(OM_ORDER_TYPE_STOP, OM_ORDER_SIDE_SELL, 4324.5, OM_NO_PRICE, 1);
    const std::wstring stopLimit = market.Place(OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 4326.0, 4326.0, 1);
    const std::wstring now = market.Place(OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_BUY, OM_NO_PRICE, OM_NO_PRICE, 3);
    // Guids are numbered in the order of placing, starting at 1.
    EXPECT_EQ(limit, L"{00000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(market.StateOf(now), OM_O_STAT_FILLED);
    market.Deliver(control);
    // One event per order, in the order of placing, so index 3 is the market order.
    ASSERT_EQ(control.orders.size(), 4u);
    EXPECT_EQ(control.orders[0].stat, OM_O_STAT_IN_ORDER_BOOK);
    EXPECT_EQ(control.orders[0].transactions, (std::vector{OM_T_STAT_IN_TRANSIT, OM_T_STAT_ACK_PLACE}));
    EXPECT_EQ(control.orders[3].fillPrice, 4325.25);  // the market order took the ask

    control.orders.clear();
    market.Move(-3);  // bid 4324.25: the stop is reached, the limit not yet
    market.Deliver(control);
    ASSERT_EQ(control.orders.size(), 1u);
    EXPECT_EQ(control.orders[0].guid, stop);
    // The triggered stop sells at the bid, one tick worse than its own price of 4324.5.
    EXPECT_EQ(control.orders[0].fillPrice, 4324.25);
    // The trade fills the resting buy although the ask is still 4324.5; it leaves the quotes
    // alone, so the next Move counts from there: 4324.5 + 8 * 0.25 = 4326.5.
    market.Trade(4324.0, 5);  // a trade at the limit fills it
    EXPECT_EQ(market.StateOf(limit), OM_O_STAT_FILLED);
    market.Move(8);  // ask 4326.5 triggers the stop-limit, whose limit 4326.0 is not reached
    EXPECT_EQ(market.StateOf(stopLimit), OM_O_STAT_IN_ORDER_BOOK);
    // Two ticks back bring the ask to 4326.0, which the buy limit of 4326.0 accepts.
    market.Move(-2);
    EXPECT_EQ(market.StateOf(stopLimit), OM_O_STAT_FILLED);
    market.Deliver(control);
    // Only the 5 contracts of Trade count as volume, at a single price; the fills of the test's
    // own orders add nothing.
    EXPECT_EQ(control.totalVolume, 5);
    ASSERT_EQ(control.volumes.size(), 1u);
    EXPECT_EQ(control.lastTrade.LastTrade, 4324.0);
}

TEST_F(Market, OrdersPlacedThroughTheHostCanBeModifiedAndCancelled)
{
    vexa::host::TestHost host;
    host.market = &market;
    BSTR guid = nullptr;
    VARIANT_BOOL placed = VARIANT_FALSE;
    // The sell limit at 4330.0 is above the bid of 4325.0, so it rests. The guid handed back
    // belongs to the caller, who needs it for the calls below and frees it after the last one.
    host.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, OM_DURATION_DAY, 0.0, 0, 0, 0, 4330.0, OM_NO_PRICE, 4,
                    nullptr, OM_AGG_FLG_UNDEFINED, 0, 0, &guid, &placed);
    ASSERT_TRUE(placed);
    const std::wstring id = platform::WideFromBstr(guid);
    EXPECT_EQ(market.StateOf(id), OM_O_STAT_IN_ORDER_BOOK);
    VARIANT_BOOL done = VARIANT_FALSE;
    host.ModifyOrder(guid, 4325.0, 4, OM_AGG_FLG_UNDEFINED, &done);  // now at the bid: it fills
    EXPECT_TRUE(done);
    EXPECT_EQ(market.StateOf(id), OM_O_STAT_FILLED);
    host.CancelOrder(guid, &done);
    EXPECT_FALSE(done);  // a filled order no longer works
    SysFreeString(guid);

    // Far under the ask, so the order is still working when it is cancelled.
    const std::wstring resting = market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 4300.0, OM_NO_PRICE, 1);
    EXPECT_TRUE(market.Cancel(resting));
    EXPECT_EQ(market.StateOf(resting), OM_O_STAT_CANCELLED);
    market.Deliver(control);
    EXPECT_EQ(control.orders.back().transactions.back(), OM_T_STAT_ACK_CANCEL);
}

TEST_F(Market, TheHostAnswersInsideItsOrderCallsWhenAskedTo)
{
    vexa::host::TestHost host;
    host.market = &market;
    host.control = &control;
    VARIANT_BOOL done = VARIANT_FALSE;
    BSTR guid = nullptr;
    const auto place = [&] {
        // Frees the guid of the order before, or nothing on the first call, since SysFreeString
        // accepts null.
        SysFreeString(guid);
        host.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, OM_DURATION_DAY, 0.0, 0, 0, 0, 4330.0, OM_NO_PRICE, 4,
                        nullptr, OM_AGG_FLG_UNDEFINED, 0, 0, &guid, &done);
    };
    place();
    EXPECT_TRUE(control.orders.empty());  // the events wait for the next delivery

    host.confirmInsideOrderCalls = true;
    host.resendAccountInsideOrderCalls = true;
    place();
    EXPECT_EQ(control.accounts, std::vector<std::wstring>{L"SIM-1"});
    ASSERT_EQ(control.orders.size(), 2u);  // both orders' events, before PlaceOrder returned
    // At 4331.0 the sell still lies above the bid, so it keeps working and the cancel below can
    // succeed.
    host.ModifyOrder(guid, 4331.0, 2, OM_AGG_FLG_UNDEFINED, &done);
    EXPECT_EQ(control.orders.back().transactions.back(), OM_T_STAT_ACK_MODIFY);
    host.CancelOrder(guid, &done);
    EXPECT_EQ(control.orders.back().stat, OM_O_STAT_CANCELLED);
    // The account came once with each order call made since the switch was set: place, modify and
    // cancel.
    EXPECT_EQ(control.accounts.size(), 3u);
    SysFreeString(guid);

    // The configured current account goes before the market's.
    host.currentAccount = vexa::host::HostAccount{};
    host.currentAccount->fcmAccountId = L"OTHER";
    host.SendAccount();
    EXPECT_EQ(control.accounts.back(), L"OTHER");
}

}  // namespace
