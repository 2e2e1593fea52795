/*
 * Holds what the order kinds share: ownership, deep copying and the basic check before placing.
 * Each copy gets its own account, source and symbol, because the destructor deletes all three.
 */
#include "ordermodel/OMPlaceOrder.h"

OMPlaceOrder::~OMPlaceOrder()
{
    delete Account;
    delete Source;
    delete Symbol;
}

// A new field must be added to this list by hand, or copies start with its default value.
OMPlaceOrder::OMPlaceOrder(const OMPlaceOrder& other)
    : Object(other), Account(Borvik::CloneOf(other.Account)), Source(Borvik::CloneOf(other.Source)),
      Symbol(Borvik::CloneOf(other.Symbol)), When(other.When), UEGUID(other.UEGUID), UEName(other.UEName),
      OpenClose(other.OpenClose), Synthetic(other.Synthetic), Side(other.Side), Size(other.Size),
      Aggressive(other.Aggressive), VisibleSize(other.VisibleSize), Parked(other.Parked), Duration(other.Duration),
      ExecuteInstructions(other.ExecuteInstructions)
{
}

bool OMPlaceOrder::Validate(CString& message) const
{
    // Comes first because the view-only test below dereferences the account.
    if (!Account) {
        message = L"OMPlaceOrder: pAccount is NULL";
        return false;
    }
    // This is also the field's initial value, so an order whose side was never set stops here.
    if (Side == OM_ORDER_SIDE_ALL) {
        message = L"OMPlaceOrder: side is undefined";
        return false;
    }
    if (!Symbol || Symbol->Symbol.IsEmpty()) {
        message = L"OMPlaceOrder: symbol is empty";
        return false;
    }
    // The account's view-only flag is an access right: such an account may not place orders.
    if (Account->ViewOnly) {
        message = L"OMPlaceOrder: account is view-only";
        return false;
    }
    return true;
}
