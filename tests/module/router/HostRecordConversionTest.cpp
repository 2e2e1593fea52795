// The host's order, transaction and account records turned into order-model objects.
#include <gtest/gtest.h>

#include <cmath>

#include "module/router/HostRecordConversion.h"
#include "tests/module/router/HostRecords.h"

using namespace routertest;

namespace {

// Feeds hand-built host records to the converters and compares the resulting order, symbol, market
// depth, volume and position objects field by field. The order tests start from one filled record
// whose texts and prices are all different, so a swapped field shows, and then change only what
// they examine. The other tests write their records in place. A rule that returns in several of
// them is that a price that is no number is not passed on: it becomes OM_NO_PRICE or its row is
// dropped.
OrderStatusStruct OrderRecord(Texts& text, eOMOrderType type)
{
    auto record = Zeroed<OrderStatusStruct>();
    record.Type = type;
    PlaceOrderStruct& order = record.PlaceOrder;
    order.Source = {text(L"sys"), text(L"user")};
    order.Account = {42, text(L"fcm"), text(L"fcm-acct"), text(L"FCM name"), text(L"name"), 0, OM_FCM_UNDEFINED};
    order.ClientInfo = {text(L"ESZ5"), text(L"AbC-1"), text(L"ue")};
    order.When = 45000.5;
    order.Side = OM_ORDER_SIDE_BUY;
    order.Size = 3;
    order.Aggressive = static_cast<eOMAggressiveFlag>(1);
    order.OpenClose = static_cast<eOMPositionAction>(2);
    order.Duration = {0.0, OM_DURATION_DATE};
    order.StopPrice = 101.0;
    order.LimitPrice = 102.0;
    order.TrailOffset = 0.5;
    order.TrailLmtPrice = 103.0;
    order.TrailStpPrice = 104.0;
    order.Synthetic = 1;
    order.VisibleSize = 2;
    order.TriggerQty = 7;
    record.OrderID = text(L"order-id");
    record.ExcConf = nullptr;
    record.NewOrderID = text(L"new-id");
    record.OStat = static_cast<eOMOrderStat>(4);
    record.TimeFirst = 45000.25;
    record.FillSize = 1;
    record.FillCount = 1;
    record.AverageFillPrice = 100.75;
    record.Error = 5;
    return record;
}

TEST(OrderConversion, OnlyTheFourOrderTypesConvert)
{
    Texts text;
    // These three values name no convertible type, and the answer is a null pointer, so a caller
    // must check it before use.
    for (int type : {0, 5, -1}) {
        OrderStatusStruct record = OrderRecord(text, static_cast<eOMOrderType>(type));
        EXPECT_EQ(ConvertOrderStatus(record, nullptr, 0), nullptr) << type;
    }
    const eOMOrderType kinds[] = {OM_ORDER_TYPE_MARKET, OM_ORDER_TYPE_LIMIT, OM_ORDER_TYPE_STOP,
                                  OM_ORDER_TYPE_STOP_LIMIT};
    for (eOMOrderType type : kinds) {
        OrderStatusStruct record = OrderRecord(text, type);
        auto status = ConvertOrderStatus(record, nullptr, 0);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->PlaceOrder->GetOrderType(), type);
    }
}

