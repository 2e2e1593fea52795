// The shell's order road: the market prices and order types a request takes, the builders of every
// placement, the single exit toward the hub, fast clicks, the modify mode and cancellations.
#include <cmath>

#include "module/hub/IZShellMgr.h"
#include "module/site/DornSiteService.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMPlaceOrder.h"
#include "ordermodel/OrderPricing.h"
#include "platform/window/window.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "shell/ZLadderPressRules.h"
#include "shell/ZQuantitySteps.h"
#include "shell/ZShell.h"
#include "shell/ZSweepCalculation.h"

namespace {

// The high bit of GetKeyState tells that the key is down; the low bit is the toggle state and is
// masked out. The state is that of the messages this thread has taken from its queue.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// NaN needs its own test because a comparison with it is false, so the distance test alone would
// let it pass as a real price.
bool IsNoPrice(double price) { return std::isnan(price) || std::fabs(price - OM_NO_PRICE) < 1.1920928955078125e-7; }

// The refused-order box's texts, loaded once.
const std::wstring& RefusedOrderTitle()
{
    // A function-local static is loaded at the first call, not while the module's globals are
    // being initialised.
    static const std::wstring text = LoadResString(175);
    return text;
}

const std::wstring& RefusedOrderFormat()
{
    static const std::wstring text = LoadResString(176);
    return text;
}

}  // namespace

// Prices.

double ZShell::GetPriceForBuy()
{
    // Uses the bid, so a buy at this price joins its own side of the book and does not cross the
    // spread. The depth is fetched anew at each call, so two calls can see different markets.
    const std::unique_ptr<ZDOMDataEx> depth = hub_ ? hub_->GetDomData() : nullptr;
    return depth ? depth->GetBestBid() : OM_NO_PRICE;
}

// Uses the ask for the same reason: a sell at this price stays on its own side.
double ZShell::GetPriceForSell()
{
    const std::unique_ptr<ZDOMDataEx> depth = hub_ ? hub_->GetDomData() : nullptr;
    return depth ? depth->GetBestAsk() : OM_NO_PRICE;
}

// The four arguments are input and output at once, since what the caller puts in is where the
// filling starts.
bool ZShell::FillMarketPrices(double& price, double& reference, double& bid, double& ask)
{
    ZMarketPrices prices{price, reference, bid, ask};
    const bool filled = ZOrderRoad::FillMarketPrices(MakeOrderRoadState(), prices);
    // Copied back whatever the result is, so after a false return the caller should not assume
    // that its prices are still the old ones.
    price = prices.price;
    reference = prices.reference;
    bid = prices.bid;
    ask = prices.ask;
    return filled;
}

// Order types.

bool ZShell::IsBond() { return hub_ && hub_->GetSymbolInfo().contractType == eCTBond; }

// Also false without a hub, so false does not prove that there is a valid contract.
bool ZShell::IsInvalidContract() { return hub_ && hub_->GetSymbolInfo().contractType == eCTINVALID; }

int ZShell::GetSingleModifierKey()
{
    return ZLadderPressRules::GetSingleModifierKey(KeyDown(VK_CONTROL), KeyDown(VK_SHIFT), KeyDown(VK_MENU),
                                                   KeyDown(VK_NUMPAD0));
}

