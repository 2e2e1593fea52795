// The state of one order as the host reports it: the order as placed, its group, its transactions,
// identifiers, state, times and fill figures.
#pragma once

#include <cstdint>

#include "ordermodel/Borvik/Object.h"
#include "ordermodel/OMPlaceCompoundOrder.h"
#include "ordermodel/OMPlaceOrder.h"
#include "ordermodel/OMSortedOrderTransactionList.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/cstring.h"

// Owns its place order, its compound order and the transactions in its list; copies are deep.
class OMOrderStatus : public Borvik::Object {
public:
    OMOrderStatus() = default;
    OMOrderStatus(const OMOrderStatus&) = delete;
    OMOrderStatus& operator=(const OMOrderStatus&) = delete;
    ~OMOrderStatus() override;

    // Every field copied; the place order, the compound order and each transaction cloned.
    Object* Clone() const override;

    OMPlaceOrder* PlaceOrder = nullptr;                  // owned
    OMPlaceCompoundOrder* PlaceCompoundOrder = nullptr;  // owned; set only for an order in a group
    OMSortedOrderTransactionList Transactions;           // the status owns the transactions
    CString OrderID;
    // The exchange confirmation.
    CString ExcConf;
    eOMOrderStat OStat = OM_O_STAT_UNDEFINED;
    COleDateTime TimeFirst = MakeOMDate(COleDateTime::invalid);
    COleDateTime TimeLast = MakeOMDate(COleDateTime::invalid);
    std::int32_t FillSize = 0;
    std::int32_t FillCount = 0;
    double AverageFillPrice = OM_NO_PRICE;
    bool Error = false;
    COleDateTime TimeActiveAt = MakeOMDate(COleDateTime::null);
    CString NewOrderID;
};

// Whether the order's state has ended its working life (rejected, expired, cancelled, filled, parked,
// busted).
bool IsOrderInactive(const OMOrderStatus& status);
// Whether the order may be cancelled (active-at, working, parked, disconnected).
bool IsOrderCancelable(const OMOrderStatus& status);
// Whether the order may be modified (working).
bool IsOrderModifiable(const OMOrderStatus& status);
// Whether a transaction of the order is in transit, activates at a time, parks or was rejected by the
// gateway.
bool HasTransitOrParkTransaction(const OMOrderStatus& status);
