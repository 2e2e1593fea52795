/*
 * Places a price relative to the quotes, derives from that the order types a buy or a sell there
 * would use, and picks the icon and display prices of an order. Price comparisons go through
 * ComparePrices, so one tolerance decides equality throughout. ClassifyPriceAgainstMarket feeds
 * both functions that build a type pair; ResetDisabledOrderTypes can then narrow such a pair
 * before its types are given to GetOrderTypeIcon. The functions keep no state between calls.
 */
#include "ordermodel/OrderPricing.h"

#include <cmath>

#include "ordermodel/OMOrderStatus.h"

int ComparePrices(double a, double b)
{
    // The tolerance is absolute, not relative to the size of the prices: 1.00000005 equals 1,
    // while 1.000001 is greater. A NaN fails both tests and yields -1.
    if (std::fabs(a - b) < OM_PRICE_TOLERANCE)
        return 0;
    return a > b ? 1 : -1;
}

bool IsPrice(double value) { return ComparePrices(value, OM_NO_PRICE) != 0; }

namespace {

bool IsTrailingOrder(const OMPlaceOrder& order)
{
    // Both getters below ask this, so the primary and the secondary price of an order come from
    // the same pair of fields.
    return order.GetExecuteInstructions().IsSet(OMExecuteInstructions::kTrailing);
}

}  // namespace

double GetOrderPrimaryPrice(const OMOrderStatus& status)
{
    const OMPlaceOrder* order = status.PlaceOrder;
    if (!order)
        return OM_NO_PRICE;
    return IsTrailingOrder(*order) ? order->GetTrailStopPrice() : order->GetPrimaryPrice();
}

double GetOrderSecondaryPrice(const OMOrderStatus& status)
{
    const OMPlaceOrder* order = status.PlaceOrder;
    if (!order)
        return OM_NO_PRICE;
    return IsTrailingOrder(*order) ? order->GetTrailLimitPrice() : order->GetSecondaryPrice();
}

int ClassifyPriceAgainstMarket(double price, double reference, double bid, double ask)
{
    const bool hasBid = IsPrice(bid);
    const bool hasAsk = IsPrice(ask);
    if (hasBid && hasAsk) {
        // The upper quote is tested first; in a crossed or locked market the bid is the upper one, so a
        // price at a locked market is at the ask class.
        const bool crossed = ComparePrices(ask, bid) <= 0;
        // With bid 101 and ask 100 the upper quote is 101: a price of 101 is classed at the ask,
        // 100.5 inside the spread and 100 at the bid.
        const double upper = crossed ? bid : ask;
        const double lower = crossed ? ask : bid;
        if (ComparePrices(price, upper) > 0)
            return ePriceAboveMarket;
        if (ComparePrices(price, upper) == 0)
            return ePriceAtAsk;
        if (ComparePrices(price, lower) > 0)
            return ePriceInsideSpread;
        if (ComparePrices(price, lower) == 0)
            return ePriceAtBid;
        return ePriceBelowMarket;
    }
    if (hasAsk || hasBid) {
        // A single quote has no spread, so the result is above, at or below that quote.
        const int c = ComparePrices(price, hasAsk ? ask : bid);
        if (c > 0)
            return ePriceAboveMarket;
        if (c == 0)
            return hasAsk ? ePriceAtAsk : ePriceAtBid;
        return ePriceBelowMarket;
    }
    if (IsPrice(reference))
        return ComparePrices(price, reference) >= 0 ? ePriceAboveMarket : ePriceBelowMarket;
    return ePriceInsideSpread;
}

