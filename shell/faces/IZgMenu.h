// The radial order menu and its order tickets as the shell sees them.
#pragma once

#include <memory>
#include <string>

#include "ordermodel/OMTypes.h"

struct ZOrderDescription;

// One ticket of the menu: it follows the order it was bound to; state 11 closes it. GetDescription
// answers the ticket's own copy of the order's texts, which the menu copies before it binds the
// ticket to a newer order.
class IZTicketWindow {
public:
    virtual ~IZTicketWindow() = default;
    virtual void SetOrder(eOMOrderStat state, const ZOrderDescription& description, bool partial) = 0;
    virtual void SetState(eOMOrderStat state, bool flag) = 0;
    virtual const ZOrderDescription& GetDescription() const = 0;
};

class IZgMenu {
public:
    virtual ~IZgMenu() = default;
    // 1 or 2 (the default).
    virtual void SetMode(int mode) = 0;
    virtual int GetMode() const = 0;
    // Closes every ticket window (the view changed its instrument).
    virtual void ClearTickets() {}
};
