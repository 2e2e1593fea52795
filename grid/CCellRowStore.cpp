/*
 * Keeps the number of ladder rows and finds a row by binary search over their descending prices.
 * Removing a row destroys it, so pointers to it end there.
 */
#include "grid/CCellRowStore.h"

#include <algorithm>
#include <cmath>

#include "ordermodel/OrderPricing.h"

void CCellRowStore::Resize(int rows, bool keepBottom)
{
    const std::size_t wanted = static_cast<std::size_t>(std::max(rows, 0));
    while (rows_.size() < wanted)
        rows_.push_back(factory_());
    while (rows_.size() > wanted) {
        if (keepBottom)
            rows_.pop_front();
        else
            rows_.pop_back();
    }
}

int CCellRowStore::FindRowByPrice(double price) const
{
    if (!std::isfinite(price) || !IsPrice(price))
        return -1;
    // A row comes before the key when its price exceeds the key by at least the tolerance.
    const auto before = [](const std::unique_ptr<ICellRow>& row, double key) {
        return row->GetPrice() - key >= OM_PRICE_TOLERANCE;
    };
    const auto after = [](double key, const std::unique_ptr<ICellRow>& row) {
        return key - row->GetPrice() >= OM_PRICE_TOLERANCE;
    };
    // For rows 101, 100, 99 and a tolerance below 0.5, the key 100 gives the range 1 to 2 and so
    // row 1; the key 100.5 gives 1 for both ends, an empty range.
    const auto first = std::lower_bound(rows_.begin(), rows_.end(), price, before);
    const auto last = std::upper_bound(first, rows_.end(), price, after);
    return first == last ? -1 : static_cast<int>(first - rows_.begin());
}
