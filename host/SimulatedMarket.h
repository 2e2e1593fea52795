// A small simulated market for end-to-end tests: one instrument with a depth of market around a bid and
// an ask one tick apart, trades and volumes, and the orders the control places through the test host.
// It drives the control through the host's event calls of IVexaControl.
//
// Orders: a limit order fills when the market reaches its price (at once when it is marketable), a
// market order fills at once at the best price of the other side, a stop order fills at the best price
// once the market reaches its stop, a stop-limit order becomes a limit order at its second price once
// the market reaches its stop. Fills are whole. Each change of an order is an order event with the
// order's transactions: in transit and acknowledged when placed, a fill, a modify or a cancel.
//
// Deliver sends what changed since the last delivery: the order events in the order they happened,
// then the depth with the last trade and the volumes when they changed. Times come from the platform
// clock; GUIDs are numbered, so a test knows them in advance ({00000000-0000-0000-0000-000000000001}
// for the first order).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/TestHost.h"
#include "module/typelib/VexaAx.h"

namespace vexa::host {

class SimulatedMarket {
public:
    struct Options {
        std::wstring symbol = L"ESZ6";
        double tickSize = 0.25;
        double bestBid = 4325.0;  // the best ask is one tick above
        int depthLevels = 5;      // on each side
        std::int32_t levelSize = 10;
        HostAccount account;
    };

    SimulatedMarket();
    explicit SimulatedMarket(Options options);

    // An order that works in the book, as the host reports it.
    struct WorkingOrder {
        std::wstring guid;
        eOMOrderType type;
        eOMOrderSide side;
        double primaryPrice;    // the limit price, or the stop price of a stop or stop-limit order
        double secondaryPrice;  // the limit price of a stop-limit order
        std::int32_t quantity;
    };

    double BestBid() const { return bid_; }
    double BestAsk() const { return bid_ + options_.tickSize; }
    double TickSize() const { return options_.tickSize; }
    const std::wstring& Symbol() const { return options_.symbol; }

    // Moves both sides by whole ticks; orders the new prices reach fill.
    void Move(int ticks);
    // A trade of the volume at the price: it becomes the last trade, counts in the volumes, and fills
    // buy orders priced at or above it and sell orders priced at or below it.
    void Trade(double price, std::int32_t volume);
    // The size of the book's best levels (each further level one more); the next Deliver sends the book.
    std::int32_t LevelSize() const { return options_.levelSize; }
    void SetLevelSize(std::int32_t size)
    {
        options_.levelSize = size;
        marketChanged_ = true;
    }

    // Answers the new order's GUID.
    std::wstring Place(eOMOrderType type, eOMOrderSide side, double primaryPrice, double secondaryPrice,
                       std::int32_t quantity);
    // False for an unknown order or one that no longer works.
    bool Modify(const std::wstring& guid, double price, std::int32_t quantity);
    bool Cancel(const std::wstring& guid);
    eOMOrderStat StateOf(const std::wstring& guid) const;
    std::vector<WorkingOrder> WorkingOrders() const;
    // The account of the market's orders.
    const HostAccount& Account() const { return options_.account; }

    // The instrument's record (its texts live until the call returns).
    void DeliverSymbol(IVexaControl& control) const;
    void Deliver(IVexaControl& control);
    // The order's event as a host reports an order it has just entered (in client), before the market
    // has it; nothing for an unknown order.
    void DeliverEntered(IVexaControl& control, const std::wstring& guid) const;

    std::vector<DOMDataStruct> Depth() const;
    LastTradeInfoStruct LastTrade() const;

private:
    struct Transaction {
        eOMTransactionStat stat;
        DATE when;
        std::int32_t fillSize;
        double fillPrice;
    };
    struct Order {
        std::wstring guid;
        eOMOrderType type;
        eOMOrderSide side;
        double price;
        double secondaryPrice;
        std::int32_t quantity;
        std::int32_t filled = 0;
        double fillPrice = OM_NO_PRICE;
        eOMOrderStat stat = OM_O_STAT_IN_ORDER_BOOK;
        bool triggered = false;  // a stop-limit order that works at its limit price
        DATE placed;
        std::vector<Transaction> transactions;
    };

    void Changed(Order& order, eOMTransactionStat stat, std::int32_t fillSize = 0, double fillPrice = OM_NO_PRICE);
    // Fills or triggers the working orders that the book (and the trade, when one was made) now reach.
    void Match(std::optional<double> trade = std::nullopt);
    void SendOrder(IVexaControl& control, const Order& order) const;
    Order* Find(const std::wstring& guid);

    Options options_;
    double bid_;
    double lastTrade_ = OM_NO_PRICE;
    std::int32_t lastTradeVolume_ = 0;
    std::map<double, std::int32_t> volumes_;
    std::int32_t totalVolume_ = 0;
    std::vector<Order> orders_;
    std::map<std::wstring, std::size_t> byGuid_;
    std::vector<std::size_t> working_;  // the orders in the book, and some that left it since the last match
    std::vector<std::size_t> pendingOrders_;
    bool marketChanged_ = true;
    bool volumesChanged_ = false;
};

}  // namespace vexa::host