// Takes a snapshot of the keys, modes, settings and quantity for one decision of the order road.
// The thin methods below build a new one per call, so steps that must agree with each other should
// share a single state, as PlaceFastClickOrder does.
ZOrderRoadState ZShell::MakeOrderRoadState()
{
    ZOrderRoadState state;
    state.orders = hub_;
    // Points at the hub's own object and not at a copy, and is null without a hub, so the state
    // should be used at once and not stored.
    state.enablements = hub_ ? &hub_->GetOrderOptionsEnablements() : nullptr;
    state.durationFillPolicy = settings_.Get().durationFillPolicy;
    state.stopAction = settings_.Get().defaultStopAction;
    state.modifierKey = GetSingleModifierKey();
    state.ctrlDown = KeyDown(VK_CONTROL);
    state.bond = IsBond();
    state.invalidContract = IsInvalidContract();
    state.buyFirst = main_.IsBuyColumnFirst();
    state.modeId = main_.GetModeId();
    state.drag = ZSweepDrag{IsSweepDrag(), interaction_.IsCtrlAtDragStart(), interaction_.IsSweepLimit()};
    state.manualFill = IsManualFillMode();
    state.dynamicMode = IsDynamicMode();
    state.chartMode = settings_.Get().chartMode;
    state.quantity = GetQuantity();
    state.currentRowPrice = main_.GetCurrentRowPrice();
    state.lastPrice = hub_ ? hub_->GetSymbolInfo().LastPrice : OM_NO_PRICE;
    // Unlike the fields above, the best prices are callbacks: the depth is fetched when the road
    // asks, and shows the market of that moment. They capture this, so the state must not outlive
    // the shell.
    state.bestBid = [this] { return GetPriceForBuy(); };
    state.bestAsk = [this] { return GetPriceForSell(); };
    return state;
}

ZOrderType ZShell::GetLimitOrderType() { return orderRoad_.GetLimitOrderType(MakeOrderRoadState()); }

ZOrderType ZShell::GetPreferredStopOrderType(bool ctrlAware)
{
    return orderRoad_.GetPreferredStopOrderType(MakeOrderRoadState(), ctrlAware);
}

void ZShell::GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right)
{
    orderRoad_.GetMarketModeOrderTypes(MakeOrderRoadState(), left, right);
}

// The prices are packed into a temporary, so the road works on copies; the results come back
// through the two type pointers.
void ZShell::ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled, double price,
                                 double reference, double bid, double ask)
{
    orderRoad_.ChooseOrderTypePair(MakeOrderRoadState(), left, right, ctrlAware, resetDisabled,
                                   ZMarketPrices{price, reference, bid, ask});
}

void ZShell::SwapLimitAndStop(ZOrderType& type) { orderRoad_.SwapLimitAndStop(MakeOrderRoadState(), type); }

void ZShell::GetFastClickOrderTypes(ZOrderType* first, ZOrderType* second, bool allowCtrl)
{
    orderRoad_.GetFastClickOrderTypes(MakeOrderRoadState(), first, second, allowCtrl);
}

void ZShell::GetClickOrderTypes(ZOrderType* left, ZOrderType* right, bool applyEnablements)
{
    orderRoad_.GetClickOrderTypes(MakeOrderRoadState(), left, right, applyEnablements);
}

// The prices are only read here despite being references, for they are copied into a temporary.
// The chosen types are the output.
void ZShell::GetClickOrderTypes(double& price, double& reference, double& bid, double& ask, ZOrderType& buy,
                                ZOrderType& sell)
{
    orderRoad_.GetClickOrderTypes(MakeOrderRoadState(), ZMarketPrices{price, reference, bid, ask}, buy, sell);
}

// Requests.

OrderInterfaceType ZShell::GetInterfaceType(EZOrderGesture gesture)
{
    return orderRoad_.GetInterfaceType(MakeOrderRoadState(), gesture);
}

bool ZShell::SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request,
                       OrderInterfaceType interfaceType)
{
    return orderRoad_.SendOrder(MakeOrderRoadState(), type, side, request, interfaceType);
}

void ZShell::ShowRefusedOrderBox()
{
    ShowMessageBox(this, RefusedOrderTitle(),
                   FormatRefusedOrderMessage(RefusedOrderFormat(), document_.GetDisplayName()), btnOK, icnExclamation);
}

void ZShell::PlaceOrderAtPrice(eOMOrderSide side, const ZOrderType& type, double price, int quantity,
                               OrderInterfaceType gesture)
{
    orderRoad_.PlaceOrderAtPrice(MakeOrderRoadState(), side, type, price, quantity, gesture);
}

void ZShell::PlaceColumnOrder(int columnKey, const ZOrderType& left, const ZOrderType& right, double price,
                              int quantity, OrderInterfaceType gesture)
{
    orderRoad_.PlaceColumnOrder(MakeOrderRoadState(), columnKey, left, right, price, quantity, gesture);
}