TEST(OrderConversion, PricesFollowTheKindAndTheInstructionBits)
{
    Texts text;
    struct Case {
        eOMOrderType type;
        int instructions;
        double primary, secondary, trailOffset, trailStop, trailLimit;
        int trigger;
    };
    const double no = OM_NO_PRICE;
    // Bit 16 lets the trail values through and bit 8 the trigger quantity, and both only for stop
    // and stop-limit orders. A limit order therefore ignores 16 | 8, and a stop order takes offset
    // 0.5, trail stop 104.0 and trigger 7 but no trail limit, which only the stop-limit kind has.
    // The limit price is the primary price of a limit order but the secondary one of a stop-limit
    // order.
    const Case cases[] = {
        {OM_ORDER_TYPE_LIMIT, 0, 102.0, no, no, no, no, 0},
        {OM_ORDER_TYPE_LIMIT, 16 | 8, 102.0, no, no, no, no, 0},
        {OM_ORDER_TYPE_STOP, 0, 101.0, no, no, no, no, 0},
        {OM_ORDER_TYPE_STOP, 16 | 8, 101.0, no, 0.5, 104.0, no, 7},
        {OM_ORDER_TYPE_STOP_LIMIT, 0, 101.0, 102.0, no, no, no, 0},
        {OM_ORDER_TYPE_STOP_LIMIT, 16, 101.0, 102.0, 0.5, 104.0, 103.0, 0},
        {OM_ORDER_TYPE_STOP_LIMIT, 8, 101.0, 102.0, no, no, no, 7},
        {OM_ORDER_TYPE_MARKET, 16 | 8, no, no, no, no, no, 0},
    };
    const double nan = std::nan("");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " bits " << c.instructions);
        OrderStatusStruct record = OrderRecord(text, c.type);
        record.PlaceOrder.ExecuteInstructions = c.instructions;
        auto status = ConvertOrderStatus(record, nullptr, 0);
        const OMPlaceOrder& order = *status->PlaceOrder;
        EXPECT_EQ(order.GetPrimaryPrice(), c.primary);
        EXPECT_EQ(order.GetSecondaryPrice(), c.secondary);
        EXPECT_EQ(order.GetTrailOffset(), c.trailOffset);
        EXPECT_EQ(order.GetTrailStopPrice(), c.trailStop);
        EXPECT_EQ(order.GetTrailLimitPrice(), c.trailLimit);
        EXPECT_EQ(order.GetTriggerQty(), c.trigger);
        EXPECT_EQ(order.GetExecuteInstructions().GetMask(), c.instructions);
    }
    // Prices that are no number count as no price.
    OrderStatusStruct record = OrderRecord(text, OM_ORDER_TYPE_STOP_LIMIT);
    // Bit 16 is needed here, or the trail stop price would be absent whatever its value.
    record.PlaceOrder.ExecuteInstructions = 16;
    record.PlaceOrder.StopPrice = record.PlaceOrder.LimitPrice = record.PlaceOrder.TrailStpPrice = nan;
    auto status = ConvertOrderStatus(record, nullptr, 0);
    EXPECT_EQ(status->PlaceOrder->GetPrimaryPrice(), no);
    EXPECT_EQ(status->PlaceOrder->GetSecondaryPrice(), no);
    EXPECT_EQ(status->PlaceOrder->GetTrailStopPrice(), no);
}

TEST(OrderConversion, EveryFieldOfStatusOrderAccountSourceAndSymbol)
{
    Texts text;
    OrderStatusStruct record = OrderRecord(text, OM_ORDER_TYPE_LIMIT);
    // The record comes with a zeroed compound part, which must give no PlaceCompoundOrder; the end
    // of the test fills it and converts the same record again.
    auto status = ConvertOrderStatus(record, nullptr, 0);
    const OMPlaceOrder& order = *status->PlaceOrder;
    EXPECT_EQ(order.UEGUID, L"AbC-1");  // as the host wrote it; the key is made from it later
    EXPECT_EQ(order.UEName, L"ue");
    EXPECT_EQ(order.Symbol->Symbol, L"ESZ5");
    EXPECT_EQ(order.Source->SystemID, L"sys");
    EXPECT_EQ(order.Source->UserID, L"user");
    EXPECT_EQ(order.Side, OM_ORDER_SIDE_BUY);
    EXPECT_EQ(order.Size, 3);
    EXPECT_EQ(order.Aggressive, 1);
    EXPECT_EQ(order.OpenClose, 2);
    EXPECT_TRUE(order.Synthetic);
    EXPECT_EQ(order.GetVisibleSize(), 2);
    EXPECT_EQ(order.GetDurationType(), OM_DURATION_DATE);
    EXPECT_EQ(order.GetGTDDate().GetStatus(), COleDateTime::valid);  // also for the date 0.0
    EXPECT_EQ(double(order.When), 45000.5);
    EXPECT_EQ(order.When.GetStatus(), COleDateTime::valid);

    const OMAccount& account = *order.Account;
    EXPECT_EQ(GetAccountId(account), 42);
    EXPECT_EQ(account.FCMID, L"fcm");
    EXPECT_EQ(account.FCMAccountID, L"fcm-acct");
    EXPECT_EQ(account.FCMName, L"FCM name");
    EXPECT_EQ(account.Name, L"name");
    EXPECT_FALSE(account.ViewOnly);  // the host's flag, not the default

    EXPECT_EQ(status->OrderID, L"order-id");
    EXPECT_EQ(status->ExcConf, L"");  // a null text
    EXPECT_EQ(status->NewOrderID, L"new-id");
    EXPECT_EQ(status->OStat, 4);
    EXPECT_EQ(double(status->TimeFirst), 45000.25);
    EXPECT_EQ(status->FillSize, 1);
    EXPECT_EQ(status->FillCount, 1);
    EXPECT_EQ(status->AverageFillPrice, 100.75);
    EXPECT_TRUE(status->Error);
    EXPECT_EQ(status->PlaceCompoundOrder, nullptr);

    record.PlaceCompoundOrder = {static_cast<eOMCompoundOrderType>(2), text(L"group"), text(L"pco"), 1};
    status = ConvertOrderStatus(record, nullptr, 0);
    ASSERT_NE(status->PlaceCompoundOrder, nullptr);
    EXPECT_EQ(status->PlaceCompoundOrder->Type, 2);
    EXPECT_EQ(status->PlaceCompoundOrder->COrderID, L"group");
    EXPECT_EQ(status->PlaceCompoundOrder->PCOGuid, L"pco");
    EXPECT_TRUE(status->PlaceCompoundOrder->ExecuteOnPartialFill);
}

