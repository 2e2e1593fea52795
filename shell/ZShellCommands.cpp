// The command executor of the view's buttons, the quantity commands, the reset of the view, the
// one-second highlight after a cancel command, and the order types a click or drag would place.
#include <array>
#include <cmath>
#include <cwchar>

#include "module/hub/CancelOrdersReport.h"
#include "module/hub/IZManager.h"
#include "module/hub/IZShellMgr.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMPlaceOrder.h"
#include "platform/window/window.h"
#include "shell/ZCommandHighlight.h"
#include "shell/ZQuantitySteps.h"
#include "shell/ZShell.h"
#include "shell/ZShellGuard.h"

namespace {

// The smallest int stands for a call that carries no value. Execute and OnQuantityCommand compare
// with it and then leave the quantity alone.
constexpr int kNoArgument = static_cast<int>(0x80000000u);

// The buy/sell row's placements: command, log button, buy, at the bid, aggressive flag.
struct ZInsideCommand {
    int command;
    int button;
    bool buy;
    bool atBid;
    eOMAggressiveFlag aggressive;
};
// Execute searches this table after commands 3 and 4 and before the range 13 to 17, so an entry
// with one of those ids would clash with them. Command 34, for instance, logs button 11 and buys
// with atBid false and the aggressive flag.
constexpr ZInsideCommand kInsideCommands[] = {
    {5, 4, true, true, OM_AGG_FLG_UNDEFINED},     {6, 7, false, false, OM_AGG_FLG_UNDEFINED},
    {34, 11, true, false, OM_AGG_FLG_AGGRESSIVE}, {36, 13, true, true, OM_AGG_FLG_PASSIVE},
    {39, 16, false, true, OM_AGG_FLG_AGGRESSIVE}, {41, 19, false, false, OM_AGG_FLG_PASSIVE},
};

}  // namespace

// Carries out one button command inside Guarded. It returns true even for an unknown command or a
// refused request, so the result says nothing about success.
bool ZShell::Execute(int command, int argument)
{
    Guarded([&] {
        const OrderInterfaceType gesture = GetInterfaceType(EZOrderGesture::eButtonHit);
        if (command == 3 || command == 4) {
            WriteLine(LogButtonHit(command == 3 ? 0 : 1));
            // Commands 3 and 4 belong to column positions, not to fixed sides. With the buy column
            // first, command 3 sells and command 4 buys; with the sell column first it is the
            // other way round.
            const bool buyFirst = main_.IsBuyColumnFirst();
            PlaceMarketOrderFromButton(command == 3 ? !buyFirst : buyFirst, gesture);
            return LRESULT{0};
        }
        for (const ZInsideCommand& inside : kInsideCommands)
            if (inside.command == command) {
                WriteLine(LogButtonHit(inside.button));
                PlaceInsideOrderFromButton(inside.buy, inside.atBid, gesture, inside.aggressive);
                return LRESULT{0};
            }
        if (command >= 13 && command <= 17) {
            if (!router_)
                return LRESULT{0};
            // The log numbers follow the commands, so command 15 is logged as 20 + 15 - 13 = 22.
            // The line is written before the router is asked, so a refused request is logged too.
            WriteLine(LogCancellation(20 + command - 13, nullptr));
            bool accepted = false;
            switch (command) {
            case 13:
                accepted = router_->CancelOrders(OM_ORDER_SIDE_BUY, 0, 0, OM_PARKED_FLG_N);
                break;
            case 14:
                accepted = router_->CancelOrders(OM_ORDER_SIDE_SELL, 0, 0, OM_PARKED_FLG_N);
                break;
            case 15:
                accepted = router_->CancelOrders(OM_ORDER_SIDE_ALL, 0, 0, OM_PARKED_FLG_N);
                break;
            case 16:
                accepted = router_->CancelOrders(OM_ORDER_SIDE_ALL, 1, 1, OM_PARKED_FLG_N);
                break;
            default:
                accepted = router_->CancelAllLiquidateAll();
                break;
            }
            // The highlight announces a cancellation, so it starts just when the router accepted
            // the request.
            if (accepted)
                StartCommandHighlight(command);
            return LRESULT{0};
        }
        switch (command) {
        case 18:
            // The same button either steps the quantity or sets it: in the hub's increment mode
            // the argument is a difference, otherwise it is the new quantity.
            OnQuantityCommand(18, argument, hub_ && hub_->IsQtyIncDecMode());
            break;
        case 20:
            // The argument is ignored here; the router's default quantity is passed as an absolute
            // value.
            if (router_)
                OnQuantityCommand(20, router_->GetDefaultQty(), false);
            break;
        case 21:
            if (argument != kNoArgument) {
                SetQuantityValue(argument, true);
                if (holder_)
                    holder_->ChangeDefaultQuantity(GetQuantity());
            }
            // The keyboard returns to the ladder only when panelB_'s own window holds it, so focus
            // elsewhere is not taken away. The test for a null focus keeps a null panel window
            // from matching it.
            if (panelB_ && main_.IsWindow() && ::GetFocus() && ::GetFocus() == panelB_->GetWindow())
                ::SetFocus(main_.m_hWnd);
            break;
        case 24:
            ResetView(kRecenter, kLeaveCtrlUnmarked);
            break;
        default:
            break;
        }
        return LRESULT{0};
    });
    return true;
}

