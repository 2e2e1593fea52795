#include "ordermodel/OrderPricing.h"

#include <cmath>

#include "ordermodel/OMOrderStatus.h"

int ComparePrices(double a, double b)
{
    if (std::fabs(a - b) < OM_PRICE_TOLERANCE)
        return 0;
    return a > b ? 1 : -1;
}

bool IsPrice(double value)
{
    return ComparePrices(value, OM_NO_PRICE) != 0;
}

namespace {

bool IsTrailingOrder(const OMPlaceOrder& order)
{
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