TEST(OrderConversion, TransactionsAreSortedByTheirNumber)
{
    Texts text;
    OrderStatusStruct record = OrderRecord(text, OM_ORDER_TYPE_LIMIT);
    // The identifiers are texts, and as texts 10 would come before 9. The records are given as 10
    // then 9 and must come out as 9 then 10, so the order is by numeric value.
    OrderTransactionStruct transactions[2] = {Zeroed<OrderTransactionStruct>(), Zeroed<OrderTransactionStruct>()};
    transactions[0].TransID = text(L"10");
    transactions[0].FillPrice = 1.5;
    // The size and price fields hold 1 to 10 in turn, so a previous value taken for a new one, or
    // a price for a size, shows at once.
    transactions[1] = {45000.0,
                       text(L"9"),
                       static_cast<eOMTransactionStat>(3),
                       text(L"8"),
                       1,
                       2.0,
                       3,
                       4.0,
                       5,
                       6,
                       7.0,
                       8.0,
                       9.0,
                       10.0,
                       OM_ORDER_TYPE_LIMIT,
                       OM_ORDER_TYPE_STOP};
    auto status = ConvertOrderStatus(record, transactions, 2);
    ASSERT_EQ(status->Transactions.GetCount(), 2);
    const OMOrderTransaction& first = *status->Transactions.GetAt(0);
    EXPECT_EQ(first.TransID, L"9");
    EXPECT_EQ(first.RefTransID, L"8");
    EXPECT_EQ(first.TStat, 3);
    EXPECT_EQ(first.FillSize, 1);
    EXPECT_EQ(first.FillPrice, 2.0);
    EXPECT_EQ(first.PrevFillSize, 3);
    EXPECT_EQ(first.PrevFillPrice, 4.0);
    EXPECT_EQ(first.PrevOrderSize, 5);
    EXPECT_EQ(first.NewOrderSize, 6);
    EXPECT_EQ(first.PrevLimitPrice, 7.0);
    EXPECT_EQ(first.NewLimitPrice, 8.0);
    EXPECT_EQ(first.PrevStopPrice, 9.0);
    EXPECT_EQ(first.NewStopPrice, 10.0);
    EXPECT_EQ(first.PrevOrderType, OM_ORDER_TYPE_LIMIT);
    EXPECT_EQ(first.NewOrderType, OM_ORDER_TYPE_STOP);
    EXPECT_EQ(status->Transactions.GetAt(1)->TransID, L"10");

    // A negative count means no transactions: the array is real, yet none of its rows is
    // converted.
    EXPECT_EQ(ConvertOrderStatus(record, transactions, -3)->Transactions.GetCount(), 0);
}