void ZShell::PlaceMarketOrderFromButton(bool otherColumnFirst, OrderInterfaceType gesture)
{
    orderRoad_.PlaceMarketOrderFromButton(MakeOrderRoadState(), otherColumnFirst, gesture);
}

void ZShell::PlaceInsideOrderFromButton(bool buy, bool atBid, OrderInterfaceType gesture, eOMAggressiveFlag aggressive)
{
    orderRoad_.PlaceInsideOrderFromButton(MakeOrderRoadState(), buy, atBid, gesture, aggressive);
}

void ZShell::PlaceKeyboardOrder(int arrowKey, const ZOrderType& type, bool crossSpread)
{
    orderRoad_.PlaceKeyboardOrder(MakeOrderRoadState(), arrowKey, type, crossSpread);
}

void ZShell::PlaceFastClickOrder(int row, int column, bool rightButton)
{
    const int columnType = main_.GetColumnType(column);
    const bool buyFirst = main_.IsBuyColumnFirst();
    // A side of 0 means that this column and button place no order. The click then ends without a
    // log line, a change of selection or a change of the Ctrl mark.
    const eOMOrderSide side = GetFastClickSide(columnType, rightButton, buyFirst);
    if (side == 0)
        return;
    const bool priceColumn = columnType == ePrice;
    // Off the price column the price is the order cell's under the mouse, as the ladder keeps it.
    const double price = priceColumn ? main_.GetRowPrice(row) : main_.GetHotSpotPrice();
    // Without a usable price the click is dropped before anything is logged or sent.
    if (IsNoPrice(price))
        return;

    // One look at the view's state serves the click's choice, its gesture and the placement.
    const ZOrderRoadState state = MakeOrderRoadState();
    ZOrderType buyType, sellType;
    // Both types are chosen for the clicked price, and the side found above picks one of them at
    // the placement.
    orderRoad_.GetFastClickPair(state, price, buyType, sellType);
    // Logged before the order goes out, so the click is on record whatever becomes of the order.
    // The button is written as 2 for right and 1 for left.
    WriteLine(LogFastClick(column, row, rightButton ? 2 : 1));
    const OrderInterfaceType gesture = orderRoad_.GetInterfaceType(
        state, priceColumn ? EZOrderGesture::eFastClickPriceColumn : EZOrderGesture::eFastClickOrderColumn);
    orderRoad_.PlaceOrderAtPrice(state, side, side == OM_ORDER_SIDE_BUY ? buyType : sellType, price, GetQuantity(),
                                 gesture);
    // The selection moves only after the placement. The state was taken earlier, so its
    // current-row price is that of the row selected before the click, while the order uses the
    // clicked price.
    main_.SelectCell(row, main_.GetColumnIndex(ePrice));
    // Stores the key's state either way, so a click without Ctrl also clears an earlier mark.
    interaction_.SetCtrlUsed(KeyDown(VK_CONTROL));
}

bool ZShell::IsKeyboardTradingAllowed(int gridModeId)
{
    return ZLadderPressRules::IsKeyboardTradingAllowed(settings_.Get().keyboardTrading, IsInvalidContract(),
                                                       gridModeId);
}

// Modify mode.

void ZShell::ShowOrderQuantityInLadder() { main_.SetQuantity(GetQuantity(), quantity_.GetText()); }

// Gives 0 when the current column is neither buy nor sell; the callers test for it and do not pass
// it to SetMode.
int ZShell::BrowseOrdersModeOfCurrentColumn()
{
    const EColumnType type = main_.GetColumnType(main_.GetCurrentColumn());
    return type == eBuy ? eBrowseBuyOrdersMode : type == eSell ? eBrowseSellOrdersMode : 0;
}

