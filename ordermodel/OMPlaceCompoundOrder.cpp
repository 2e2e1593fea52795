/*
 * Reads an order's group data, treating a missing compound order as not OCO and without an
 * identifier.
 */
#include "ordermodel/OMPlaceCompoundOrder.h"

#include "ordermodel/OMOrderStatus.h"

bool IsOCOOrder(const OMOrderStatus& status)
{
    return status.PlaceCompoundOrder && status.PlaceCompoundOrder->Type == OM_CO_TYPE_OCO;
}

CString GetCompoundOrderGuid(const OMOrderStatus& status)
{
    return status.PlaceCompoundOrder ? status.PlaceCompoundOrder->PCOGuid : CString();
}