TEST(SymbolConversion, ScaleBytesAndEveryField)
{
    Texts text;
    // The scale word is 0xAB030F02. Its lowest byte 02 becomes scaleLow and its third byte 03
    // becomes scaleHigh; the bytes 0F and AB must not leak into either.
    SymbolInfoStruct record{eCTOption,
                            text(L"ES"),
                            text(L"ES Z5"),
                            text(L"short"),
                            nullptr,
                            text(L"root"),
                            text(L"proposed"),
                            0x00030F02u | 0xAB000000u,
                            101.5,
                            0.25,
                            77u,
                            45000.0};
    ZSymbolInfo symbol;
    ConvertSymbolInfo(record, symbol);
    EXPECT_EQ(symbol.contractType, eCTOption);
    EXPECT_EQ(symbol.Symbol, L"ES");
    EXPECT_EQ(symbol.FullSymbol, L"ES Z5");
    EXPECT_EQ(symbol.ShortSymbol, L"short");
    EXPECT_EQ(symbol.ShortSymbol2, L"");
    EXPECT_EQ(symbol.RootSymbol, L"root");
    EXPECT_EQ(symbol.ProposedSymbol, L"proposed");
    EXPECT_EQ(symbol.scaleLow, 2);
    EXPECT_EQ(symbol.scaleHigh, 3);
    EXPECT_EQ(symbol.LastPrice, 101.5);
    EXPECT_EQ(symbol.TickSize, 0.25);
    EXPECT_EQ(symbol.TradingDate, 45000.0);
    // The record has no strike price, so it stays unset even for an option.
    EXPECT_EQ(symbol.strikePrice, OM_NO_PRICE);

    // A second record replaces every converted field, texts included.
    SymbolInfoStruct second = Zeroed<SymbolInfoStruct>();
    // The same symbol object is filled again, so a converter that skipped null texts would leave
    // ES behind.
    second.SymbolType = eCTFuture;
    ConvertSymbolInfo(second, symbol);
    EXPECT_EQ(symbol.Symbol, L"");
    EXPECT_EQ(symbol.ProposedSymbol, L"");
    EXPECT_EQ(symbol.scaleLow, 0);
    EXPECT_EQ(symbol.TickSize, OM_NO_PRICE);  // a tick of 0 is unknown
}

