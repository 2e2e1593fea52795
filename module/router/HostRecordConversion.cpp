/*
 * Turns the host's flat event records into the order model's objects and the hub's records. An
 * order status is built from the inside out: the order kind picks the place-order class, prices
 * and then the remaining order fields are filled in, and the finished order is hung on a new
 * status before its transactions are added. Prices that must be usable for ordering or comparison
 * pass through one filter, which replaces a non-finite value by the no-price marker. The market
 * and position conversions hold no state of their own, but the depth and volume ones write into
 * containers the caller passes in, so the caller decides how long those live and whether they are
 * reused.
 */
#include "module/router/HostRecordConversion.h"

#include <algorithm>
#include <cmath>

#include "module/typelib/ReadAccountStruct.h"
#include "module/typelib/RecordTexts.h"
#include "ordermodel/OMSortedOrderTransactionList.h"
#include "ordermodel/OMSource.h"
#include "ordermodel/OrderPricing.h"

namespace {

// The switch is the one list of supported order kinds: IsConvertibleOrderType and
// ConvertOrderStatus both take their answer from its null result. A new kind needs a case here
// and, if it carries prices, a branch in SetPrices, otherwise its prices are silently left unset.
std::unique_ptr<OMPlaceOrder> NewPlaceOrder(eOMOrderType type)
{
    switch (type) {
    case OM_ORDER_TYPE_MARKET:
        return std::make_unique<OMPlaceMarketOrder>();
    case OM_ORDER_TYPE_LIMIT:
        return std::make_unique<OMPlaceLimitOrder>();
    case OM_ORDER_TYPE_STOP:
        return std::make_unique<OMPlaceStopOrder>();
    case OM_ORDER_TYPE_STOP_LIMIT:
        return std::make_unique<OMPlaceStopLimitOrder>();
    default:
        return nullptr;
    }
}

// The prices by kind. The instructions are set first: the trailing values and the trigger quantity
// are taken only when their instruction bit is set. A kind ignores the prices it does not carry (a stop
// order the secondary and the trail limit price).
void SetPrices(OMPlaceOrder& order, eOMOrderType type, const PlaceOrderStruct& record)
{
    order.SetExecuteInstructions(record.ExecuteInstructions);
    // A market order matches neither branch and gets no price at all, whatever the record holds.
    if (type == OM_ORDER_TYPE_LIMIT) {
        order.SetPrimaryPrice(HostPrice(record.LimitPrice));
    } else if (type == OM_ORDER_TYPE_STOP || type == OM_ORDER_TYPE_STOP_LIMIT) {
        // The primary price is the one that defines the kind, so the record's LimitPrice lands in
        // different places: primary for a limit order, secondary here. A stop-limit record with
        // StopPrice 50 and LimitPrice 51 gives primary 50 and secondary 51.
        order.SetPrimaryPrice(HostPrice(record.StopPrice));
        order.SetSecondaryPrice(HostPrice(record.LimitPrice));
        order.SetTrailOffset(HostPrice(record.TrailOffset));
        order.SetTrailStopPrice(HostPrice(record.TrailStpPrice));
        order.SetTrailLimitPrice(HostPrice(record.TrailLmtPrice));
        order.SetTriggerQty(record.TriggerQty);
    }
}

// The type must be the one the order object was created for, because SetPrices chooses the
// record's price fields by it and not by the object's class.
void FillPlaceOrder(OMPlaceOrder& order, eOMOrderType type, const PlaceOrderStruct& record)
{
    SetPrices(order, type, record);
    order.SetVisibleSize(record.VisibleSize);
    order.SetDurationType(record.Duration.Duration);
    order.SetGTDDate(COleDateTime(record.Duration.GTD));
    order.Aggressive = record.Aggressive;

    order.Account = new OMAccount;
    // The account gets its ID object, starting at 0, before ReadAccountStruct is handed the
    // account to fill in; keep this order.
    order.Account->AccountID = new OMAcctID(0);
    ReadAccountStruct(record.Account, *order.Account);  // the host's view-only flag with it
    order.Source = new OMSource;
    order.Source->SystemID = RecordText(record.Source.SystemID);
    order.Source->UserID = RecordText(record.Source.UserID);
    order.Symbol = new OMSymbol(RecordText(record.ClientInfo.Symbol));

    order.UEGUID = RecordText(record.ClientInfo.UEGUID);
    order.UEName = RecordText(record.ClientInfo.UEName);
    order.OpenClose = record.OpenClose;
    order.Size = record.Size;
    order.Side = record.Side;
    order.When = COleDateTime(record.When);
    order.Synthetic = record.Synthetic != 0;
}

}  // namespace

