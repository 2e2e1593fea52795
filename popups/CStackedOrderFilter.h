// CStackedOrderFilter: the stacked-orders window's own filter. It lists the orders that stand at the
// owner's popup price on the owner's popup side: a market order at the price the hub files it under, a
// filled order at its average fill price, any other at its primary price. Prices match within the
// single-precision epsilon; an entry without a status or a place order, or a price that is no number,
// never matches. Derived filters may map the order's price before the comparison.
#pragma once

#include "popups/IZOrderFilter.h"

class IZStackedPopupController;
class OMOrderStatus;

class CStackedOrderFilter : public IZOrderFilter {
public:
    explicit CStackedOrderFilter(IZStackedPopupController* owner) : owner_(owner) {}

    bool Accept(const ZOrderStatus& entry) override;

protected:
    // The price at which an order that is not a market order is compared: unchanged here.
    virtual double MapOrderPrice(double price, const OMOrderStatus& status) { return price; }

private:
    IZStackedPopupController* owner_;
};
