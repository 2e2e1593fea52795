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

// Adds to the target's transactions a clone of every transaction of the source whose id the target
// does not hold yet; the target's status owns the clones.
void MergeOrderTransactions(OMOrderStatus& target, const OMOrderStatus& source);
