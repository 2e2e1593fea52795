// The radial order menu of the trading view: opening it at a right click on the main ladder's price
// column, its header, the order of a chosen entry and the entry's ticket, which follows that order's
// life as the hub reports it.
//
// A part of the shell, over its operations face.
#pragma once

#include <cmath>
#include <string>

#include "controls/ZDatamodule.h"
#include "grid/ZGrid.h"
#include "module/hub/IZManager.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZOrderRequest.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/QuantityFormatting.h"
#include "platform/resources/date_format.h"
#include "platform/window/window.h"
#include "shell/IZShellOperations.h"
#include "shell/faces/IZgMenu.h"
#include "shell/faces/PlaceOrderInfo.h"

namespace headsup {

// The command that asks the parent window for the host's preferences.
constexpr WPARAM kPreferencesCommand = 26083;
// The key of a ticket that no order follows (nothing sent, or a manual fill): filed and closed at once.
inline const std::wstring kTicketToDelete = L"<UNINITIALIZED>TO DELETE";
// The kinds of the menu's entries.
enum EEntryKind : int {
    eNoOrder = 0,
    ePreferences = 1,
    eMarket = 2,
    eMarketChild = 3,
    eInsideMarket = 4,
    eLimit = 5,
    eLimitGTC = 6,
    eStop = 7,
    eStopGTC = 8,
    eOtherStop = 9,
};

// Whether the menu price stands for no price (within the single-precision epsilon).
inline bool IsNoMenuPrice(double price) { return std::fabs(price - OM_NO_PRICE) < OM_PRICE_TOLERANCE; }

// The ticket's description for the order's new status, and the state and partial flag it shows;
// false for a status that leaves the ticket as it is.
struct ZTicketUpdate {
    ZOrderDescription description;
    eOMOrderStat state = OM_O_STAT_UNDEFINED;
    bool partial = false;
};
// priceText formats a price with the instrument's scale.
template <class PriceText>
bool MakeTicketUpdate(const OMOrderStatus& order, PriceText&& priceText, ZTicketUpdate& update)
{
    const OMPlaceOrder* placed = order.PlaceOrder;
    ZOrderDescription& d = update.description;
    switch (order.OStat) {
    case OM_O_STAT_IN_TRANSIT:
    case OM_O_STAT_REJECT_GW:
    case OM_O_STAT_IN_ORDER_BOOK:
    case OM_O_STAT_REJECT_FCM:
    case OM_O_STAT_EXPIRED:
    case OM_O_STAT_CANCELLED:
    case OM_O_STAT_PARKED: {
        d.quantity = FormatQuantityShort(placed ? placed->Size : 0);
        d.price = priceText(GetOrderPrimaryPrice(order));
        const double secondary = GetOrderSecondaryPrice(order);
        if (IsPrice(secondary)) {
            const std::wstring text = priceText(secondary);
            if (placed && placed->Side == OM_ORDER_SIDE_BUY)
                d.buySecondPrice = text;
            else if (placed && placed->Side == OM_ORDER_SIDE_SELL)
                d.sellSecondPrice = text;
            d.fillPrice = text;
        }
        if (order.FillSize != 0 || order.FillCount != 0) {
            d.filledQuantity = FormatQuantityShort(order.FillSize);
            d.fillPrice = priceText(order.AverageFillPrice);
            update.state = OM_O_STAT_FILLED;
            update.partial = true;
        } else {
            update.state = order.OStat;
            update.partial = false;
        }
        return true;
    }
    case OM_O_STAT_FILLED:
        d.filledQuantity = FormatQuantityShort(placed ? placed->Size : 0);
        d.fillPrice = priceText(order.AverageFillPrice);
        update.state = OM_O_STAT_FILLED;
        update.partial = false;
        return true;
    case OM_O_STAT_ACTIVEAT:
        d.activation = std::wstring(order.TimeActiveAt.Format(0, LANG_USER_DEFAULT));
        update.state = OM_O_STAT_ACTIVEAT;
        update.partial = false;
        return true;
    default:
        return false;
    }
}

}  // namespace headsup