// Only NaN and the infinities are replaced. Zero and negative prices are valid and pass unchanged,
// so -1.25 stays -1.25.
double HostPrice(double price) { return std::isfinite(price) ? price : OM_NO_PRICE; }

// The finite test is needed beside the sign test because positive infinity is also greater than 0.
// A tick size of 0.25 passes; 0, -0.25 and NaN give OM_NO_PRICE.
double HostTickSize(double tickSize) { return std::isfinite(tickSize) && tickSize > 0.0 ? tickSize : OM_NO_PRICE; }

// Creates an order of the type and discards it at once, so the answer cannot drift from what
// ConvertOrderStatus accepts.
bool IsConvertibleOrderType(eOMOrderType type) { return NewPlaceOrder(type) != nullptr; }

std::wstring OrderRecordKey(const OrderStatusStruct& record)
{
    // Lower case makes two spellings of one GUID, such as "AB12" and "ab12", give the same key.
    // Records without a GUID text all share the empty key.
    CString key = RecordText(record.PlaceOrder.ClientInfo.UEGUID);
    key.MakeLower();
    return key.str();
}

std::unique_ptr<OMOrderTransaction> ConvertOrderTransaction(const OrderTransactionStruct& record)
{
    auto transaction = std::make_unique<OMOrderTransaction>();
    transaction->When = COleDateTime(record.When);
    transaction->TransID = RecordText(record.TransID);
    transaction->TStat = record.TStat;
    transaction->RefTransID = RecordText(record.RefTransID);
    transaction->FillSize = record.FillSize;
    // Prices in a transaction are copied as they come, without HostPrice, so a reader of these
    // fields may meet a non-finite value.
    transaction->FillPrice = record.FillPrice;
    transaction->PrevFillSize = record.PrevFillSize;
    transaction->PrevFillPrice = record.PrevFillPrice;
    transaction->PrevOrderSize = record.PrevOrderSize;
    transaction->NewOrderSize = record.NewOrderSize;
    transaction->PrevLimitPrice = record.PrevLimitPrice;
    transaction->NewLimitPrice = record.NewLimitPrice;
    transaction->PrevStopPrice = record.PrevStopPrice;
    transaction->NewStopPrice = record.NewStopPrice;
    transaction->PrevOrderType = record.PrevOrderType;
    transaction->NewOrderType = record.NewOrderType;
    return transaction;
}

std::unique_ptr<OMOrderStatus> ConvertOrderStatus(const OrderStatusStruct& record,
                                                  const OrderTransactionStruct* transactions, int count)
{
    // Takes the kind from the record itself. The null argument means the caller does not learn how
    // many transactions were left out.
    return ConvertOrderStatus(record, transactions, count, record.Type, nullptr);
}

