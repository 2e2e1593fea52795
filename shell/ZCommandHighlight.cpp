/*
 * Predicts order counts by editing a cancel report in place: commands for one symbol subtract its
 * orders from the global counts, while the wider ones zero counts outright.
 */
#include "shell/ZCommandHighlight.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The symbol's orders of one side leave the global count too; counts the host got wrong saturate
// instead of wrapping.
void ClearSymbolSide(std::int32_t& symbolOrders, std::int32_t& globalOrders)
{
    // The difference is taken in 64 bits because a 32-bit one could overflow: -2147483648 less 1
    // is clamped back to -2147483648, while an ordinary 5 less 2 gives 3.
    const std::int64_t remaining = std::int64_t{globalOrders} - symbolOrders;
    globalOrders = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        remaining, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // Zeroed last, as the subtraction reads it; a second call then subtracts 0 and leaves the
    // global count alone.
    symbolOrders = 0;
}

}  // namespace

void ZCommandHighlight::PredictCancelReport(int command, CancelOrdersReport& report)
{
    switch (command) {
    case 13:
        ClearSymbolSide(report.buyOrders, report.buyOrdersGlobal);
        break;
    case 14:
        ClearSymbolSide(report.sellOrders, report.sellOrdersGlobal);
        break;
    case 15:
        ClearSymbolSide(report.buyOrders, report.buyOrdersGlobal);
        ClearSymbolSide(report.sellOrders, report.sellOrdersGlobal);
        break;
    case 16:
        report.buyOrders = report.sellOrders = 0;
        report.buyOrdersGlobal = report.sellOrdersGlobal = 0;
        break;
    case 17:
        report.buyOrders = report.sellOrders = 0;
        report.buyOrdersAllSymbols = report.sellOrdersAllSymbols = 0;
        report.hasOpenPositions = false;
        break;
    default:
        break;
    }
}
