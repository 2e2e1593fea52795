// The radial order menu and its order tickets as the shell sees them.
#pragma once

#include <memory>
#include <string>

#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/OMTypes.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderDescription.h"
#include "ordermodel/ZOrderType.h"
#include "platform/core/types.h"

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

    // Builds the eight entries for the stop and limit types, the duration and the enablements. With
    // disableAll every order entry that would be checked against the enablements is disabled (OCO mode,
    // bonds); buyOnRight puts the buy entries on the right half.
    virtual void Configure(const ZOrderType& stop, const ZOrderType& limit, const ZOrderDurationFillPolicy& duration,
                           const IOrderOptionsEnablements* enablements, bool disableAll, bool buyOnRight) = 0;
    // Opens the menu for the owner window centred on the screen point.
    virtual void ShowAt(HWND owner, int x, int y) = 0;
    // Destroys the menu's windows; safe when nothing is open.
    virtual void Close() = 0;
    // The price of the entries; -2147483648.0 stands for none.
    virtual void SetPrice(double price) = 0;
    virtual double GetPrice() const = 0;
    // The header the shell writes before ShowAt: the order description's quantity, duration, parked
    // flag, price, the buy and sell stop-limit second prices, symbol and account-mode texts, and the
    // centre text (the enablement status).
    virtual ZOrderDescription& GetOrderDescription() = 0;
    virtual void SetCenterText(const std::wstring& text) = 0;

    // Gives the ticket that the last chosen entry created the order's key and files it under that key
    // (a key already filed keeps its ticket; the new one is dropped).
    virtual void BindPendingTicket(const std::wstring& orderId) = 0;
    // The pending ticket when its key is the order id, else the filed one; null for none.
    virtual std::shared_ptr<IZTicketWindow> FindTicket(const std::wstring& orderId) = 0;
    // Drops the pending ticket and every filed one (the view changed its instrument).
    virtual void ClearTickets() = 0;
};
