// What a sweep drag from the depth column carries: the resting depth on the far side of the market
// between the inside price and the dragged-to price, and whether a price lies near the inside market.
#pragma once

#include <cstdint>
#include <functional>

#include "module/hub/ZDOMDataEx.h"
#include "shell/ZOrderTypeChooser.h"

struct ZSweepCalculation {
    // The ask volumes from the price down to the ask for a price at or above the ask, the bid volumes
    // from the price up to the bid for one at or below the bid; the order quantity inside the spread.
    // The sum stops at a negative volume and saturates (2147483647 above, 0 below); levels without
    // data are skipped. The prices are complete (the shell fills them from the market first).
    static std::int32_t GetSweepQuantity(const ZDOMDataEx& depth, const ZMarketPrices& prices,
                                         std::int32_t orderQuantity);
    // Whether the price is near the inside market: within 5 ladder rows of the bid at or below it, of
    // the ask at or above it, anywhere inside the spread, and always without the side it faces or
    // without a price. rowOf gives the ladder row of a price.
    static bool IsNearInsideMarket(double price, double bid, double ask, const std::function<int(double)>& rowOf);
};
