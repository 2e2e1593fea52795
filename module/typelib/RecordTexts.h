// The texts of the type-library records: allocating them for the host and freeing the ones a record
// holds. Freeing sets each text to null, so a record can be freed twice.
#pragma once

#include <string>

#include "module/typelib/VexaAxRecords.h"
#include "platform/core/cstring.h"

// A new BSTR copy of the text (an empty text gives an empty, non-null BSTR). Raises the COM error
// E_OUTOFMEMORY when it cannot be allocated.
BSTR NewRecordText(const std::wstring& text);
inline BSTR NewRecordText(const CString& text) { return NewRecordText(text.str()); }
// The text of a host's BSTR (null counts as the empty text).
CString RecordText(BSTR text);

void FreeRecordTexts(SourceStruct& record);
void FreeRecordTexts(AccountStruct& record);
void FreeRecordTexts(ClientInfoStruct& record);
void FreeRecordTexts(PlaceOrderStruct& record);
void FreeRecordTexts(PlaceCompoundOrderStruct& record);
void FreeRecordTexts(OrderStatusStruct& record);
void FreeRecordTexts(OrderTransactionStruct& record);
// Frees the texts of every element and the array itself (allocated with new[]); null is ignored.
void FreeOrderTransactionStructs(OrderTransactionStruct* transactions, int count);
