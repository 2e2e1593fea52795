// Price comparison and the prices at which an order is shown.
#pragma once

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
