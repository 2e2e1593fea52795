// CCompressAwareStackedOrderFilter: the stacked-orders filter of a view whose main ladder may compress
// its scale. An order that is not a market order matches by the price level at which the ladder shows
// it, so that the window lists the orders of the row the trader pointed at.
#pragma once

#include "popups/CStackedOrderFilter.h"

// Module-local, as the ladder it points to.
#pragma GCC visibility push(hidden)

class ZGrid;

class CCompressAwareStackedOrderFilter : public CStackedOrderFilter {
public:
    CCompressAwareStackedOrderFilter(IZStackedPopupController* owner, ZGrid* ladder)
        : CStackedOrderFilter(owner), ladder_(ladder)
    {
    }

protected:
    double MapOrderPrice(double price, const OMOrderStatus& status) override;

private:
    ZGrid* ladder_;
};

#pragma GCC visibility pop
