/*
 * Maps an order's price to the ladder's display price for it; without a ladder the price stays
 * unchanged.
 */
#include "popups/CCompressAwareStackedOrderFilter.h"

#include "grid/ZGrid.h"

double CCompressAwareStackedOrderFilter::MapOrderPrice(double price, const OMOrderStatus& status)
{
    return ladder_ ? ladder_->GetRowMapping().GetDisplayPriceOfOrder(price, status) : price;
}
