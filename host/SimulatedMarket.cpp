/*
 * Keeps the prices, volumes and orders of a pretend market and reports them to the control as
 * events. Moves, trades, placements and modifications change the state and then run the matching;
 * order changes only queue the order's index, and the control hears of them when Deliver runs.
 * Orders stay in one vector that only grows, and the GUID map, the working list and the pending
 * list refer to it by index, so they hold when the vector reallocates.
 */
#include "host/SimulatedMarket.h"

#include <algorithm>
#include <cmath>

#include "module/typelib/RecordTexts.h"
#include "platform/com/com_bstr.h"

namespace vexa::host {
namespace {

DATE Now() { return static_cast<DATE>(COleDateTime::GetCurrentTime()); }

// The number is decimal and padded to twelve digits, so 10 ends in 000000000010. The text has 38
// characters, which fits the buffer with its terminator.
std::wstring NumberedGuid(std::size_t n)
{
    wchar_t text[40];
    std::swprintf(text, 40, L"{00000000-0000-0000-0000-%012zu}", n);
    return text;
}

// BSTRs for the records of one event, freed when the event has been sent.
class EventTexts {
public:
    // The wrapper in the list owns the string and the record only borrows the pointer, so callers
    // must not free it.
    BSTR operator()(const std::wstring& text)
    {
        texts_.emplace_back(text);
        return texts_.back().m_str;
    }

private:
    std::vector<CComBSTR> texts_;
};

}  // namespace

SimulatedMarket::SimulatedMarket() : SimulatedMarket(Options{}) {}

SimulatedMarket::SimulatedMarket(Options options) : options_(std::move(options)), bid_(options_.bestBid) {}

void SimulatedMarket::Move(int ticks)
{
    // The ask is derived from the bid, so one assignment shifts both sides: with the default
    // options Move(2) takes 4325.00 and 4325.25 to 4325.50 and 4325.75.
    bid_ += ticks * options_.tickSize;
    marketChanged_ = true;
    Match();
}

void SimulatedMarket::Trade(double price, std::int32_t volume)
{
    lastTrade_ = price;
    lastTradeVolume_ = volume;
    // Volumes add up per exact price value, and the map keeps them sorted by price for the volume
    // event.
    volumes_[price] += volume;
    totalVolume_ += volume;
    marketChanged_ = volumesChanged_ = true;
    // The trade's price counts for this one matching pass only; the bid and the ask stay where
    // they are.
    Match(price);
}

std::wstring SimulatedMarket::Place(eOMOrderType type, eOMOrderSide side, double primaryPrice, double secondaryPrice,
                                    std::int32_t quantity)
{
    // The number comes from the count before the order is added, so the first order gets 1.
    Order order{NumberedGuid(orders_.size() + 1), type, side, primaryPrice, secondaryPrice, quantity};
    order.placed = Now();
    // Written directly and not through Changed, which needs an order that already sits in orders_.
    order.transactions.push_back({OM_T_STAT_IN_TRANSIT, order.placed, 0, OM_NO_PRICE});
    // The current size is the index the order will have, so the map and the working list must be
    // filled before the push below.
    byGuid_.emplace(order.guid, orders_.size());
    working_.push_back(orders_.size());
    orders_.push_back(std::move(order));
    // Acknowledged before matching, so the history of an order that fills at once reads in
    // transit, acknowledged, filled.
    Changed(orders_.back(), OM_T_STAT_ACK_PLACE);
    Match();
    return orders_.back().guid;
}

// The pointer leads into orders_ and holds only until the next Place, which may reallocate the
// vector.
SimulatedMarket::Order* SimulatedMarket::Find(const std::wstring& guid)
{
    const auto found = byGuid_.find(guid);
    return found == byGuid_.end() ? nullptr : &orders_[found->second];
}

// The price replaces the one the order works at: the limit of a triggered stop-limit order,
// otherwise the first price, which is the stop of a stop order. The matching that follows can fill
// the order at once.
bool SimulatedMarket::Modify(const std::wstring& guid, double price, std::int32_t quantity)
{
    Order* order = Find(guid);
    if (!order || order->stat != OM_O_STAT_IN_ORDER_BOOK)
        return false;
    (order->triggered ? order->secondaryPrice : order->price) = price;
    order->quantity = quantity;
    Changed(*order, OM_T_STAT_ACK_MODIFY);
    Match();
    return true;
}

bool SimulatedMarket::Cancel(const std::wstring& guid)
{
    Order* order = Find(guid);
    if (!order || order->stat != OM_O_STAT_IN_ORDER_BOOK)
        return false;
    // The index stays in working_ until the next matching pass removes it; until then the state
    // alone shows that the order is gone.
    order->stat = OM_O_STAT_CANCELLED;
    Changed(*order, OM_T_STAT_ACK_CANCEL);
    return true;
}

eOMOrderStat SimulatedMarket::StateOf(const std::wstring& guid) const
{
    const auto found = byGuid_.find(guid);
    return found == byGuid_.end() ? OM_O_STAT_UNDEFINED : orders_[found->second].stat;
}

std::vector<SimulatedMarket::WorkingOrder> SimulatedMarket::WorkingOrders() const
{
    std::vector<WorkingOrder> working;
    for (std::size_t index : working_) {
        const Order& order = orders_[index];
        // The working list can still hold filled or cancelled orders, so the state decides.
        if (order.stat == OM_O_STAT_IN_ORDER_BOOK)
            working.push_back({order.guid, order.type, order.side, order.price, order.secondaryPrice, order.quantity});
    }
    return working;
}

// Appends a transaction, updates the fill fields when it is a fill, and queues the order for
// delivery. The order must be an element of orders_, not a copy, because its index is worked out
// from its address.
void SimulatedMarket::Changed(Order& order, eOMTransactionStat stat, std::int32_t fillSize, double fillPrice)
{
    order.transactions.push_back({stat, Now(), fillSize, fillPrice});
    if (stat == OM_T_STAT_FILL) {
        order.filled = fillSize;
        order.fillPrice = fillPrice;
        order.stat = OM_O_STAT_FILLED;
    }
    const std::size_t index = static_cast<std::size_t>(&order - orders_.data());
    // An order is queued once, at the place of its first change. Placed and filled between two
    // deliveries, it gives one event with three transactions.
    if (std::find(pendingOrders_.begin(), pendingOrders_.end(), index) == pendingOrders_.end())
        pendingOrders_.push_back(index);
}

void SimulatedMarket::Match(std::optional<double> trade)
{
    // Orders that no longer work leave the list of working ones.
    std::erase_if(working_, [this](std::size_t index) { return orders_[index].stat != OM_O_STAT_IN_ORDER_BOOK; });
    for (std::size_t index : working_) {
        Order& order = orders_[index];
        if (order.stat != OM_O_STAT_IN_ORDER_BOOK)
            continue;
        const bool buy = order.side == OM_ORDER_SIDE_BUY;
        // A buy order trades against the ask and a sell order against the bid.
        const double book = buy ? BestAsk() : BestBid();
        if (order.type == OM_ORDER_TYPE_MARKET) {
            Changed(order, OM_T_STAT_FILL, order.quantity, book);
            continue;
        }
        const bool stop = order.type == OM_ORDER_TYPE_STOP || order.type == OM_ORDER_TYPE_STOP_LIMIT;
        if (stop && !order.triggered) {
            auto reaches = [&](double p) { return buy ? p >= order.price : p <= order.price; };
            // The book is tested before the trade, so its price wins when both reach the stop. A
            // buy stop at 4326 fills at 4326.25 when the ask is there; with the ask at 4325.25 and
            // a trade at 4326 it fills at 4326.
            const std::optional<double> at = reaches(book)              ? std::optional<double>(book)
                                             : trade && reaches(*trade) ? trade
                                                                        : std::nullopt;
            if (!at)
                continue;
            if (order.type == OM_ORDER_TYPE_STOP) {
                Changed(order, OM_T_STAT_FILL, order.quantity, *at);
                continue;
            }
            // The order goes on to the limit test in the same pass, and its stop is not tested
            // again even if the market turns back.
            order.triggered = true;
        }
        const double limit = order.triggered ? order.secondaryPrice : order.price;
        auto reaches = [&](double p) { return buy ? p <= limit : p >= limit; };
        // The fill is at the limit, not at the better price that reached it: a buy limit at 4326
        // fills at 4326 even with the ask at 4325.25.
        if (reaches(book) || (trade && reaches(*trade)))
            Changed(order, OM_T_STAT_FILL, order.quantity, limit);
    }
}

void SimulatedMarket::DeliverSymbol(IVexaControl& control) const
{
    EventTexts text;
    SymbolInfoStruct record{};
    record.SymbolType = eCTFuture;
    record.Symbol = text(options_.symbol);
    record.FullSymbol = text(options_.symbol);
    record.ShortSymbol = text(options_.symbol);
    record.ShortSymbol2 = text(L"");
    // The first two characters, so ESZ6 gives ES.
    record.RootSymbol = text(options_.symbol.substr(0, 2));
    record.ProposedSymbol = text(options_.symbol);
    record.Scale = 2;
    record.LastPrice = bid_;
    record.TickSize = options_.tickSize;
    // The whole part of a DATE counts days, so rounding down drops the time of day.
    record.TradingDate = std::floor(Now());
    control.OnSymbolEvent(&record);
}

std::vector<DOMDataStruct> SimulatedMarket::Depth() const
{
    std::vector<DOMDataStruct> rows;
    for (int i = options_.depthLevels - 1; i >= 0; --i)
        rows.push_back({bid_ - i * options_.tickSize, 0, options_.levelSize + i});
    for (int i = 0; i < options_.depthLevels; ++i)
        rows.push_back({BestAsk() + i * options_.tickSize, options_.levelSize + i, 0});
    return rows;
}

LastTradeInfoStruct SimulatedMarket::LastTrade() const { return {lastTrade_, 0, lastTradeVolume_}; }

void SimulatedMarket::SendOrder(IVexaControl& control, const Order& order) const
{
    EventTexts text;
    OrderStatusStruct record{};
    PlaceOrderStruct& p = record.PlaceOrder;
    p.Source = {text(L"SIM"), text(L"tester")};
    // Fill allocates these texts itself, outside the list of event texts, so they need the
    // separate release after the event.
    options_.account.Fill(p.Account);
    p.ClientInfo = {text(options_.symbol), text(order.guid), text(L"")};
    p.When = order.placed;
    p.Side = order.side;
    p.Size = order.quantity;
    p.Duration = {0.0, OM_DURATION_DAY};
    const bool hasStop = order.type == OM_ORDER_TYPE_STOP || order.type == OM_ORDER_TYPE_STOP_LIMIT;
    p.StopPrice = hasStop ? order.price : OM_NO_PRICE;
    p.LimitPrice = order.type == OM_ORDER_TYPE_LIMIT        ? order.price
                   : order.type == OM_ORDER_TYPE_STOP_LIMIT ? order.secondaryPrice
                                                            : OM_NO_PRICE;
    p.TrailOffset = p.TrailLmtPrice = p.TrailStpPrice = OM_NO_PRICE;
    record.Type = order.type;
    // Takes the last twelve digits of the GUID, which start at position 25 behind the brace: the
    // first order becomes ord-000000000001.
    record.OrderID = text(L"ord-" + order.guid.substr(25, 12));
    record.ExcConf = text(L"");
    record.OStat = order.stat;
    record.TimeFirst = order.placed;
    // Needs at least one transaction, which Place guarantees by starting the list with the one in
    // transit.
    record.TimeLast = order.transactions.back().when;
    record.FillSize = order.filled;
    record.FillCount = order.filled ? 1 : 0;
    record.AverageFillPrice = order.fillPrice;
    record.NewOrderID = text(L"");

    std::vector<OrderTransactionStruct> transactions;
    // The whole history goes out with each event, numbered from 1 within the order.
    for (std::size_t i = 0; i < order.transactions.size(); ++i) {
        const Transaction& t = order.transactions[i];
        OrderTransactionStruct r{};
        r.When = t.when;
        r.TransID = text(std::to_wstring(i + 1));
        r.TStat = t.stat;
        r.RefTransID = text(L"");
        r.FillSize = t.fillSize;
        r.FillPrice = t.fillPrice;
        r.PrevFillPrice = r.PrevLimitPrice = r.NewLimitPrice = r.PrevStopPrice = r.NewStopPrice = OM_NO_PRICE;
        r.PrevOrderSize = r.NewOrderSize = order.quantity;
        r.PrevOrderType = r.NewOrderType = order.type;
        transactions.push_back(r);
    }
    control.OnOrderEvent(&record, transactions.data(), static_cast<INT>(transactions.size()));
    FreeRecordTexts(p.Account);
}

void SimulatedMarket::DeliverEntered(IVexaControl& control, const std::wstring& guid) const
{
    const auto found = byGuid_.find(guid);
    if (found == byGuid_.end())
        return;
    // Works on a copy, so the stored order keeps its state and history, and the queue for Deliver
    // is not touched.
    Order entered = orders_[found->second];
    entered.stat = OM_O_STAT_IN_CLIENT;
    // Keeps only the first transaction, the one in transit, even when the order has been
    // acknowledged or filled since.
    entered.transactions.resize(1);
    SendOrder(control, entered);
}

void SimulatedMarket::Deliver(IVexaControl& control)
{
    // The list is taken over before sending, so orders that change while the control handles an
    // event are queued anew and do not disturb this loop.
    const std::vector<std::size_t> pending = std::move(pendingOrders_);
    pendingOrders_.clear();
    for (std::size_t index : pending)
        SendOrder(control, orders_[index]);
    // The flag starts out true, so the first delivery sends the depth even when nothing has moved.
    if (marketChanged_) {
        std::vector<DOMDataStruct> depth = Depth();
        LastTradeInfoStruct last = LastTrade();
        control.OnQuoteDOMEvent(depth.data(), static_cast<INT>(depth.size()), &last);
        marketChanged_ = false;
    }
    if (volumesChanged_) {
        std::vector<VolumeDataStruct> rows;
        for (const auto& [price, volume] : volumes_)
            rows.push_back({price, volume, volume});
        VolumeStatisticsStruct statistics{lastTradeVolume_, 0.0, 0.0, lastTrade_, BestBid(), BestAsk(), totalVolume_};
        control.OnVolumeUpdateEvent(rows.data(), static_cast<INT>(rows.size()), &statistics);
        volumesChanged_ = false;
    }
}

}  // namespace vexa::host
