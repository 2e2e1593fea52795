#include "module/hub/ZDOMDataEx.h"

#include <cmath>

#include "ordermodel/OrderPricing.h"

namespace {

// How far (in ticks) a mid price may lie above a tick and still count as on it: floating-point error
// of the division, never a real distance.
constexpr double kTickTolerance = 1e-7;

}  // namespace

double ZDOMDataEx::GetBestBid() const
{
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->second.level && it->second.level->bidQuantity != 0)
            return it->first;
    return OM_NO_PRICE;
}

double ZDOMDataEx::GetBestAsk() const
{
    for (const auto& [price, entry] : levels)
        if (entry.level && entry.level->askQuantity != 0)
            return price;
    return OM_NO_PRICE;
}

double ZDOMDataEx::GetCenterPrice(double tick) const
{
    const double bid = GetBestBid(), ask = GetBestAsk();
    const bool hasBid = bid != OM_NO_PRICE, hasAsk = ask != OM_NO_PRICE;
    if (hasBid && hasAsk) {
        // A tick of no price, or one that is not a positive number, cannot round: the last trade price.
        if (ComparePrices(tick, OM_NO_PRICE) == 0 || !std::isfinite(tick) || tick <= 0.0)
            return lastTradePrice;
        const double ticks = (bid + ask) * 0.5 / tick;
        return std::ceil(ticks - kTickTolerance) * tick;
    }
    if (hasBid)
        return bid;
    if (hasAsk)
        return ask;
    return lastTradePrice;
}