ZOrderTypePair GetOrderTypesForPrice(double price, double reference, double bid, double ask, const ZOrderType& stopType,
                                     const ZOrderType& limitType, bool bond)
{
    if (!IsPrice(price))
        return {};
    const eOMOrderType stopKind = stopType.GetOrderType();
    // An undefined type is kept and not replaced by the plain stop; a defined type of another
    // kind, such as a limit, is replaced.
    const ZOrderType stop = (stopKind == OM_ORDER_TYPE_UNDEFINED || stopKind == OM_ORDER_TYPE_STOP ||
                             stopKind == OM_ORDER_TYPE_STOP_LIMIT)
                                ? stopType
                                : ZOrderType::Stop(false, false);
    const eOMOrderType limitKind = limitType.GetOrderType();
    const ZOrderType limit = (limitKind == OM_ORDER_TYPE_UNDEFINED || limitKind == OM_ORDER_TYPE_LIMIT)
                                 ? limitType
                                 : ZOrderType::Limit(false, false, false);
    const int priceClass = ClassifyPriceAgainstMarket(price, reference, bid, ask);
    if (bond) {
        auto bondLimit = [&limit](eOMAggressiveFlag flag) {
            // Carries over the trailing, iceberg and all-or-none settings of the limit type and
            // adds the flag; the stop type plays no part for a bond.
            return ZOrderType::Limit(limit.IsTrailing(), limit.IsIceberg(), limit.IsAllOrNone(), flag);
        };
        if (priceClass == ePriceAboveMarket)
            return {bondLimit(OM_AGG_FLG_AGGRESSIVE), bondLimit(OM_AGG_FLG_PASSIVE)};
        if (priceClass == ePriceBelowMarket)
            return {bondLimit(OM_AGG_FLG_PASSIVE), bondLimit(OM_AGG_FLG_AGGRESSIVE)};
        return {bondLimit(OM_AGG_FLG_PASSIVE), bondLimit(OM_AGG_FLG_PASSIVE)};
    }
    // With bid 100 and ask 101, a price of 102 gives a buy stop and a sell limit, 99 a buy limit
    // and a sell stop, and 100 to 101 limits on both sides.
    if (priceClass == ePriceAboveMarket)
        return {stop, limit};
    if (priceClass == ePriceBelowMarket)
        return {limit, stop};
    return {limit, limit};
}

ZOrderTypePair GetLimitOrderTypesForPrice(double price, double reference, double bid, double ask, bool bond)
{
    if (!IsPrice(price) || bond)
        return {};
    const ZOrderType limit = ZOrderType::Limit(false, false, false);
    switch (ClassifyPriceAgainstMarket(price, reference, bid, ask)) {
    case ePriceAboveMarket:
    case ePriceAtAsk:
        return {limit, ZOrderType()};
    case ePriceAtBid:
    case ePriceBelowMarket:
        return {ZOrderType(), limit};
    // Inside the spread, or with neither quotes nor a reference, both sides stay undefined.
    default:
        return {};
    }
}

void ResetDisabledOrderTypes(ZOrderTypePair& pair, const IOrderOptionsEnablements& enablements)
{
    // Iterates over pointers so that the assignment changes the caller's pair and not a copy.
    for (ZOrderType* type : {&pair.buy, &pair.sell})
        if (!type->IsEnabled(enablements, true, nullptr))
            *type = ZOrderType();
}

OrderIcon GetOrderTypeIcon(const ZOrderType& type, bool sell, bool greyed)
{
    if (type.IsUndefined())
        return OrderIcon(OrderIcon::kNone, false, false);
    // The buy index; the sell icon follows it.
    int index = OrderIcon::kNone;
    // The aggressive flag is tested before the order type, so a limit that carries a flag shows
    // the flag's icon even when it is an iceberg.
    if (type.GetAggressiveFlag() == OM_AGG_FLG_AGGRESSIVE) {
        index = 20;
    } else if (type.GetAggressiveFlag() != OM_AGG_FLG_UNDEFINED) {
        index = 22;
    } else {
        // Stop and stop-limit icons by trailing and QTS bits: none, trailing, QTS, both.
        static constexpr int kStopIcons[4] = {0, 6, 10, 14};
        static constexpr int kStopLimitIcons[4] = {4, 8, 12, 16};
        // Bit 0 is trailing and bit 1 is QTS, matching the table order: a stop with both has index
        // 3 and icon 14, or 15 when selling.
        const int stopBits = (type.IsTrailing() ? 1 : 0) | (type.IsQTS() ? 2 : 0);
        switch (type.GetOrderType()) {
        case OM_ORDER_TYPE_LIMIT:
            index = type.IsIceberg() ? 18 : 2;
            break;
        case OM_ORDER_TYPE_STOP:
            index = kStopIcons[stopBits];
            break;
        case OM_ORDER_TYPE_STOP_LIMIT:
            index = kStopLimitIcons[stopBits];
            break;
        default:
            break;
        }
    }
    // Without the first test, a sell type that has no icon would move from kNone to 32, which no
    // longer means no icon.
    if (index != OrderIcon::kNone && sell)
        ++index;
    return OrderIcon(index, greyed && !sell, false);
}