std::unique_ptr<OMOrderStatus> ConvertOrderStatus(const OrderStatusStruct& record,
                                                  const OrderTransactionStruct* transactions, int count,
                                                  eOMOrderType kind, int* droppedTransactions)
{
    // Cleared before the kind is checked, so the caller reads 0 and not an old count even when the
    // result is null.
    if (droppedTransactions)
        *droppedTransactions = 0;
    // The kind passed in decides both the class and which prices are read; record.Type is not
    // consulted here. An unsupported kind ends the conversion before a status is created.
    std::unique_ptr<OMPlaceOrder> placeOrder = NewPlaceOrder(kind);
    if (!placeOrder)
        return nullptr;
    FillPlaceOrder(*placeOrder, kind, record.PlaceOrder);

    auto status = std::make_unique<OMOrderStatus>();
    // The unique_ptr gives up the order here, so from this line on it is reachable only through
    // the status.
    status->PlaceOrder = placeOrder.release();
    // Type 0 stands for an order outside any group; PlaceCompoundOrder then keeps its constructor
    // value, so readers must expect a status without a compound order.
    if (record.PlaceCompoundOrder.Type != 0) {
        auto* compound = new OMPlaceCompoundOrder;
        compound->Type = record.PlaceCompoundOrder.Type;
        compound->COrderID = RecordText(record.PlaceCompoundOrder.COrderID);
        compound->PCOGuid = RecordText(record.PlaceCompoundOrder.PCOGuid);
        compound->ExecuteOnPartialFill = record.PlaceCompoundOrder.ExecuteOnPartialFill != 0;
        status->PlaceCompoundOrder = compound;
    }
    status->OrderID = RecordText(record.OrderID);
    status->ExcConf = RecordText(record.ExcConf);
    status->NewOrderID = RecordText(record.NewOrderID);
    status->OStat = record.OStat;
    status->TimeFirst = COleDateTime(record.TimeFirst);
    status->TimeLast = COleDateTime(record.TimeLast);
    status->TimeActiveAt = COleDateTime(record.TimeActiveAt);
    status->FillSize = record.FillSize;
    status->FillCount = record.FillCount;
    status->AverageFillPrice = record.AverageFillPrice;
    status->Error = record.Error != 0;

    // A null array or a count of 0 or less adds nothing. Each new transaction is released to the
    // helper, which from then on is responsible for it; a true result counts as one left out, so
    // two true results in five calls make the dropped count 2.
    for (int i = 0; transactions && i < count; ++i) {
        // A full list keeps the newest transactions.
        if (AddTransactionKeepingNewest(*status, ConvertOrderTransaction(transactions[i]).release()) &&
            droppedTransactions)
            ++*droppedTransactions;
    }
    return status;
}

void ConvertSymbolInfo(const SymbolInfoStruct& record, ZSymbolInfo& symbol)
{
    symbol.contractType = record.SymbolType;
    symbol.Symbol = RecordText(record.Symbol).str();
    symbol.FullSymbol = RecordText(record.FullSymbol).str();
    symbol.ShortSymbol = RecordText(record.ShortSymbol).str();
    symbol.ShortSymbol2 = RecordText(record.ShortSymbol2).str();
    symbol.RootSymbol = RecordText(record.RootSymbol).str();
    symbol.ProposedSymbol = RecordText(record.ProposedSymbol).str();
    // Scale packs two values into one integer: 0x00020005 gives scaleLow 5 and scaleHigh 2. The
    // bits between and above the two bytes are ignored.
    symbol.scaleLow = static_cast<std::uint8_t>(record.Scale & 0xFF);
    symbol.scaleHigh = static_cast<std::uint8_t>((record.Scale >> 16) & 0xFF);
    symbol.LastPrice = HostPrice(record.LastPrice);
    symbol.TickSize = HostTickSize(record.TickSize);
    symbol.TradingDate = record.TradingDate;
}

