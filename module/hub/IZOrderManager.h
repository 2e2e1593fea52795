// Placing, modifying and cancelling orders through the hub. Orders are named by their key, the
// lower-case GUID text under which the hub files them.
#pragma once

#include <string>

#include "module/hub/ZOrderRequest.h"
#include "ordermodel/OMTypes.h"

class IZOrderManager {
public:
    // Hands the order to the router, or keeps it in the local OCO chain while OCO mode is on; answers
    // whether it was accepted.
    virtual bool PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request, int metricA,
                            int metricB) = 0;
    // Hands the modification of a working order to the router and, when the router accepts it, shows it
    // at once (in client, at the request's price). A host that answers for the order during the router's
    // call has its answer shown instead.
    virtual void ModifyOrder(const std::wstring& key, const ZOrderRequest& request) = 0;
    // Whether the cancellation was handed to the host.
    virtual bool CancelOrder(const std::wstring& key) = 0;
    virtual bool ForwardOrder(const std::wstring& key) = 0;
    virtual void ChangeSymbol(const std::wstring& symbol) = 0;

protected:
    ~IZOrderManager() = default;
};