// Sends a quantity to one of two places. While orders are browsed or modified it changes the
// selected order; otherwise it changes the quantity for new orders. Commands other than 18 and 20,
// a missing value and a missing hub or router are ignored.
void ZShell::OnQuantityCommand(int command, int value, bool relative)
{
    if (value == kNoArgument || !hub_ || !router_ || (command != 18 && command != 20))
        return;
    const int mode = main_.GetModeId();
    if (IsBrowseOrdersModeId(mode) || mode == eModifyMode) {
        ChangeSelectedOrderQuantity(value, relative);
        // The mode is read again because ChangeSelectedOrderQuantity may just have entered modify
        // mode. If it refused while orders were being browsed, the mode is unchanged and there is
        // nothing to log or finish.
        if (main_.GetModeId() == eModifyMode) {
            // Logged before the mode is left, since the line needs modifyList_ and
            // OnGridModeChanged empties that list once modify mode is over.
            WriteLine(LogModificationByButton(command == 20 ? 26 : 25, &modifyList_, OM_NO_PRICE, value));
            LeaveModifyMode(true);
            if (main_.GetModeId() == eModifyMode && main_.IsWindow())
                ::SetFocus(main_.m_hWnd);
        }
        return;
    }
    if (command == 18) {
        ChangeQuantity(value, relative);
        return;
    }
    // From here on the command is 20, the return to the default size, so the tab row stops marking
    // the quantity as modified.
    if (tabRow_)
        tabRow_->SetQuantityModified(false);
    // A click that leaves the quantity as it is writes no line, and neither does one without a
    // current account.
    if (GetQuantity() != value)
        if (const OMAccount* account = router_->GetCurrentAccount()) {
            wchar_t line[512];
            swprintf(line, 512, L"Default order size label clicked: account: %ls, symbol: %ls, new order size: %d",
                     account->FCMName.str().c_str(), hub_->GetSymbolInfo().Symbol.c_str(), value);
            WriteLine(line);
        }
    router_->ResetQuantityToDefault();
    // The host sets the quantity from inside that call; the new one is reported once it applies.
    AfterHeldHostEvents([this] {
        if (holder_)
            holder_->ChangeDefaultQuantity(GetQuantity());
    });
}

// Lets the step rules compute the new quantity from the current one. When they give no result, the
// quantity, the holder and the focus all stay as they are.
void ZShell::ChangeQuantity(int value, bool relative)
{
    const std::optional<std::int32_t> result = ZQuantitySteps::ChangeQuantity(GetQuantity(), value, relative);
    if (!result)
        return;
    SetQuantityValue(*result, true);
    // The holder is told what GetQuantity returns after the change, which is the quantity in force
    // and not merely the one asked for.
    if (holder_)
        holder_->ChangeDefaultQuantity(GetQuantity());
    if (main_.IsWindow())
        ::SetFocus(main_.m_hWnd);
}

// Prepares a new size for the one order the action applies to and enters modify mode if needed.
// Nothing is sent from here; OnQuantityCommand completes the change by leaving that mode.
void ZShell::ChangeSelectedOrderQuantity(int value, bool relative)
{
    // A negative value makes sense only as a step down, never as a size.
    if (!relative && value < 0)
        return;
    const int mode = main_.GetModeId();
    std::list<std::wstring> orders;
    CollectActionOrders(orders);
    if (orders.size() > 1) {
        // Several orders stand at the cell: the trader picks one in the popup; nothing is sent.
        ShowStackedOrdersPopup();
        return;
    }
    if (orders.empty() || !hub_)
        return;
    const std::unique_ptr<ZOrderStatus> order = hub_->FindOrder(orders.front());
    if (!order || !order->status || !order->status->PlaceOrder)
        return;
    // The filled part is handed over with the order size, so the rules can take both into account.
    // No result means that the change is refused.
    const std::optional<std::int32_t> size = ZQuantitySteps::ChangeSelectedOrderQuantity(
        ZOrderFill{order->status->PlaceOrder->Size, order->status->FillSize}, value, relative);
    if (!size)
        return;
    // The new size lives in two places: the parser that takes typed keys in modify mode and the
    // ladder that shows it. They must be set together.
    modifyQuantity_.SetQuantity(*size);
    main_.SetQuantity(*size, modifyQuantity_.GetText());
    if (main_.IsWindow())
        ::SetFocus(main_.m_hWnd);
    // When modify mode is already on, the list chosen on entering it is kept.
    if (mode != eModifyMode) {
        main_.SetMode(eModifyMode);
        modifyList_ = orders;
    }
}