ZDOMUpdate ConvertDOMUpdate(int count, const DOMDataStruct* records, const LastTradeInfoStruct& lastTrade,
                            std::vector<ZDOMLevel>& storage)
{
    // A null array or a non-positive count is treated as no rows, which also keeps the size
    // computed for the reserve from going negative.
    const int rows = records && count > 0 ? count : 0;
    const double lastTradePrice = HostPrice(lastTrade.LastTrade);
    // Clearing ends the life of the levels of any earlier update built on the same storage, so
    // that update's pointers must no longer be used.
    storage.clear();
    // The one extra place is for the last-trade level added below when no row matches, so the
    // vector does not grow beyond what is reserved here.
    storage.reserve(static_cast<std::size_t>(rows) + 1);  // the level pointers must stay put
    bool lastTradeFound = false;
    for (int i = 0; i < rows; ++i) {
        if (!std::isfinite(records[i].Price))
            continue;  // a row the depth cannot be ordered by
        ZDOMLevel& level = storage.emplace_back();
        level.price = records[i].Price;
        level.bidQuantity = std::max(records[i].BidQuantity, 0);
        level.askQuantity = std::max(records[i].AskQuantity, 0);
        level.bidCount = 0;
        level.askCount = 0;
        // Every row at the last trade price is marked, not just the first one.
        level.lastTradeHere = ComparePrices(level.price, lastTradePrice) == 0;
        lastTradeFound = lastTradeFound || level.lastTradeHere;
    }
    // The extra level goes to the end, not to its place by price. With a last trade at 101 and
    // rows at 100.5 and 100.75, a third level at 101 follows, marked and with zero quantities.
    // When there is no last trade price, the level carries the no-price marker.
    if (!lastTradeFound) {
        ZDOMLevel& level = storage.emplace_back();
        level.price = lastTradePrice;
        level.lastTradeHere = true;
        level.bidQuantity = level.askQuantity = 0;
        level.bidCount = level.askCount = 0;
    }
    ZDOMUpdate update;
    for (ZDOMLevel& level : storage)
        update.levels.push_back(&level);
    update.lastTradePrice = lastTradePrice;
    update.settlement = lastTrade.Setlement != 0;
    update.lastTradeVolume = lastTrade.LastTradeVolume;
    return update;
}

ZVolumeMap ConvertVolumes(const VolumeDataStruct* records, int count, const VolumeStatisticsStruct& statistics)
{
    ZVolumeMap map;
    // Starts from an empty map, so each price becomes a new entry; for a stream of events the
    // overload below can reuse the previous map.
    ConvertVolumes(records, count, statistics, map);
    return map;
}

void ConvertVolumes(const VolumeDataStruct* records, int count, const VolumeStatisticsStruct& statistics,
                    ZVolumeMap& map)
{
    map.lastTradeVolume = statistics.LastTradeVolume;
    map.bidTradeVolume = statistics.BidTradeVolume;
    map.askTradeVolume = statistics.AskTradeVolume;
    map.lastPrice = HostPrice(statistics.LastPrice);
    map.bidPrice = HostPrice(statistics.BidPrice);
    map.askPrice = HostPrice(statistics.AskPrice);
    map.totalVolume = statistics.TotalVolume;
    auto& volumes = map.volumes;
    // A row whose price is no number cannot be ordered by and stays out.
    const auto usable = [records](int i) { return std::isfinite(records[i].Price); };
    const auto value = [records](int i) { return std::make_pair(records[i].TickVolume, records[i].ExchangeVolume); };
    // Each usable row is compared with the usable row before it, so a dropped row does not break
    // the order. Equal neighbours still count as ascending, and the check stops at the first step
    // down.
    bool ascending = true;
    for (int i = 0, previous = -1; records && i < count && ascending; ++i)
        if (usable(i)) {
            ascending = previous < 0 || records[previous].Price <= records[i].Price;
            previous = i;
        }
    // Rows out of order cannot be merged in one walk, so the map is rebuilt. The order can only
    // have been found broken by reading rows, so records is not null here. As emplace leaves an
    // existing entry alone, the first row of a price wins here too.
    if (!ascending) {
        volumes.clear();
        for (int i = 0; i < count; ++i)
            if (usable(i))
                volumes.emplace(records[i].Price, value(i));
        return;
    }
    // Rows by ascending price, as hosts send them: the map is walked once beside them, prices it holds
    // keep their entries, so a table that does not change shape allocates nothing.
    auto at = volumes.begin();
    // The walk relies on the map running by ascending price, with "at" on the first entry not yet
    // matched. With entries 100, 101, 103 and rows 100, 102, 103, the entry at 100 is overwritten,
    // 101 is erased, 102 is inserted before 103, and 103 is overwritten.
    for (int i = 0, previous = -1; records && i < count; ++i) {
        if (!usable(i))
            continue;
        const double price = records[i].Price;
        if (previous >= 0 && records[previous].Price == price)
            continue;  // of rows with the same price the first counts
        previous = i;
        // Entries below this row's price can go now, because later rows are not lower and so
        // cannot match them.
        while (at != volumes.end() && at->first < price)
            at = volumes.erase(at);
        if (at != volumes.end() && at->first == price)
            (at++)->second = value(i);
        else
            volumes.emplace_hint(at, price, value(i));
    }
    // What remains lies above the last row and belongs to the earlier event. Without usable rows
    // "at" is still at the beginning, so the whole map is emptied.
    volumes.erase(at, volumes.end());
}

