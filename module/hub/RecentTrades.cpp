/*
 * Keeps a move-to-front list of prices in a vector whose length changes only in SetCount. At least
 * one slot remains even when the list is off, so Push can read the front unchecked. ApplyWeights
 * turns each price's position into a weight.
 */
#include "module/hub/RecentTrades.h"

#include <algorithm>
#include <cmath>

#include "module/hub/ZDOMDataEx.h"
#include "ordermodel/OrderPricing.h"

namespace {

bool SamePrice(double a, double b) { return std::fabs(a - b) < OM_PRICE_TOLERANCE; }

}  // namespace

RecentTrades::RecentTrades() : prices_(1, OM_NO_PRICE) {}

void RecentTrades::SetCount(unsigned int count)
{
    enabled_ = count != 0;
    const std::size_t size = enabled_ ? count : 1;
    if (size != prices_.size())
        prices_.resize(size, OM_NO_PRICE);
}

void RecentTrades::Push(double price)
{
    if (SamePrice(prices_.front(), price))
        return;
    std::size_t last = prices_.size() - 1;
    for (std::size_t i = 1; i < prices_.size(); ++i) {
        if (SamePrice(prices_[i], price)) {
            last = i;
            break;
        }
    }
    // Only the slots before last move back, overwriting it: pushing 3 onto {1, 2, 3, 4} gives last
    // = 2 and {3, 1, 2, 4}.
    std::copy_backward(prices_.begin(), prices_.begin() + static_cast<std::ptrdiff_t>(last),
                       prices_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    prices_.front() = price;
}

void RecentTrades::Clear() { std::fill(prices_.begin(), prices_.end(), OM_NO_PRICE); }

void RecentTrades::ApplyWeights(ZDOMDataEx& snapshot) const
{
    if (!enabled_)
        return;
    // Slots without a price count in n too; four slots give 1.25, 1.0, 0.75 and 0.5.
    const double n = static_cast<double>(prices_.size());
    for (std::size_t i = 0; i < prices_.size(); ++i) {
        if (!IsPrice(prices_[i]))
            continue;
        // An entry made here has no level: it only carries the weight.
        snapshot.levels[prices_[i]].weight = (n - static_cast<double>(i) + 1.0) / n;
    }
}
