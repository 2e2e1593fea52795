/*
 * Decides whether an order belongs in the stacked-orders window by finding its price, letting a
 * derived filter map it, and comparing price and side with the owner's popup.
 */
#include "popups/CStackedOrderFilter.h"

#include <cmath>

#include "module/hub/ZOrderStatus.h"
#include "ordermodel/OrderPricing.h"
#include "shell/faces/IZStackedPopupController.h"

bool CStackedOrderFilter::Accept(const ZOrderStatus& entry)
{
    if (!entry.status || !entry.status->PlaceOrder || !owner_)
        return false;
    const OMOrderStatus& status = *entry.status;
    double price = entry.price;
    // A market order keeps the entry's own price and skips MapOrderPrice, so a derived mapping
    // does not see it.
    if (status.PlaceOrder->GetOrderType() != OM_ORDER_TYPE_MARKET) {
        price = status.OStat == OM_O_STAT_FILLED ? status.AverageFillPrice : GetOrderPrimaryPrice(status);
        price = MapOrderPrice(price, status);
    }
    // A NaN difference is never below the epsilon, so a NaN price matches nothing.
    const double difference = std::fabs(price - owner_->GetPopupPrice());
    if (!(difference < OM_PRICE_TOLERANCE))
        return false;
    return static_cast<int>(status.PlaceOrder->Side) == owner_->GetPopupSide();
}
