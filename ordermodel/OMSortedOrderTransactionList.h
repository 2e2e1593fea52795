// The transactions of one order, kept in transaction order.
#pragma once

#include "ordermodel/Borvik/OrderPreservingContainer.h"
#include "ordermodel/OMOrderTransaction.h"

class OMOrderStatus;

// Sorted by the transaction id read as a number, then by time (within 1e-9 days). The list does not own
// its transactions: whoever fills it deletes them (an order status does, in its destructor). It cannot
// copy itself: Clone and Copy answer NULL.
class OMSortedOrderTransactionList : public Borvik::KeyedContainer {
public:
    OMSortedOrderTransactionList() : KeyedContainer(4) {}

    // The element at index as a transaction; NULL out of range or for an element of another class.
    OMOrderTransaction* GetAt(Borvik::Index index) const override;
    int Compare(const Object* a, const Object* b) const override;
    // Asks every transaction in list order to validate itself; false at the first that refuses.
    bool Validate(CString& message) const;
};

// Adds the transaction to the status's transactions, which then own it. A full list keeps the newest
// transactions in transaction order: its oldest is deleted to make room, or the new one when it comes
// before all of them. Answers whether a transaction was deleted.
bool AddTransactionKeepingNewest(OMOrderStatus& status, OMOrderTransaction* transaction);

// Adds to the target's transactions a clone of every transaction of the source whose id the target
// does not hold yet; the target's status owns the clones. A full list keeps the newest (as above).
// Answers the number of transactions deleted to keep the list within its capacity.
int MergeOrderTransactions(OMOrderStatus& target, const OMOrderStatus& source);
