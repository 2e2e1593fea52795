// The order statuses that one host event reports, and a list of accounts, in arrival order.
#pragma once

#include "ordermodel/Borvik/OrderPreservingContainer.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatus.h"

// Owns nothing: the code that fills the list deletes the statuses (DeleteAll) before it drops the list.
// Clone is that of the base: a plain OrderPreservingContainer holding the same pointers.
class OMOrderStatusList : public Borvik::OrderPreservingContainer {
public:
    OMOrderStatusList() : OrderPreservingContainer(4) {}

    // The element at index as a status; NULL out of range or for an element of another class.
    OMOrderStatus* GetAt(Borvik::Index index) const override
    {
        return dynamic_cast<OMOrderStatus*>(OrderPreservingContainer::GetAt(index));
    }
};

// Accounts in arrival order; owns nothing, like OMOrderStatusList.
class OMAccountList : public Borvik::OrderPreservingContainer {
public:
    OMAccountList() : OrderPreservingContainer(4) {}

    OMAccount* GetAt(Borvik::Index index) const override
    {
        return dynamic_cast<OMAccount*>(OrderPreservingContainer::GetAt(index));
    }
};
