// The group (one-places-other, one-cancels-other, spread or batch) that an order was placed in.
#pragma once

#include "ordermodel/Borvik/Object.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/cstring.h"

class OMOrderStatus;

class OMPlaceCompoundOrder : public Borvik::Object {
public:
    Object* Clone() const override { return Copy(); }
    Object* Copy() const override { return new OMPlaceCompoundOrder(*this); }

    eOMCompoundOrderType Type = OM_CO_TYPE_UNDEFINED;
    CString COrderID;
    // The group's identifier.
    CString PCOGuid;
    bool ExecuteOnPartialFill = false;
};

// Whether the order belongs to a one-cancels-other group.
bool IsOCOOrder(const OMOrderStatus& status);
// The group identifier of the order's compound order, empty when it has none.
CString GetCompoundOrderGuid(const OMOrderStatus& status);