class ZHeadsUpOrders {
public:
    explicit ZHeadsUpOrders(IZShellOperations& shell) : shell_(shell) {}
    ZHeadsUpOrders(const ZHeadsUpOrders&) = delete;
    ZHeadsUpOrders& operator=(const ZHeadsUpOrders&) = delete;

    // The heads-up trading right, failing closed: a router that allows the menu and a current account
    // with an id for which the host enables the heads-up trading interface.
    bool IsHeadsUpTradingAllowed()
    {
        IZManager* router = shell_.GetRouter();
        if (!router || !router->IsHeadsUpMenuAllowed())
            return false;
        const OMAccount* account = router->GetCurrentAccount();
        if (!account || GetAccountId(*account) < 0)
            return false;
        return router->IsTIEnabledForAccount(OEM_TI_HUD, GetAccountId(*account));
    }

    // Configures the menu for this moment and opens it at the screen point.
    void ShowHeadsUpMenu(HWND owner, int x, int y)
    {
        IZShellMgr* hub = shell_.GetShellMgr();
        IZgMenu* menu = shell_.GetRadialMenu();
        if (!hub || !menu || !shell_.IsHeadsUpMenuEnabled() || !IsHeadsUpTradingAllowed())
            return;
        menu->Close();
        const ZOrderType stop(static_cast<eZStopAction>(shell_.GetDefaultStopAction()));
        const bool disableAll = hub->IsOCOMode() || shell_.GetDatamodule().IsBond();
        menu->Configure(stop, ZOrderType::Limit(false, false, false), shell_.GetDurationFillPolicy(),
                        &hub->GetOrderOptionsEnablements(), disableAll, !shell_.GetMainGrid().IsBuyColumnFirst());
        FillMenuHeader(*menu);
        menu->ShowAt(owner, x, y);
    }

    // The header: quantity, duration, the clicked price with its stop-limit second prices, the
    // enablement status, the instrument and the account mode.
    void FillMenuHeader(IZgMenu& menu)
    {
        IZShellMgr* hub = shell_.GetShellMgr();
        IZManager* router = shell_.GetRouter();
        if (!hub || !router)
            return;
        ZOrderDescription& header = menu.GetOrderDescription();
        header.quantity = FormatQuantityShort(static_cast<double>(shell_.GetQuantityParser().GetQuantity()));
        header.duration = shell_.GetDurationFillPolicy().policy.GetDisplayText();
        header.parked = false;
        const double price = shell_.GetMainGrid().GetCurrentRowPrice();
        if (IsPrice(price)) {
            menu.SetPrice(price);
            header.price = shell_.FormatPrice(price);
            header.buySecondPrice = shell_.FormatPrice(router->GetStopLimitSecondPrice(OM_ORDER_SIDE_BUY, price));
            header.sellSecondPrice = shell_.FormatPrice(router->GetStopLimitSecondPrice(OM_ORDER_SIDE_SELL, price));
            menu.SetCenterText(hub->GetEnablementStatusText());
        } else {
            // A row without a price leaves no price in the menu, so that no entry trades at the price
            // of an earlier opening.
            menu.SetPrice(OM_NO_PRICE);
            header.price.clear();
            header.buySecondPrice.clear();
            header.sellSecondPrice.clear();
        }
        header.symbol = shell_.GetDatamodule().GetDisplayName();
        header.account = router->GetCurrentAccountMode();
    }

