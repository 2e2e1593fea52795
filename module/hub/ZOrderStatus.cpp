/*
 * The overloads chain from record to status to GUID text, where lower-casing makes exact key
 * comparison ignore case.
 */
#include "module/hub/ZOrderStatus.h"

CString OrderGuidKey(const OMOrderStatus& status)
{
    return status.PlaceOrder ? OrderGuidKey(status.PlaceOrder->UEGUID) : CString();
}

CString OrderGuidKey(CString guid)
{
    guid.MakeLower();
    return guid;
}

CString OrderGuidKey(const ZOrderStatus& order) { return order.status ? OrderGuidKey(*order.status) : CString(); }
