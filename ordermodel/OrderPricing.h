// Price comparison, where a price stands against the market, the order types a click at a price
// places, the icon of an order type, and the prices at which an order is shown.
#pragma once

#include "ordermodel/OrderIcon.h"
#include "ordermodel/ZOrderType.h"

class OMOrderStatus;

// Two prices are equal when they differ by less than this (the single-precision epsilon).
constexpr double OM_PRICE_TOLERANCE = 1.1920928955078125e-7;

// 0 when a and b are equal within the tolerance, else 1 when a > b, else -1.
int ComparePrices(double a, double b);
// Whether the value is a price: not equal to the no-price value within the tolerance.
bool IsPrice(double value);

// The price at which the views and the hub show and file a working order: the trail stop price of a
// trailing order, else its primary price; no price without a place order.
double GetOrderPrimaryPrice(const OMOrderStatus& status);
// The trail limit price of a trailing order, else its secondary price; no price without a place order.
double GetOrderSecondaryPrice(const OMOrderStatus& status);

// Where a price stands against the market (bid and ask, else the reference price).
enum EPriceClass : int {
    ePriceAboveMarket = 0,
    ePriceAtAsk = 1,
    ePriceInsideSpread = 2,
    ePriceAtBid = 3,
    ePriceBelowMarket = 4,
};

// 0 above the market, 1 at the ask, 2 inside the spread, 3 at the bid, 4 below the market. In a crossed
// or locked market the roles of bid and ask swap (the bid is tested first); with one side only, that
// side decides; with neither, the reference price (at or above 0, below 4); with no price at all 2.
int ClassifyPriceAgainstMarket(double price, double reference, double bid, double ask);

// The order types a click at the price places: the stop type above the market on the buy side and
// below it on the sell side, the limit type elsewhere; for a bond, limit types on both sides whose
// aggressive flag depends on the side. A stop type that is no stop or stop-limit becomes the plain
// stop, a limit type that is no limit the plain limit. Two undefined types when price is no price.
ZOrderTypePair GetOrderTypesForPrice(double price, double reference, double bid, double ask, const ZOrderType& stopType,
                                     const ZOrderType& limitType, bool bond);
// Plain limits only: buy at or above the ask, sell at or below the bid, else (and for a bond) undefined.
ZOrderTypePair GetLimitOrderTypesForPrice(double price, double reference, double bid, double ask, bool bond);

// Replaces each type of the pair that the enablements do not allow (with the fallback) by the
// undefined type.
void ResetDisabledOrderTypes(ZOrderTypePair& pair, const IOrderOptionsEnablements& enablements);

// The icon of an order type: odd indexes for the sell side; marked disabled when greyed on the buy
// side; never highlighted (the ladder sets that itself). No icon for the undefined and market types.
OrderIcon GetOrderTypeIcon(const ZOrderType& type, bool sell, bool greyed);
