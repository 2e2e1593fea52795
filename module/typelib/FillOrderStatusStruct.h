// An order of the hub as the host's records, for IZInternalOrders::GetOrder: the status with its place
// order, compound order and transactions. Every text written is a new BSTR that the caller frees
// (FreeRecordTexts, FreeOrderTransactionStructs). A text that cannot be allocated raises the COM error
// E_OUTOFMEMORY; the texts written so far are freed first.
#pragma once

#include "module/typelib/VexaAxRecords.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMOrderTransaction.h"
#include "ordermodel/OMSource.h"

// Fills the record from the status and answers its transactions as a new array (none for none).
// False, with no transactions, when the status has no place order (the record untouched) or the place
// order has no account, source or symbol (the record zero).
bool FillOrderStatusStruct(const OMOrderStatus& status, OrderStatusStruct& record, int& transactionCount,
                           OrderTransactionStruct*& transactions);
// Each answers true. The record is set to zero first.
bool FillAccountStruct(const OMAccount& account, AccountStruct& record);
bool FillSourceStruct(const OMSource& source, SourceStruct& record);
bool FillOrderTransactionStruct(const OMOrderTransaction& transaction, OrderTransactionStruct& record);