// All or nothing: the orders are looked up before anything is changed, so a single one that can't
// be found leaves the mode, the list and the quantities as they were.
void ZShell::EnterModifyMode(const std::list<std::wstring>& orders)
{
    if (orders.empty() || !hub_)
        return;
    std::vector<ZOrderFill> fills;
    for (const std::wstring& key : orders) {
        const std::unique_ptr<ZOrderStatus> order = hub_->FindOrder(key);
        if (!order || !order->status)
            return;
        const OMPlaceOrder* placed = order->status->PlaceOrder;
        // An order without its placement data counts with size 0 and still takes part in the sum.
        fills.push_back(ZOrderFill{placed ? placed->Size : 0, order->status->FillSize});
    }
    const std::int32_t sum = ZQuantitySteps::SumRemainingQuantities(fills);
    main_.SetMode(eModifyMode);
    modifyList_ = orders;
    modifyQuantity_.SetQuantity(sum);
    const std::wstring text = modifyQuantity_.GetText();
    ShowTypedQuantity(sum, text, 0);
    // The main ladder shows the sum while modifying; ShowOrderQuantityInLadder puts the normal
    // quantity back on leaving.
    main_.SetQuantity(sum, text);
}

// Ends modify mode in one of three ways: applying sends changes or a cancel to the hub, giving up
// on a single order restores its shown quantity, and the other cases only reset the list and the
// mode.
void ZShell::LeaveModifyMode(bool apply)
{
    // The list is taken out before the hub is called, so code reached from those calls finds
    // nothing left to modify. The clear is needed because a moved-from list is valid but not
    // guaranteed to be empty.
    const std::list<std::wstring> orders = std::move(modifyList_);
    modifyList_.clear();
    // Must be read before the reset on the next line, or the typed quantity would be lost.
    const std::int64_t typed = modifyQuantity_.GetQuantity();
    modifyQuantity_.SetQuantity(0);
    if (hub_ && !orders.empty() && apply) {
        modifying_ = true;
        // Read once, so that all orders of the list go to the same price even if the current row
        // changes while the hub is being called.
        const double price = main_.GetCurrentRowPrice();
        auto modify = [&](const std::wstring& key, std::int64_t quantity) {
            ZOrderRequest request;
            request.price = price;
            // Narrows the 64-bit quantity without wrapping: 3000000000 is sent as 2147483647.
            request.quantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(quantity, 0, 2147483647));
            // Comes after the price is set, because the flag is worked out from the request's
            // price.
            AdjustAggressiveForBond(key, request);
            hub_->ModifyOrder(key, request);
        };
        if (orders.size() == 1) {
            // A typed quantity of 0 means that the order is to go, so it is cancelled and not
            // modified to nothing.
            if (typed < 1)
                hub_->CancelOrder(orders.front());
            else
                modify(orders.front(), typed);
        } else {
            // With several orders the typed total is not used: each order takes the new price with
            // a quantity worked out from its own size and fill. Orders the hub no longer finds are
            // skipped and the others still go through.
            for (const std::wstring& key : orders) {
                const std::unique_ptr<ZOrderStatus> order = hub_->FindOrder(key);
                if (!order || !order->status)
                    continue;
                const OMPlaceOrder* placed = order->status->PlaceOrder;
                modify(key,
                       ZQuantitySteps::SumRemainingQuantities({{placed ? placed->Size : 0, order->status->FillSize}}));
            }
        }
        modifying_ = false;
        HideStackedPopup();
    } else if (!apply && orders.size() == 1) {
        // The grid of the stacked orders shows the order's real size again.
        modifyList_ = orders;
        // The key is back in the member for this call alone, and the clear after it leaves the
        // list empty again.
        RestoreModifiedOrderQuantity();
        modifyList_.clear();
    }
    // The calls above may already have led the ladder to another mode; that mode and its quantity
    // are then left alone.
    if (main_.GetModeId() == eModifyMode) {
        const int browse = BrowseOrdersModeOfCurrentColumn();
        if (browse != 0)
            main_.SetMode(browse);
        else
            UpdateBrowseMode();
        ShowOrderQuantityInLadder();
    }
}

