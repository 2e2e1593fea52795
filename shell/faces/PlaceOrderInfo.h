// The order request of one radial-menu entry, which the menu hands to the shell's order callback.
#pragma once

#include <cstdint>
#include <string>

#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"

struct PlaceOrderInfo {
    // The entry kind, 0 to 9.
    std::int32_t kind = 0;
    ZOrderType orderType;
    ZOrderDurationFillPolicy duration;
    std::wstring durationText;
    // eOMOrderSide: 0 none, 1 buy, 2 sell.
    std::int32_t side = 0;
    // The index of the heads-up action name, 0 to 15, that the order-action log writes.
    std::int32_t actionCode = 0;
};