    // The menu's order callback: the chosen entry's order, and its ticket bound to the order or closed.
    void PlaceOrder(const PlaceOrderInfo& info)
    {
        using namespace headsup;
        IZShellMgr* hub = shell_.GetShellMgr();
        IZgMenu* menu = shell_.GetRadialMenu();
        // Without the hub or the menu, with no menu price or an unknown kind the entry is dropped.
        if (!hub || !menu)
            return;
        const double price = menu->GetPrice();
        if (IsNoMenuPrice(price))
            return;
        ZOrderRequest request;
        request.price = price;
        request.duration = info.duration.ToOMDuration();
        request.quantity = static_cast<std::int32_t>(shell_.GetQuantityParser().GetQuantity());
        request.parked = false;
        request.aggressive = OM_AGG_FLG_UNDEFINED;
        request.manualFill = shell_.IsManualFillMode();
        request.priceSource = 0;
        lastEnteredOrder_.clear();
        const OrderInterfaceType gesture = shell_.IsDynamicMode() ? enOITDynamicLumoHeadsUp : enOITTrelvoHeadsUp;
        const auto side = static_cast<eOMOrderSide>(info.side);
        bool sent = false;
        switch (info.kind) {
        case eNoOrder:
        case eMarketChild:
            return;
        case ePreferences:
            SendCommandToParent();
            return;
        case eMarket:
        case eInsideMarket:
        case eLimit:
        case eLimitGTC:
            shell_.WriteLine(shell_.LogHeadsUp(info.actionCode));
            if (info.kind == eInsideMarket) {
                request.priceSource = side == OM_ORDER_SIDE_BUY ? 1 : 2;
                request.price = side == OM_ORDER_SIDE_BUY ? shell_.GetPriceForBuy() : shell_.GetPriceForSell();
                if (!IsPrice(request.price))
                    break;
            }
            sent = shell_.SendOrder(info.orderType, side, &request, gesture);
            break;
        case eStop:
        case eStopGTC:
        case eOtherStop:
            shell_.WriteLine(shell_.LogHeadsUp(info.actionCode));
            PlaceOrderWithStopAction(info.orderType.ToStopAction(), side, request, gesture, sent);
            break;
        default:
            return;
        }
        if (sent && !shell_.IsManualFillMode()) {
            if (!lastEnteredOrder_.empty()) {
                menu->BindPendingTicket(lastEnteredOrder_);
                return;
            }
            // The host's report of the order it entered may be held until the trader's action has
            // returned: the ticket follows the order it names then (none: the ticket follows nothing).
            shell_.AfterHeldHostEvents([this] {
                if (IZgMenu* pending = shell_.GetRadialMenu())
                    pending->BindPendingTicket(lastEnteredOrder_);
            });
            return;
        }
        // A ticket no order follows is filed under a key of its own and closed at once, so that it
        // never finds a ticket filed under an empty key (an order the host reported only later).
        menu->BindPendingTicket(headsup::kTicketToDelete);
        if (std::shared_ptr<IZTicketWindow> ticket = menu->FindTicket(headsup::kTicketToDelete))
            ticket->SetState(OM_O_STAT_CANCELLED, false);
    }

    void PlaceOrderWithStopAction(eZStopAction action, eOMOrderSide side, ZOrderRequest& request,
                                  OrderInterfaceType gesture, bool& sent)
    {
        IZManager* router = shell_.GetRouter();
        if (!router)
            return;
        router->CompleteStopActionOrder(nullptr);
        sent = shell_.SendOrder(ZOrderType(action), side, &request, gesture);
    }

    // For each order of a broadcast: an order just entered is remembered for the ticket of the entry
    // being placed; any other status updates the ticket of that order.
    void UpdateMenuTicket(const std::wstring& orderId, const OMOrderStatus& order)
    {
        if (order.OStat == OM_O_STAT_IN_CLIENT) {
            lastEnteredOrder_ = orderId;
            return;
        }
        IZgMenu* menu = shell_.GetRadialMenu();
        std::shared_ptr<IZTicketWindow> ticket = menu ? menu->FindTicket(orderId) : nullptr;
        if (!ticket)
            return;
        headsup::ZTicketUpdate update{ticket->GetDescription()};
        if (!headsup::MakeTicketUpdate(
                order, [this](double p) { return shell_.FormatPrice(p); }, update))
            return;
        ticket->SetOrder(update.state, update.description, update.partial);
    }

    // Asks the parent window for the host's preferences (sent, not posted), then the router.
    void SendCommandToParent()
    {
        if (HWND parent = ::GetParent(shell_.GetShellWindow()))
            ::SendMessageW(parent, WM_COMMAND, headsup::kPreferencesCommand, 0);
        if (IZManager* router = shell_.GetRouter())
            router->ShowPreferencesDialog();
    }

    const std::wstring& GetLastEnteredOrder() const { return lastEnteredOrder_; }

private:
    // The order that the hub last reported as just entered (OM_O_STAT_IN_CLIENT).
    std::wstring lastEnteredOrder_;

    IZShellOperations& shell_;
};
