// The order requests that the views hand to the hub, and the orders of the OCO chain.
#pragma once

#include <cstdint>
#include <string>

#include "module/hub/ZMarketRecords.h"
#include "module/hub/ZOrderStatus.h"
#include "ordermodel/OMDuration.h"
#include "ordermodel/OMExecuteInstructions.h"

// One order request as a view builds it; nobody changes it afterwards. Order type and side travel
// beside it.
struct ZOrderRequest {
    // The order's price (the stop price of a stop or stop-limit order); not read for a market order.
    double price = OM_NO_PRICE;
    OMDuration duration;  // DAY with an invalid date
    std::int32_t quantity = 0;
    // Where a local OCO order takes its price: 0 this price; 1 the best bid, else the best ask; 2 the
    // best ask, else the best bid; any other value no price. Only the local chain reads it.
    std::int32_t priceSource = 0;
    bool parked = false;
    eOMAggressiveFlag aggressive = OM_AGG_FLG_UNDEFINED;
    bool manualFill = false;
    OMExecuteInstructions exec;
    std::int32_t triggerQty = 0;
    std::int32_t visibleSize = 0;
};

// One local order of the OCO chain. Its status object (order.status, state 1) belongs to the entry:
// the hub deletes it when the entry leaves the chain.
struct ZOCOChainEntry {
    ZSymbolInfo instrument;  // the current instrument when the order was placed
    ZOrderStatus order;
    ZOrderRequest request;
    std::int32_t metricA = 0;
    std::int32_t metricB = 0;
};

// One order of the chain as it goes to the router.
struct ZOCOChainItem {
    eOMOrderType orderType = OM_ORDER_TYPE_UNDEFINED;
    eOMOrderSide side = OM_ORDER_SIDE_ALL;
    ZOrderRequest request;
    double secondaryPrice = OM_NO_PRICE;
    std::int32_t metricA = 0;
    std::int32_t metricB = 0;
    std::wstring symbol;
    std::wstring extra1;  // always empty; no host call reads them
    std::wstring extra2;
};
