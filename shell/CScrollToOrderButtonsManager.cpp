#include "shell/CScrollToOrderButtonsManager.h"

namespace {

bool HasPrimaryPrice(const ZOrderStatus& order) { return IsPrice(GetOrderPrimaryPrice(*order.status)); }

}  // namespace

ZOrderFilter ScrollToOrderFilter(eOMOrderSide side)
{
    // A side filter, so that the hub looks at the orders of the side only.
    return ZOrderSideFilter{side, &HasPrimaryPrice};
}
