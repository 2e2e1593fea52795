// One order as the hub files and broadcasts it, and the key every part of the control files orders under.
#pragma once

#include <cstdint>

#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/cstring.h"

// A plain value: copies share the status object, which the record never owns (in the hub's store the
// hub owns it; a listener keeps no pointer from a broadcast beyond the call).
struct ZOrderStatus {
    OMOrderStatus* status = nullptr;
    // The price at which the hub files the order; no price when none is known.
    double price = OM_NO_PRICE;
    // In a broadcast, the price at which the order stood before the change; in the store equal to price.
    double previousPrice = OM_NO_PRICE;
    // 0 an ordinary order; 1 a local OCO order not yet submitted; 2 the anchor of the OCO chain.
    std::int32_t state = 0;
};

// The UEGUID text of the status's place order in lower case; empty without a place order. Keys are
// compared exactly.
CString OrderGuidKey(const OMOrderStatus& status);
// The key of the record's status; empty without a status.
CString OrderGuidKey(const ZOrderStatus& order);
// The key of an order's GUID text as a host writes it (in any case).
CString OrderGuidKey(CString guid);
