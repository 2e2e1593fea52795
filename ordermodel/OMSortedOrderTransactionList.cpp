#include "ordermodel/OMSortedOrderTransactionList.h"

#include <climits>
#include <cwctype>
#include <set>
#include <string>

#include "ordermodel/OMOrderStatus.h"
#include "platform/core/datetime.h"

namespace {

// A decimal text read as the C runtime reads it: leading blanks, an optional sign, then the digits up
// to the first other character; no digits read as 0. Out-of-range values saturate to 32 bits.
long long ReadTransactionId(const CString& text)
{
    const wchar_t* p = text.GetString();
    while (std::iswspace(*p))
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return -value;
    return value > INT_MAX ? INT_MAX : value;
}

}  // namespace

OMOrderTransaction* OMSortedOrderTransactionList::GetAt(Borvik::Index index) const
{
    return dynamic_cast<OMOrderTransaction*>(KeyedContainer::GetAt(index));
}

int OMSortedOrderTransactionList::Compare(const Object* a, const Object* b) const
{
    const auto* x = dynamic_cast<const OMOrderTransaction*>(a);
    const auto* y = dynamic_cast<const OMOrderTransaction*>(b);
    if (x == y || !x || !y)
        return 0;
    const long long idX = ReadTransactionId(x->TransID);
    const long long idY = ReadTransactionId(y->TransID);
    if (idX != idY)
        return idX > idY ? 1 : -1;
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

void MergeOrderTransactions(OMOrderStatus& target, const OMOrderStatus& source)
{
    std::set<std::wstring> known;
    for (Borvik::Index i = 0; i < target.Transactions.GetCount(); ++i)
        if (const OMOrderTransaction* transaction = target.Transactions.GetAt(i))
            known.insert(transaction->TransID.str());
    // The set is not extended while merging: two new transactions with the same id are both added.
    const Borvik::Index count = source.Transactions.GetCount();
    for (Borvik::Index i = 0; i < count; ++i) {
        const OMOrderTransaction* transaction = source.Transactions.GetAt(i);
        if (!transaction || known.count(transaction->TransID.str()))
            continue;
        OMOrderTransaction* clone = Borvik::CloneOf(transaction);
        if (clone && !target.Transactions.Add(clone, Borvik::Container::kEnd))
            delete clone;
    }
}
