#include "shell/ZSweepCalculation.h"

#include <cstdlib>
#include <iterator>

#include "grid/CheckedQuantity.h"
#include "ordermodel/OrderPricing.h"

namespace {

constexpr int kNearRows = 5;

// Adds the volumes of the levels from the first one at or past the price (in the walk's direction) to
// the inside price; false once a volume is negative or the sum leaves the 32-bit range.
template <class Iterator, class Volume>
CheckedQuantity SumLevels(Iterator begin, Iterator end, double price, double inside, bool downward, Volume volume)
{
    CheckedQuantity sum;
    for (Iterator it = begin; it != end; ++it) {
        const ZDOMLevel* level = it->second.level;
        if (!level)
            continue;
        const double levelPrice = it->first;
        // Levels beyond the dragged-to price do not count yet; past the inside price the walk ends.
        if (ComparePrices(levelPrice, price) == (downward ? 1 : -1))
            continue;
        if (ComparePrices(levelPrice, inside) == (downward ? -1 : 1))
            break;
        const std::int32_t quantity = volume(*level);
        if (quantity < 0 || !sum.Add(quantity))
            break;
    }
    return sum;
}

}  // namespace

std::int32_t ZSweepCalculation::GetSweepQuantity(const ZDOMDataEx& depth, const ZMarketPrices& prices,
                                                 std::int32_t orderQuantity)
{
    switch (ClassifyPriceAgainstMarket(prices.price, prices.reference, prices.bid, prices.ask)) {
    case ePriceAboveMarket:
    case ePriceAtAsk:
        return SumLevels(depth.levels.rbegin(), depth.levels.rend(), prices.price, prices.ask, true,
                         [](const ZDOMLevel& level) { return level.askQuantity; })
            .GetValue();
    case ePriceAtBid:
    case ePriceBelowMarket:
        return SumLevels(depth.levels.begin(), depth.levels.end(), prices.price, prices.bid, false,
                         [](const ZDOMLevel& level) { return level.bidQuantity; })
            .GetValue();
    default:
        return orderQuantity;
    }
}

bool ZSweepCalculation::IsNearInsideMarket(double price, double bid, double ask,
                                           const std::function<int(double)>& rowOf)
{
    if (!IsPrice(price))
        return true;
    auto near = [&](double inside) { return std::abs(rowOf(price) - rowOf(inside)) < kNearRows; };
    if (IsPrice(bid) && ComparePrices(price, bid) <= 0)
        return near(bid);
    if (!IsPrice(ask))
        return true;
    if (ComparePrices(price, ask) < 0)
        return true;
    return near(ask);
}