TEST(DOMConversion, TheLastTradeLevelIsMarkedOrAppended)
{
    struct Case {
        const char* name;
        std::vector<double> prices;
        double lastTrade;
        std::vector<bool> marks;  // per level, the appended one last
    };
    // Exactly one level carries the mark in every case. A level 1e-8 away from the last trade
    // takes it in place, while one 1e-6 away does not and a further level is appended. Without a
    // last trade a level is appended as well, marked and priced at OM_NO_PRICE.
    const Case cases[] = {
        {"no levels", {}, 100.0, {true}},
        {"a level within the tolerance", {99.0, 100.0 + 1e-8}, 100.0, {false, true}},
        {"a level just outside", {100.0 + 1e-6}, 100.0, {false, true}},
        {"no last trade", {99.0}, OM_NO_PRICE, {false, true}},
    };
    const double nan = std::nan("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DOMDataStruct> records;
        records.push_back({nan, 1, 1});  // a row at no number is dropped
        for (double price : c.prices)
            records.push_back({price, 4, 5});
        const LastTradeInfoStruct lastTrade{c.lastTrade, 1, 9};
        records.push_back({nan, 1, 1});
        // The update reaches its levels through pointers, so the vector handed in as storage is
        // declared first and outlives it.
        std::vector<ZDOMLevel> storage;
        ZDOMUpdate update = ConvertDOMUpdate(static_cast<int>(records.size()), records.data(), lastTrade, storage);
        // The rows at no number before and after the prices must not appear, so the case without
        // levels goes from two records to one level.
        ASSERT_EQ(update.levels.size(), c.marks.size());
        for (std::size_t i = 0; i < c.marks.size(); ++i)
            EXPECT_EQ(update.levels[i]->lastTradeHere, c.marks[i]) << i;
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            const ZDOMLevel& level = *update.levels[i];
            EXPECT_EQ(level.price, c.prices[i]);
            EXPECT_EQ(level.askQuantity, 4);
            EXPECT_EQ(level.bidQuantity, 5);
            // The rows give no counts and no separate bid or ask price, so these fields hold their
            // neutral values.
            EXPECT_EQ(level.bidCount, 0);
            EXPECT_EQ(level.askCount, 0);
            EXPECT_EQ(level.bidPrice, OM_NO_PRICE);
            EXPECT_EQ(level.askPrice, OM_NO_PRICE);
        }
        // True only where a level was appended. That level has the last trade's price but no
        // quantities; the traded volume is kept in the update itself.
        if (c.marks.size() > c.prices.size()) {
            const ZDOMLevel& extra = *update.levels.back();
            EXPECT_EQ(extra.price, c.lastTrade);
            EXPECT_EQ(extra.bidQuantity, 0);
            EXPECT_EQ(extra.askQuantity, 0);
            EXPECT_EQ(extra.bidCount, 0);
        }
        // The price is passed on as the host gave it, 100.0, not as the marked level's 100.0 +
        // 1e-8.
        EXPECT_EQ(update.lastTradePrice, c.lastTrade);
        EXPECT_TRUE(update.settlement);
        EXPECT_EQ(update.lastTradeVolume, 9);
    }
    // A last trade at no number counts as no last trade.
    std::vector<ZDOMLevel> storage;
    // A null array is accepted with a count of 0, and the result still holds one level.
    ZDOMUpdate update = ConvertDOMUpdate(0, nullptr, LastTradeInfoStruct{nan, 0, 0}, storage);
    ASSERT_EQ(update.levels.size(), 1u);
    EXPECT_EQ(update.levels[0]->price, OM_NO_PRICE);
    EXPECT_EQ(update.lastTradePrice, OM_NO_PRICE);
}

TEST(VolumeConversion, TheFirstRecordOfAPriceCountsAndTheStatisticsAreCopied)
{
    // Four records make two entries: the later row at 100.0 loses to the first, so 1 and 2 stay
    // and not 5 and 6, and the row at no number is dropped.
    const VolumeDataStruct records[] = {{100.0, 1, 2}, {100.25, 3, 4}, {100.0, 5, 6}, {std::nan(""), 7, 8}};
    const VolumeStatisticsStruct statistics{7, 8.0, 9.0, 100.5, 100.25, 100.75, 10};
    ZVolumeMap map = ConvertVolumes(records, 4, statistics);
    ASSERT_EQ(map.volumes.size(), 2u);
    EXPECT_EQ(map.volumes.at(100.0), std::make_pair(1, 2));
    EXPECT_EQ(map.volumes.at(100.25), std::make_pair(3, 4));
    EXPECT_EQ(map.lastTradeVolume, 7);
    EXPECT_EQ(map.bidTradeVolume, 8.0);
    EXPECT_EQ(map.askTradeVolume, 9.0);
    EXPECT_EQ(map.lastPrice, 100.5);
    EXPECT_EQ(map.bidPrice, 100.25);
    EXPECT_EQ(map.askPrice, 100.75);
    EXPECT_EQ(map.totalVolume, 10);
    EXPECT_TRUE(ConvertVolumes(nullptr, 0, statistics).volumes.empty());
}

TEST(VolumeConversion, AMapOfAnEarlierEventHoldsOnlyTheNewVolumes)
{
    const VolumeStatisticsStruct statistics{7, 8.0, 9.0, 100.5, 100.25, 100.75, 10};
    const VolumeDataStruct first[] = {{99.75, 1, 1}, {100.0, 2, 2}, {100.25, 3, 3}};
    // Out of order, with a second row of one price and fewer rows than the earlier event.
    const VolumeDataStruct second[] = {{100.5, 4, 4}, {99.5, 5, 5}, {100.5, 6, 6}};
    // This form of ConvertVolumes writes into the caller's map, which is reused across four
    // events, so the prices of the earlier event have to go.
    ZVolumeMap map;
    ConvertVolumes(first, 3, statistics, map);
    ConvertVolumes(second, 3, statistics, map);
    // 99.75, 100.0 and 100.25 are gone, and the first row of 100.5 wins with 4 over the later 6.
    EXPECT_EQ(map.volumes, (decltype(map.volumes){{99.5, {5, 5}}, {100.5, {4, 4}}}));
    ConvertVolumes(first, 3, statistics, map);
    EXPECT_EQ(map.volumes, ConvertVolumes(first, 3, statistics).volumes);
    ConvertVolumes(nullptr, 0, statistics, map);
    EXPECT_TRUE(map.volumes.empty());
}

