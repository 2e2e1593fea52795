// The host's type-library records turned into order-model objects. A null text in a record reads as the
// empty text; flags are true when non-zero; a field that no rule names keeps its constructor value.
#pragma once

#include <memory>

#include "module/typelib/VexaAxRecords.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMOrderTransaction.h"

// Sets every field of the account from the record; an account without an id gets one. The view-only
// flag is the host's.
void ConvertAccount(const AccountStruct& record, OMAccount& account);

// A new transaction with the record's sixteen fields.
std::unique_ptr<OMOrderTransaction> ConvertOrderTransaction(const OrderTransactionStruct& record);

// The status of one order event with its place order of the record's type (1 market, 2 limit, 3 stop,
// 4 stop-limit), its account, source and symbol, its compound order (when the record's group type is
// not 0) and the count transactions in transaction order. Null for any other order type.
std::unique_ptr<OMOrderStatus> ConvertOrderStatus(const OrderStatusStruct& record,
                                                  const OrderTransactionStruct* transactions, int count);
