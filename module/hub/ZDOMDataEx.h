// Depth of market: the router's levels and update, and the snapshot keyed by price that the hub
// broadcasts and answers.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "module/hub/HubValues.h"

// The depth at one price. A side is present when its quantity is not 0.
struct ZDOMLevel {
    // The level's price is the last trade price.
    bool lastTradeHere = true;
    std::int32_t bidQuantity = Z_NO_QUANTITY;
    std::int32_t bidCount = Z_NO_QUANTITY;  // a second bid count; the router writes 0
    double bidPrice = OM_NO_PRICE;          // the router leaves it at no price
    std::int32_t askQuantity = Z_NO_QUANTITY;
    std::int32_t askCount = Z_NO_QUANTITY;
    double askPrice = OM_NO_PRICE;
    double price = OM_NO_PRICE;
};

// One depth event as the router hands it to the hub; the empty update clears the depth.
struct ZDOMUpdate {
    double lastTradePrice = OM_NO_PRICE;
    bool settlement = false;  // the last trade price is the settlement price
    std::int32_t lastTradeVolume = Z_NO_QUANTITY;
    // Owned by the router, in the host's order; several levels may carry one price.
    std::vector<ZDOMLevel*> levels;
};

// A depth snapshot. Its levels belong to whoever built it (the router's update during a broadcast, the
// hub's depth store in a snapshot the hub answers); copying copies the entries, not the levels.
class ZDOMDataEx {
public:
    struct Entry {
        // Null for a recent-trade mark without depth: such an entry only carries its weight, and every
        // reader of a snapshot skips it.
        const ZDOMLevel* level = nullptr;
        // 0.0 for an ordinary level; a recent last-trade price weighs more the more recent it is.
        double weight = 0.0;
    };
    // Ascending prices, compared exactly; one entry per price.
    using Levels = std::map<double, Entry>;

    // The highest price whose level has a bid, the lowest whose level has an ask; no price when none has.
    double GetBestBid() const;
    double GetBestAsk() const;
    // The price the ladder centres on: with a bid and an ask, their mid price rounded up to the tick
    // (a mid price on a tick stays on it); with one side, that side's best price; with neither, or with
    // no usable tick, the last trade price.
    double GetCenterPrice(double tick) const;

    double lastTradePrice = OM_NO_PRICE;
    bool settlement = false;
    std::int32_t lastTradeVolume = Z_NO_QUANTITY;
    Levels levels;
};
