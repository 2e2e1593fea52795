/*
 * Matches two lists of orders by the key of their GUID. The host's working orders go into a map,
 * each hub order that is found there is compared and erased, and what is left at the end is
 * missing from the hub.
 */
#include "host/session/WorkingOrders.h"

#include <map>

#include "module/hub/ZOrderStatus.h"
#include "ordermodel/OMPlaceOrder.h"
#include "platform/core/text.h"

namespace vexa::host {
namespace {

constexpr std::int32_t kLocalOrder = 1;

}  // namespace

int CompareWorkingOrders(const IZDataProvider& hub, const SimulatedMarket& market,
                         const std::function<void(const std::string&)>& fault)
{
    std::map<std::wstring, SimulatedMarket::WorkingOrder> host;
    // Both sides go through OrderGuidKey, so the lookup compares keys of one form.
    for (const SimulatedMarket::WorkingOrder& order : market.WorkingOrders())
        host.emplace(OrderGuidKey(CString(order.guid.c_str())).str(), order);
    // Counted now, because the loop below erases entries.
    const int working = static_cast<int>(host.size());
    for (const ZOrderStatus& entry : hub.GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE)) {
        if (entry.state == kLocalOrder)
            continue;
        const std::wstring key = OrderGuidKey(entry).str();
        const std::string name = platform::Utf8FromWide(key);
        const auto found = host.find(key);
        if (found == host.end()) {
            fault("the hub shows order " + name + ", which the host does not work");
            continue;
        }
        const SimulatedMarket::WorkingOrder& expected = found->second;
        // Without a status the order is null, and the || of the next test stops before status is
        // read.
        const OMPlaceOrder* order = entry.status ? entry.status->PlaceOrder : nullptr;
        if (!order || entry.status->OStat != OM_O_STAT_IN_ORDER_BOOK)
            fault("order " + name + " is not working in the hub");
        else if (order->Size != expected.quantity || order->GetPrimaryPrice() != expected.primaryPrice ||
                 entry.price != expected.primaryPrice ||
                 (expected.type == OM_ORDER_TYPE_STOP_LIMIT && order->GetSecondaryPrice() != expected.secondaryPrice))
            fault("order " + name + " differs from the host's in price or size");
        // Erased even after a fault, so a differing order is not also reported as missing.
        host.erase(found);
    }
    for (const auto& [key, order] : host)
        fault("the host's working order " + platform::Utf8FromWide(key) + " is missing from the hub");
    return working;
}

}  // namespace vexa::host