AccountPositionDetails ConvertPosition(int quantity, double price, double ote, int isOption, int isOTEAsRequested,
                                       int isInvalidPosition)
{
    AccountPositionDetails details;
    // For an invalid position the other arguments are not read, so numbers that came with the
    // event do not reach the result.
    if (isInvalidPosition != 0) {
        details.state = 5;
        details.quantity = 0.0;
        details.ote = 0.0;
        details.averagePrice = OM_NO_PRICE;
        details.isOption = false;
        details.oteCalculatedAsRequested = true;
    } else {
        details.state = 2;
        details.quantity = quantity;
        details.ote = ote;
        details.averagePrice = HostPrice(price);
        details.isOption = isOption != 0;
        details.oteCalculatedAsRequested = isOTEAsRequested != 0;
    }
    return details;
}

AccountPositionDetails ConvertNetPosition(const sNetOpenPosition& position, int count,
                                          const sNetOpenPositionDetail* details)
{
    AccountPositionDetails result;
    result.state = 2;
    result.quantity = position.Quantity;
    result.ote = position.OTE;
    result.averagePrice = HostPrice(position.AveragePrice);
    result.isOption = position.IsOption != 0;
    result.isCombinedPosition = position.IsCombinedPosition != 0;
    result.manualFillsInvolved = position.WereManualFillsInvolved != 0;
    result.oteCalculatedAsRequested = position.IsOTECalculatedAsRequested != 0;
    for (int i = 0; details && i < count; ++i) {
        const sNetOpenPositionDetail& record = details[i];
        PositionDetailLine line;
        line.contractName = RecordText(record.ContractName);
        line.quantity = record.Quantity;
        line.ote = record.OTE;
        line.averagePrice = HostPrice(record.AveragePrice);
        line.profitLoss = record.ProfitLost;
        line.manualFillsInvolved = record.WereManualFillsInvolved != 0;
        // The flag is gathered before the emplace, so a record whose contract name is already
        // present still counts: if the first record has no manual fills and a second of the same
        // name has, lineManualFills is true although the kept line says false.
        result.lineManualFills = result.lineManualFills || line.manualFillsInvolved;
        result.contractLines.emplace(line.contractName, line);
    }
    return result;
}

ZWorkUp ConvertWorkUp(const WorkUpMessage& record)
{
    ZWorkUp workUp;
    workUp.price = HostPrice(record.Price);
    workUp.state = record.State;
    return workUp;
}

ZThermometerData ConvertThermometerData(BSTR fullSymbol, const ThermometerDataStruct& record)
{
    ZThermometerData data;
    data.symbol = RecordText(fullSymbol).str();
    // The four values are copied without the HostPrice filter, so a reader must not expect the
    // no-price marker in them.
    data.open = record.valOpen;
    data.high = record.valHigh;
    data.low = record.valLow;
    data.close = record.valClose;
    data.enabled = record.bEnabled != 0;
    return data;
}

CancelOrdersReport ConvertCancelReport(const CancelReportStruct& record)
{
    CancelOrdersReport report;
    report.buyOrders = record.BuyOrders;
    report.sellOrders = record.SellOrders;
    report.buyOrdersAllSymbols = record.BuyOrdersAllSymbols;
    report.sellOrdersAllSymbols = record.SellOrdersAllSymbols;
    report.buyOrdersGlobal = record.BuyOrdersGlobal;
    report.sellOrdersGlobal = record.SellOrdersGlobal;
    // The number of open positions is reduced to a yes or no: 1 and 3 both give true.
    report.hasOpenPositions = record.OpenPositions != 0;
    return report;
}
