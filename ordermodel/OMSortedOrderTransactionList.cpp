/*
 * Keeps an order's transactions sorted and merges one order's transactions into another's. Compare
 * defines the order, and AddTransactionKeepingNewest uses it to decide which transaction gives way
 * when the list refuses one. MergeOrderTransactions passes its clones through that function, so
 * each ends up either in the list or deleted.
 */
#include "ordermodel/OMSortedOrderTransactionList.h"

#include <cstdint>
#include <set>
#include <string>

#include "ordermodel/OMOrderStatus.h"
#include "platform/core/datetime.h"
#include "platform/core/text.h"

OMOrderTransaction* OMSortedOrderTransactionList::GetAt(Borvik::Index index) const
{
    return dynamic_cast<OMOrderTransaction*>(KeyedContainer::GetAt(index));
}

int OMSortedOrderTransactionList::Compare(const Object* a, const Object* b) const
{
    const auto* x = dynamic_cast<const OMOrderTransaction*>(a);
    const auto* y = dynamic_cast<const OMOrderTransaction*>(b);
    // A null or an object of another class ties with everything.
    if (x == y || !x || !y)
        return 0;
    // Ids are decimal numbers read as the C runtime reads them; a text without digits counts as 0.
    const std::int32_t idX = platform::ReadSaturatedInt32(x->TransID.str(), 10);
    // Comparing numbers puts id 9 before id 10, which a text comparison would reverse.
    const std::int32_t idY = platform::ReadSaturatedInt32(y->TransID.str(), 10);
    if (idX != idY)
        return idX > idY ? 1 : -1;
    // OLE dates before day 0 count their fraction away from zero: -1.75 is later than -1.25, so
    // raw values cannot simply be subtracted.
    const double days = platform::LinearFromOleDate(x->When.m_dt) - platform::LinearFromOleDate(y->When.m_dt);
    if (days > -1e-9 && days < 1e-9)
        return 0;
    return days > 0 ? 1 : -1;
}

bool OMSortedOrderTransactionList::Validate(CString& message) const
{
    for (Borvik::Index i = 0; i < GetCount(); ++i) {
        const OMOrderTransaction* transaction = GetAt(i);
        if (transaction && !transaction->Validate(message))
            return false;
    }
    return true;
}

bool AddTransactionKeepingNewest(OMOrderStatus& status, OMOrderTransaction* transaction)
{
    OMSortedOrderTransactionList& list = status.Transactions;
    if (!transaction)
        return false;
    if (list.Add(transaction, Borvik::Container::kEnd))
        return false;
    const OMOrderTransaction* oldest = list.GetAt(0);
    // With ids 5, 6 and 7 in a full list, a new 4 is deleted here, while a new 8 goes on to
    // replace 5.
    if (list.GetCount() == 0 || (oldest && list.Compare(transaction, oldest) < 0)) {
        delete transaction;
        return true;
    }
    delete list.RemoveAt(0);
    if (!list.Add(transaction, Borvik::Container::kEnd))
        delete transaction;
    return true;
}

int MergeOrderTransactions(OMOrderStatus& target, const OMOrderStatus& source)
{
    // Ids are matched as text here, so "7" and "07" differ although Compare reads both as 7.
    std::set<std::wstring> known;
    for (Borvik::Index i = 0; i < target.Transactions.GetCount(); ++i)
        if (const OMOrderTransaction* transaction = target.Transactions.GetAt(i))
            known.insert(transaction->TransID.str());
    // The set is not extended while merging: two new transactions with the same id are both added.
    int dropped = 0;
    const Borvik::Index count = source.Transactions.GetCount();
    for (Borvik::Index i = 0; i < count; ++i) {
        const OMOrderTransaction* transaction = source.Transactions.GetAt(i);
        if (!transaction || known.count(transaction->TransID.str()))
            continue;
        // The count covers old transactions pushed out as well as clones that did not get in.
        if (AddTransactionKeepingNewest(target, Borvik::CloneOf(transaction)))
            ++dropped;
    }
    return dropped;
}
