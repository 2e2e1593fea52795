#include "module/hub/ZOrderStatus.h"

CString OrderGuidKey(const OMOrderStatus& status)
{
    if (!status.PlaceOrder)
        return CString();
    CString key = status.PlaceOrder->UEGUID;
    key.MakeLower();
    return key;
}

CString OrderGuidKey(const ZOrderStatus& order) { return order.status ? OrderGuidKey(*order.status) : CString(); }
