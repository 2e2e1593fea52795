#include "shell/CScrollToOrderButtonsManager.h"

ZOrderFilter ScrollToOrderFilter(eOMOrderSide side)
{
    return [side](const ZOrderStatus& order) {
        if (!order.status || !IsPrice(GetOrderPrimaryPrice(*order.status)))
            return false;
        return side == OM_ORDER_SIDE_ALL || (order.status->PlaceOrder && order.status->PlaceOrder->Side == side);
    };
}