// Applies to bonds only. For other contracts, or when the order can't be found, the request keeps
// the flag it was created with.
void ZShell::AdjustAggressiveForBond(const std::wstring& key, ZOrderRequest& request)
{
    if (!hub_ || !IsBond())
        return;
    const std::unique_ptr<ZOrderStatus> order = hub_->FindOrder(key);
    if (!order || !order->status || !order->status->PlaceOrder)
        return;
    const OMPlaceOrder& placed = *order->status->PlaceOrder;
    const std::unique_ptr<ZDOMDataEx> depth = hub_->GetDomData();
    const double fallback = depth ? depth->lastTradePrice : OM_NO_PRICE;
    // The leading colons pick the free function; without them the name would find this member,
    // which takes other arguments.
    request.aggressive = ::AdjustAggressiveForBond(placed.Aggressive, placed.Side, request.price, fallback,
                                                   GetPriceForBuy(), GetPriceForSell());
}

void ZShell::CancelActionOrders(int modeId, int source)
{
    if (!hub_)
        return;
    std::list<std::wstring> orders;
    if (IsBrowseOrdersModeId(modeId)) {
        CollectActionOrders(orders);
    } else if (modeId == eModifyMode && !modifyList_.empty()) {
        // The orders are taken out of the modify list before their cancels are sent, and the typed
        // quantity is reset with it, so no key of a cancelled order stays behind for a later
        // LeaveModifyMode.
        orders = std::move(modifyList_);
        modifyList_.clear();
        modifyQuantity_.SetQuantity(0);
        if (const int browse = BrowseOrdersModeOfCurrentColumn())
            main_.SetMode(browse);
        ShowOrderQuantityInLadder();
    }
    if (!orders.empty()) {
        // The log's reason of each cancel source; an unknown source is logged as a right click.
        static constexpr int kReasons[] = {orderlog::eReasonDeleteKey, orderlog::eReasonDroppedOut,
                                           orderlog::eReasonRightClick};
        // The table is indexed by the source's value, so a renumbered source stops the build here
        // and can't be logged under the wrong reason.
        static_assert(eCancelByDeleteKey == 0 && eCancelByDropOutside == 1 && eCancelByRightClick == 2);
        const int reason = source >= eCancelByDeleteKey && source <= eCancelByRightClick ? kReasons[source]
                                                                                         : orderlog::eReasonRightClick;
        // One line names all the orders, written before the first cancel is sent.
        WriteLine(LogCancellationWithReason(reason, orders));
        for (const std::wstring& key : orders)
            hub_->CancelOrder(key);
    }
    // Also runs when there was nothing to cancel, so the popup is closed in either case.
    HideStackedPopup();
}

// Drags of new orders.

bool ZShell::IsSweepDrag() const { return interaction_.IsSweepDrag(settings_.Get().sweep); }

int ZShell::GetDragQuantity(double price) { return IsSweepDrag() ? GetSweepQuantity(price) : GetQuantity(); }

// Falls back to the plain quantity when the hub, the depth or the market prices are missing, so a
// drag has a quantity to show even without a market.
int ZShell::GetSweepQuantity(double price)
{
    const int quantity = GetQuantity();
    if (!hub_)
        return quantity;
    const std::unique_ptr<ZDOMDataEx> depth = hub_->GetDomData();
    if (!depth)
        return quantity;
    // Only the dragged price is known here; the other three start as OM_NO_PRICE and are left to
    // FillMarketPrices.
    ZMarketPrices prices{price, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE};
    if (!FillMarketPrices(prices.price, prices.reference, prices.bid, prices.ask))
        return quantity;
    return ZSweepCalculation::GetSweepQuantity(*depth, prices, quantity);
}

// The rule gets the ladder's row lookup along with the prices, so it can compare places on the
// ladder as it is mapped now and needs no knowledge of the grid.
bool ZShell::IsNearInsideMarket(double price)
{
    return ZSweepCalculation::IsNearInsideMarket(price, GetPriceForBuy(), GetPriceForSell(), [this](double p) {
        return main_.GetRowMapping().RowOfNearestPrice(p);
    });
}
