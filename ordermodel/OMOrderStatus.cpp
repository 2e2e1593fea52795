/*
 * Destroys and deep-copies an order's status record and classifies the order for its callers. The
 * destructor and Clone follow one ownership rule: both orders and the listed transactions belong
 * to the status. Three of the checks read OStat alone, while HasTransitOrParkTransaction reads the
 * transaction list alone, so the two can tell different stories.
 */
#include "ordermodel/OMOrderStatus.h"

#include <memory>

OMOrderStatus::~OMOrderStatus()
{
    delete PlaceOrder;
    delete PlaceCompoundOrder;
    // The list does not own its elements, so they must go before the list itself is destroyed.
    Transactions.DeleteAll(1);
}

Borvik::Object* OMOrderStatus::Clone() const
{
    // Held by a smart pointer so that an exception during the copying frees the half-built clone.
    auto clone = std::make_unique<OMOrderStatus>();
    clone->PlaceOrder = Borvik::CloneOf(PlaceOrder);
    clone->PlaceCompoundOrder = Borvik::CloneOf(PlaceCompoundOrder);
    clone->Transactions.DeleteAll(1);
    for (Borvik::Index i = 0; i < Transactions.GetCount(); ++i) {
        OMOrderTransaction* transaction = Borvik::CloneOf(Transactions.GetAt(i));
        // A transaction the list refuses has no owner, so it is deleted and the clone lacks it.
        if (transaction && !clone->Transactions.Add(transaction, Borvik::Container::kEnd))
            delete transaction;
    }
    clone->OrderID = OrderID;
    clone->ExcConf = ExcConf;
    clone->OStat = OStat;
    clone->TimeFirst = TimeFirst;
    clone->TimeLast = TimeLast;
    clone->FillSize = FillSize;
    clone->FillCount = FillCount;
    clone->AverageFillPrice = AverageFillPrice;
    clone->Error = Error;
    clone->TimeActiveAt = TimeActiveAt;
    clone->NewOrderID = NewOrderID;
    return clone.release();
}

bool IsOrderInactive(const OMOrderStatus& status)
{
    switch (status.OStat) {
    case OM_O_STAT_REJECT_GW:
    case OM_O_STAT_REJECT_FCM:
    case OM_O_STAT_EXPIRED:
    case OM_O_STAT_CANCELLED:
    case OM_O_STAT_FILLED:
    case OM_O_STAT_PARKED:
    case OM_O_STAT_BUSTED:
        return true;
    default:
        return false;
    }
}

bool IsOrderCancelable(const OMOrderStatus& status)
{
    // Parked counts as inactive above and yet as cancelable here, so the two answers are not
    // opposites.
    switch (status.OStat) {
    case OM_O_STAT_ACTIVEAT:
    case OM_O_STAT_IN_ORDER_BOOK:
    case OM_O_STAT_PARKED:
    case OM_O_STAT_DISCONNECTED:
        return true;
    default:
        return false;
    }
}

bool IsOrderModifiable(const OMOrderStatus& status) { return status.OStat == OM_O_STAT_IN_ORDER_BOOK; }

bool HasTransitOrParkTransaction(const OMOrderStatus& status)
{
    for (Borvik::Index i = 0; i < status.Transactions.GetCount(); ++i) {
        const OMOrderTransaction* transaction = status.Transactions.GetAt(i);
        if (!transaction)
            continue;
        // One match at any position is enough, even if later transactions have moved the order on.
        switch (transaction->TStat) {
        case OM_T_STAT_IN_TRANSIT:
        case OM_T_STAT_ACTIVE_AT:
        case OM_T_STAT_PARK:
        case OM_T_STAT_REJECT_GW:
            return true;
        default:
            break;
        }
    }
    return false;
}
