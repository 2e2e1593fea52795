// The host's latest cancel report: its counts of working orders and whether positions are open.
#pragma once

#include <cstdint>

class CancelOrdersReport {
public:
    std::int32_t buyOrders = 0;  // of the current symbol
    std::int32_t sellOrders = 0;
    std::int32_t buyOrdersAllSymbols = 0;
    std::int32_t sellOrdersAllSymbols = 0;
    std::int32_t buyOrdersGlobal = 0;
    std::int32_t sellOrdersGlobal = 0;
    std::int32_t reserved[6] = {};  // left at 0 by every writer, read by nobody
    bool hasOpenPositions = false;
};