// Closes the stacked popup and the market window and returns the ladder to its base mode,
// scrolling to the market first if asked. The scroll needs a known tick size and last price.
void ZShell::ResetView(bool recenter, bool markCtrlUsed)
{
    HideStackedPopup();
    main_.BeginUpdate();
    ShowMarketWindow(false, OM_NO_PRICE);
    if (recenter) {
        const ZSymbolInfo* symbol = hub_ ? &hub_->GetSymbolInfo() : nullptr;
        auto known = [](double v) { return std::fabs(v - OM_NO_PRICE) >= 1.1920928955078125e-7; };
        // Without those prices there is no centre to scroll to. The method then stops before the
        // mode change and the CTRL mark, and must still close the update it opened.
        if (!symbol || !known(symbol->TickSize) || !known(symbol->LastPrice)) {
            main_.EndUpdate();
            return;
        }
        main_.ScrollToPrice(main_.GetRowMapping().GetCenteredTopPrice());
    }
    ApplyBaseGridMode();
    main_.EndUpdate();
    if (markCtrlUsed)
        interaction_.SetCtrlUsed(true);
}

// Shows the expected result of a cancel command at once, by editing a copy of the router's last
// report, and lets OnTimer put the actual report back a second later.
void ZShell::StartCommandHighlight(int command)
{
    if (!router_)
        return;
    CancelOrdersReport report{};
    router_->GetLastCancelReport(report);
    ZCommandHighlight::PredictCancelReport(command, report);
    // The flag is down while the shell passes on its own predicted report, even if an earlier
    // highlight is still running, and goes up once that is done.
    highlight_ = false;
    OnCancelOrdersReport(report);
    highlight_ = true;
    // Setting a timer that already runs restarts it, so a second command within the second gets a
    // full 1000 milliseconds.
    if (IsWindow())
        SetTimer(kCommandTimer, 1000);
}

LRESULT ZShell::OnTimer(UINT, WPARAM id, LPARAM, BOOL& handled)
{
    if (id != kCommandTimer) {
        // Marks other timers as unhandled, so that their own handlers can still receive them.
        handled = FALSE;
        return 0;
    }
    // A window timer repeats until it is killed, and the highlight has to end just once.
    KillTimer(kCommandTimer);
    highlight_ = false;
    return Guarded([this] {
        if (router_) {
            CancelOrdersReport report{};
            router_->GetLastCancelReport(report);
            OnCancelOrdersReport(report);
        }
        return LRESULT{0};
    });
}

// Works out the order types for the left column, the right column and the indicator, then
// refreshes as much of the ladder as refill asks for. Without a ladder window it does nothing.
void ZShell::RefreshClickOrderTypes(ERowRefill refill)
{
    if (!main_.IsWindow())
        return;
    ZOrderType indicator;
    // One look at the view's state serves both choices of this refresh, which runs on every mouse move.
    const ZOrderRoadState state = MakeOrderRoadState();
    ZOrderType left, right;
    orderRoad_.GetClickOrderTypes(state, &left, &right, true);
    if (main_.GetModeId() == eDragNewOrderMode) {
        int column = -1, row = -1;
        main_.GetMouseCell(column, row);
        // Before the release a drag off the cells has no drop target (FindDropTarget finds one only then).
        if (column < 0 || row < 0)
            column = -1;
        const EColumnType type = column >= 0 ? main_.GetColumnType(column) : Z_NO_COLUMN;
        if (type == eBuy || type == eSell) {
            const int other = main_.GetColumnIndex(type == eBuy ? eSell : eBuy);
            // The lower column index is the left one. With buy at 1 and sell at 5, a pointer over
            // sell tests 5 < 1, which fails, so the indicator takes the right type.
            indicator = column < other ? left : right;
        }
    } else if (settings_.Get().fastClickMode != 0) {
        ZOrderType second;
        orderRoad_.GetFastClickOrderTypes(state, &indicator, &second, true);
    }
    if (main_.IsDragging())
        main_.SetDragOrderTypes(left, right, GetDragQuantity(main_.GetCurrentRowPrice()));
    document_.SetOrderType(indicator);
    const std::array<ZOrderType, 3> types{left, right, indicator};
    // Compares with the types of the last full refill. Equal types need just the cheap update,
    // different ones a refill of all rows.
    if (refill == ERowRefill::eIfTypesChanged)
        refill = refilledTypes_ == types ? ERowRefill::eChangedTypes : ERowRefill::eAllRows;
    if (refill == ERowRefill::eAllRows) {
        main_.FillRows();
        // Remembered only after a full refill. The cheap updates during mouse moves leave it
        // alone, so a later comparison still notices that the rows were filled with other types.
        refilledTypes_ = types;
    }
    // Only the stop/limit watermarks show order types; the ladder redraws just the cells whose text changes.
    else if (main_.GetRowSettings().watermarkMode == Z_WM_STOPLIMIT)
        main_.UpdateWatermarks();
}
