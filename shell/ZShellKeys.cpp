/*
 * Finds the order to jump to in two steps: one pass over the orders keeps the closest buy and sell
 * to a reference price, then the ladder's mode and row price decide between them.
 */
#include "shell/ZShellKeys.h"

#include <cmath>

const ZNearestOrder* ZNearestOrderRules::Choose(int modeId, double currentRowPrice, const ZNearestOrder* sell,
                                                const ZNearestOrder* buy)
{
    if (IsPrice(currentRowPrice)) {
        // With the cursor at 99 on the buy candidate, the sell is returned even if farther;
        // without a row price, distance alone decides.
        if (modeId == eBrowseBuyOrdersMode && buy && sell && ComparePrices(currentRowPrice, buy->price) == 0)
            return sell;
        if (modeId == eBrowseSellOrdersMode && sell && buy && ComparePrices(currentRowPrice, sell->price) == 0)
            return buy;
    }
    // Null when both sides are empty.
    if (!buy || !sell)
        return buy ? buy : sell;
    if (buy->distance != sell->distance)
        return buy->distance < sell->distance ? buy : sell;
    return modeId == eBrowseBuyOrdersMode ? buy : sell;
}

void ZNearestOrderRules::FindNearest(const std::list<ZOrderStatus>& orders, double reference, ZNearestOrder& sell,
                                     bool& haveSell, ZNearestOrder& buy, bool& haveBuy)
{
    // Only these flags tell whether a candidate is valid, since an unmatched side's struct stays
    // untouched.
    haveSell = haveBuy = false;
    for (const ZOrderStatus& order : orders) {
        if (!ZGrid::IsOrderOnSide(0, order) || !order.status || !order.status->PlaceOrder)
            continue;
        const eOMOrderSide side = order.status->PlaceOrder->Side;
        if (side != OM_ORDER_SIDE_BUY && side != OM_ORDER_SIDE_SELL)
            continue;
        const double distance = std::fabs(order.price - reference);
        ZNearestOrder& best = side == OM_ORDER_SIDE_BUY ? buy : sell;
        bool& have = side == OM_ORDER_SIDE_BUY ? haveBuy : haveSell;
        // With reference 100, buys at 99 then 101 tie at 1, so 101 replaces 99.
        if (have && distance > best.distance)
            continue;
        best = ZNearestOrder{order.price, static_cast<int>(side), distance, OrderGuidKey(order).str(), order};
        have = true;
    }
}
