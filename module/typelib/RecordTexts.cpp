/*
 * Allocates, reads and frees the BSTRs held in the type-library records. Each FreeRecordTexts
 * overload frees its record's own texts and calls the overloads of the records nested in it, so
 * one call on an OrderStatusStruct also reaches the source, account, client and compound order
 * texts. A text field added to a record needs a line in its overload, or it leaks.
 */
#include "module/typelib/RecordTexts.h"

#include "platform/com/com_error.h"

namespace {

void Free(BSTR& text)
{
    // SysFreeString ignores null, so fields that were never filled need no test.
    SysFreeString(text);
    text = nullptr;
}

}  // namespace

BSTR NewRecordText(const std::wstring& text)
{
    BSTR out = platform::BstrFromWide(text);
    // Raised rather than returned, since a null BSTR would pass for an empty text.
    if (!out)
        _com_issue_error(E_OUTOFMEMORY);
    return out;
}

CString RecordText(BSTR text) { return CString(platform::WideFromBstr(text)); }

void FreeRecordTexts(SourceStruct& record)
{
    Free(record.SystemID);
    Free(record.UserID);
}

void FreeRecordTexts(AccountStruct& record)
{
    Free(record.FCMID);
    Free(record.FCMAccountID);
    Free(record.FCMName);
    Free(record.Name);
}

void FreeRecordTexts(ClientInfoStruct& record)
{
    Free(record.Symbol);
    Free(record.UEGUID);
    Free(record.UEName);
}

void FreeRecordTexts(PlaceOrderStruct& record)
{
    FreeRecordTexts(record.Source);
    FreeRecordTexts(record.Account);
    FreeRecordTexts(record.ClientInfo);
}

void FreeRecordTexts(PlaceCompoundOrderStruct& record)
{
    Free(record.COrderID);
    Free(record.PCOGuid);
}

void FreeRecordTexts(OrderStatusStruct& record)
{
    FreeRecordTexts(record.PlaceOrder);
    FreeRecordTexts(record.PlaceCompoundOrder);
    Free(record.OrderID);
    Free(record.ExcConf);
    Free(record.NewOrderID);
}

void FreeRecordTexts(OrderTransactionStruct& record)
{
    Free(record.TransID);
    Free(record.RefTransID);
}

void FreeOrderTransactionStructs(OrderTransactionStruct* transactions, int count)
{
    if (!transactions)
        return;
    // The count must be the array's full length, as texts in elements beyond it would be lost with
    // the array.
    for (int i = 0; i < count; ++i)
        FreeRecordTexts(transactions[i]);
    delete[] transactions;
}