TEST(PositionConversion, AValidAndAnInvalidPosition)
{
    AccountPositionDetails valid = ConvertPosition(-3, 100.5, 12.5, 1, 0, 0);
    // The state tells the two outcomes apart: 2 here, 5 for the invalid position.
    EXPECT_EQ(valid.state, 2);
    EXPECT_EQ(valid.quantity, -3.0);
    EXPECT_EQ(valid.ote, 12.5);
    EXPECT_EQ(valid.averagePrice, 100.5);
    EXPECT_TRUE(valid.isOption);
    EXPECT_FALSE(valid.oteCalculatedAsRequested);
    EXPECT_FALSE(valid.isCombinedPosition);

    // Only the last argument differs from the call above. It discards the given figures: quantity
    // and ote become 0, the average price OM_NO_PRICE, and isOption false although 1 was passed.
    // oteCalculatedAsRequested turns true, so it cannot be read as a sign of a valid position.
    AccountPositionDetails invalid = ConvertPosition(-3, 100.5, 12.5, 1, 0, 1);
    EXPECT_EQ(invalid.state, 5);
    EXPECT_EQ(invalid.quantity, 0.0);
    EXPECT_EQ(invalid.ote, 0.0);
    EXPECT_EQ(invalid.averagePrice, OM_NO_PRICE);
    EXPECT_FALSE(invalid.isOption);
    EXPECT_TRUE(invalid.oteCalculatedAsRequested);
}

TEST(PositionConversion, NetPositionLinesByContract)
{
    Texts text;
    const sNetOpenPosition position{2.0, 3.0, 4.0, 5.0, VARIANT_TRUE, 0, 2, 0};
    const sNetOpenPositionDetail details[] = {
        {text(L"B"), 1.0, 2.0, 3.0, 4.0, 0},
        {text(L"A"), 5.0, 6.0, 7.0, 8.0, 0},
        {text(L"B"), 9.0, 9.0, 9.0, 9.0, 1},  // a second line of B: dropped, its manual fills still count
    };
    AccountPositionDetails net = ConvertNetPosition(position, 3, details);
    EXPECT_EQ(net.state, 2);
    EXPECT_EQ(net.quantity, 2.0);
    EXPECT_EQ(net.ote, 3.0);
    EXPECT_EQ(net.averagePrice, 4.0);
    EXPECT_TRUE(net.isOption);
    EXPECT_FALSE(net.oteCalculatedAsRequested);
    EXPECT_TRUE(net.isCombinedPosition);
    // The flag of the whole position stays false although one line has manual fills;
    // lineManualFills is what reports the lines, the dropped one included.
    EXPECT_FALSE(net.manualFillsInvolved);
    EXPECT_TRUE(net.lineManualFills);
    ASSERT_EQ(net.contractLines.size(), 2u);
    // The first line of B is the one kept, with 1.0 to 4.0 and not the nines. Its own flag stays
    // false even though the dropped line had manual fills.
    const PositionDetailLine& b = net.contractLines.at(CString(L"B"));
    EXPECT_EQ(b.quantity, 1.0);
    EXPECT_EQ(b.ote, 2.0);
    EXPECT_EQ(b.averagePrice, 3.0);
    EXPECT_EQ(b.profitLoss, 4.0);
    EXPECT_FALSE(b.manualFillsInvolved);
    EXPECT_EQ(net.contractLines.at(CString(L"A")).profitLoss, 8.0);

    // With a count of 0 a null array is accepted and gives no lines.
    EXPECT_TRUE(ConvertNetPosition(position, 0, nullptr).contractLines.empty());
}

}  // namespace
