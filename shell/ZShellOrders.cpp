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

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsNoPrice(double price) { return std::isnan(price) || std::fabs(price - OM_NO_PRICE) < 1.1920928955078125e-7; }

// The refused-order box's texts, loaded once.
const std::wstring& RefusedOrderTitle()
{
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
    const std::unique_ptr<ZDOMDataEx> depth = hub_ ? hub_->GetDomData() : nullptr;
    return depth ? depth->GetBestBid() : OM_NO_PRICE;
}

double ZShell::GetPriceForSell()
{
    const std::unique_ptr<ZDOMDataEx> depth = hub_ ? hub_->GetDomData() : nullptr;
    return depth ? depth->GetBestAsk() : OM_NO_PRICE;
}

bool ZShell::FillMarketPrices(double& price, double& reference, double& bid, double& ask)
{
    if (IsNoPrice(price))
        price = main_.GetCurrentRowPrice();
    if (IsNoPrice(price))
        return false;
    if (IsNoPrice(reference) && hub_)
        reference = hub_->GetSymbolInfo().LastPrice;
    if (IsNoPrice(bid))
        bid = GetPriceForBuy();
    if (IsNoPrice(ask))
        ask = GetPriceForSell();
    return true;
}

// Order types.

bool ZShell::IsBond() { return hub_ && hub_->GetSymbolInfo().contractType == eCTBond; }

bool ZShell::IsInvalidContract() { return hub_ && hub_->GetSymbolInfo().contractType == eCTINVALID; }

int ZShell::GetSingleModifierKey()
{
    return ZLadderPressRules::GetSingleModifierKey(KeyDown(VK_CONTROL), KeyDown(VK_SHIFT), KeyDown(VK_MENU),
                                                   KeyDown(VK_NUMPAD0));
}

ZOrderTypeChooser ZShell::MakeTypeChooser(const IOrderOptionsEnablements& enablements)
{
    ZOrderTypeChooser::Settings settings;
    settings.policy = durationFillPolicy_.policy;
    settings.stopAction = defaultStopAction_;
    settings.modifierKey = GetSingleModifierKey();
    settings.bond = IsBond();
    settings.invalidContract = IsInvalidContract();
    settings.buyFirst = main_.IsBuyColumnFirst();
    return ZOrderTypeChooser(enablements, settings);
}

ZOrderType ZShell::GetLimitOrderType()
{
    return hub_ ? MakeTypeChooser(hub_->GetOrderOptionsEnablements()).GetLimitOrderType() : ZOrderType();
}

ZOrderType ZShell::GetPreferredStopOrderType(bool ctrlAware)
{
    return hub_ ? MakeTypeChooser(hub_->GetOrderOptionsEnablements()).GetPreferredStopOrderType(ctrlAware)
                : ZOrderType();
}

void ZShell::GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right)
{
    left = right = ZOrderType();
    if (hub_)
        MakeTypeChooser(hub_->GetOrderOptionsEnablements()).GetMarketModeOrderTypes(left, right);
}

void ZShell::ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled, double price,
                                 double reference, double bid, double ask)
{
    if (!hub_ || !left || !right)
        return;
    const ZSweepDrag sweep{IsSweepDrag(), ctrlAtDragStart_, sweepLimit_};
    MakeTypeChooser(hub_->GetOrderOptionsEnablements())
        .ChooseOrderTypePair(left, right, ctrlAware, resetDisabled, sweep, ZMarketPrices{price, reference, bid, ask},
                             [this](ZMarketPrices& p) { return FillMarketPrices(p.price, p.reference, p.bid, p.ask); });
}

void ZShell::SwapLimitAndStop(ZOrderType& type)
{
    if (hub_)
        MakeTypeChooser(hub_->GetOrderOptionsEnablements()).SwapLimitAndStop(type);
}

void ZShell::GetFastClickOrderTypes(ZOrderType* first, ZOrderType* second, bool allowCtrl)
{
    if (!first || !second || !hub_)
        return;
    const ZOrderTypeChooser chooser = MakeTypeChooser(hub_->GetOrderOptionsEnablements());
    const ZOrderType type = allowCtrl && KeyDown(VK_CONTROL) && !IsBond() ? chooser.GetPreferredStopOrderType(false)
                                                                          : chooser.GetLimitOrderType();
    *first = *second = type;
}

void ZShell::GetClickOrderTypes(ZOrderType* left, ZOrderType* right, bool applyEnablements)
{
    if (!left || !right)
        return;
    ChooseOrderTypePair(left, right, kIgnoreCtrl, applyEnablements, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE);
    if (ctrlAtDragStart_ && !IsBond()) {
        SwapLimitAndStop(*left);
        SwapLimitAndStop(*right);
    }
}

void ZShell::GetClickOrderTypes(double& price, double& reference, double& bid, double& ask, ZOrderType& buy,
                                ZOrderType& sell)
{
    ZOrderType left, right;
    ChooseOrderTypePair(&left, &right, kIgnoreCtrl, kResetDisabled, price, reference, bid, ask);
    const bool buyFirst = main_.IsBuyColumnFirst();
    buy = buyFirst ? left : right;
    sell = buyFirst ? right : left;
    if (ShouldSwapClickOrderTypes(main_.GetModeId(), KeyDown(VK_CONTROL), ctrlAtDragStart_, IsBond())) {
        SwapLimitAndStop(buy);
        SwapLimitAndStop(sell);
    }
}

// Requests.

ZOrderRequestBuilder ZShell::MakeRequestBuilder()
{
    return ZOrderRequestBuilder({durationFillPolicy_, IsManualFillMode(), IsDynamicMode(), chartMode_});
}

OrderInterfaceType ZShell::GetInterfaceType(EZOrderGesture gesture)
{
    return MakeRequestBuilder().GetInterfaceType(gesture);
}

bool ZShell::SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request,
                       OrderInterfaceType interfaceType)
{
    if (!hub_ || !request)
        return false;
    AddTypeInstructions(*request, type);
    return hub_->PlaceOrder(type.GetOrderType(), side, *request, interfaceType,
                            MakeRequestBuilder().GetMetricsDetail());
}

void ZShell::ShowRefusedOrderBox()
{
    ShowMessageBox(this, RefusedOrderTitle(),
                   FormatRefusedOrderMessage(RefusedOrderFormat(), document_.GetDisplayName()), btnOK, icnExclamation);
}

void ZShell::PlaceOrderAtPrice(eOMOrderSide side, const ZOrderType& type, double price, int quantity,
                               OrderInterfaceType gesture)
{
    if (!hub_)
        return;
    ZOrderRequest request = MakeRequestBuilder().MakeAtPrice(price, quantity, type);
    // A limit or stop without a price is refused like an undefined type: nothing leaves at no price.
    if (!CanPlaceOrder(side, type, price)) {
        ShowRefusedOrderBox();
        return;
    }
    SendOrder(type, side, &request, gesture);
}

void ZShell::PlaceColumnOrder(int columnKey, const ZOrderType& left, const ZOrderType& right, double price,
                              int quantity, OrderInterfaceType gesture)
{
    PlaceOrderAtPrice(GetColumnKeySide(columnKey, main_.IsBuyColumnFirst()), GetColumnKeyType(columnKey, left, right),
                      price, quantity, gesture);
}

void ZShell::PlaceMarketOrderFromButton(bool otherColumnFirst, OrderInterfaceType gesture)
{
    if (!hub_)
        return;
    ZOrderType type = ZOrderType::Market();
    if (!type.IsEnabled(hub_->GetOrderOptionsEnablements(), true, nullptr)) {
        ShowRefusedOrderBox();
        return;
    }
    ZOrderRequest request = MakeRequestBuilder().MakeMarketFromButton(GetQuantity());
    SendOrder(type, GetMarketButtonSide(otherColumnFirst, main_.IsBuyColumnFirst()), &request, gesture);
}

void ZShell::PlaceInsideOrderFromButton(bool buy, bool atBid, OrderInterfaceType gesture, eOMAggressiveFlag aggressive)
{
    if (!hub_)
        return;
    const ZOrderType type = GetInsideOrderType(durationFillPolicy_.policy, aggressive);
    if (!type.IsEnabled(hub_->GetOrderOptionsEnablements(), true, nullptr)) {
        ShowRefusedOrderBox();
        return;
    }
    const double price = atBid ? GetPriceForBuy() : GetPriceForSell();
    if (IsNoPrice(price))
        return;
    ZOrderRequest request = MakeRequestBuilder().MakeInsideFromButton(price, GetQuantity(), aggressive);
    SendOrder(type, buy ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL, &request, gesture);
}

void ZShell::PlaceKeyboardOrder(int arrowKey, const ZOrderType& type, bool crossSpread)
{
    if (!hub_)
        return;
    if (type.IsUndefined()) {
        ShowRefusedOrderBox();
        return;
    }
    const eOMOrderSide side = GetColumnKeySide(arrowKey, main_.IsBuyColumnFirst());
    const double price = GetKeyboardOrderPrice(side, crossSpread, GetPriceForBuy(), GetPriceForSell());
    if (side == 0 || IsNoPrice(price))
        return;
    ZOrderRequest request = MakeRequestBuilder().MakeKeyboard(price, GetQuantity(), IsBond());
    SendOrder(type, side, &request, GetInterfaceType(EZOrderGesture::eKeyboard));
}

void ZShell::PlaceFastClickOrder(int row, int column, bool rightButton)
{
    const int columnType = main_.GetColumnType(column);
    const bool buyFirst = main_.IsBuyColumnFirst();
    const eOMOrderSide side = GetFastClickSide(columnType, rightButton, buyFirst);
    if (side == 0)
        return;
    const bool priceColumn = columnType == ePrice;
    // Off the price column the price is the order cell's under the mouse, as the ladder keeps it.
    const double price = priceColumn ? main_.GetRowPrice(row) : main_.GetHotSpotPrice();
    if (IsNoPrice(price))
        return;

    ZOrderType buyType, sellType;
    if (IsBond()) {
        if (buyFirst)
            ChooseOrderTypePair(&buyType, &sellType, kIgnoreCtrl, kResetDisabled, price, OM_NO_PRICE, OM_NO_PRICE,
                                OM_NO_PRICE);
        else
            ChooseOrderTypePair(&sellType, &buyType, kIgnoreCtrl, kResetDisabled, price, OM_NO_PRICE, OM_NO_PRICE,
                                OM_NO_PRICE);
    } else {
        GetFastClickOrderTypes(&sellType, &buyType, true);
    }
    WriteLine(LogFastClick(column, row, rightButton ? 2 : 1));
    const OrderInterfaceType gesture = GetInterfaceType(priceColumn ? EZOrderGesture::eFastClickPriceColumn
                                                                    : EZOrderGesture::eFastClickOrderColumn);
    PlaceOrderAtPrice(side, side == OM_ORDER_SIDE_BUY ? buyType : sellType, price, GetQuantity(), gesture);
    main_.SelectCell(row, main_.GetColumnIndex(ePrice));
    ctrlUsed_ = KeyDown(VK_CONTROL);
}

bool ZShell::IsKeyboardTradingAllowed(int gridModeId)
{
    return ZLadderPressRules::IsKeyboardTradingAllowed(keyboardTrading_, IsInvalidContract(), gridModeId);
}

// Modify mode.

void ZShell::ShowOrderQuantityInLadder() { main_.SetQuantity(GetQuantity(), quantity_.GetText()); }

int ZShell::BrowseOrdersModeOfCurrentColumn()
{
    const EColumnType type = main_.GetColumnType(main_.GetCurrentColumn());
    return type == eBuy ? eBrowseBuyOrdersMode : type == eSell ? eBrowseSellOrdersMode : 0;
}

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
        fills.push_back(ZOrderFill{placed ? placed->Size : 0, order->status->FillSize});
    }
    const std::int32_t sum = ZQuantitySteps::SumRemainingQuantities(fills);
    main_.SetMode(eModifyMode);
    modifyList_ = orders;
    modifyQuantity_.SetQuantity(sum);
    const std::wstring text = modifyQuantity_.GetText();
    ShowTypedQuantity(sum, text, 0);
    main_.SetQuantity(sum, text);
}

void ZShell::LeaveModifyMode(bool apply)
{
    const std::list<std::wstring> orders = std::move(modifyList_);
    modifyList_.clear();
    const std::int64_t typed = modifyQuantity_.GetQuantity();
    modifyQuantity_.SetQuantity(0);
    if (hub_ && !orders.empty() && apply) {
        modifying_ = true;
        const double price = main_.GetCurrentRowPrice();
        auto modify = [&](const std::wstring& key, std::int64_t quantity) {
            ZOrderRequest request;
            request.price = price;
            request.quantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(quantity, 0, 2147483647));
            AdjustAggressiveForBond(key, request);
            hub_->ModifyOrder(key, request);
        };
        if (orders.size() == 1) {
            if (typed < 1)
                hub_->CancelOrder(orders.front());
            else
                modify(orders.front(), typed);
        } else {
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
        RestoreModifiedOrderQuantity();
        modifyList_.clear();
    }
    if (main_.GetModeId() == eModifyMode) {
        const int browse = BrowseOrdersModeOfCurrentColumn();
        if (browse != 0)
            main_.SetMode(browse);
        else
            UpdateBrowseMode();
        ShowOrderQuantityInLadder();
    }
}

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
        static_assert(eCancelByDeleteKey == 0 && eCancelByDropOutside == 1 && eCancelByRightClick == 2);
        const int reason = source >= eCancelByDeleteKey && source <= eCancelByRightClick ? kReasons[source]
                                                                                         : orderlog::eReasonRightClick;
        WriteLine(LogCancellationWithReason(reason, orders));
        for (const std::wstring& key : orders)
            hub_->CancelOrder(key);
    }
    HideStackedPopup();
}

// Drags of new orders.

bool ZShell::IsSweepDrag() const { return dragSourceColumn_ == eDOM && sweep_; }

int ZShell::GetDragQuantity(double price) { return IsSweepDrag() ? GetSweepQuantity(price) : GetQuantity(); }

int ZShell::GetSweepQuantity(double price)
{
    const int quantity = GetQuantity();
    if (!hub_)
        return quantity;
    const std::unique_ptr<ZDOMDataEx> depth = hub_->GetDomData();
    if (!depth)
        return quantity;
    ZMarketPrices prices{price, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE};
    if (!FillMarketPrices(prices.price, prices.reference, prices.bid, prices.ask))
        return quantity;
    return ZSweepCalculation::GetSweepQuantity(*depth, prices, quantity);
}

bool ZShell::IsNearInsideMarket(double price)
{
    return ZSweepCalculation::IsNearInsideMarket(price, GetPriceForBuy(), GetPriceForSell(), [this](double p) {
        return main_.GetRowMapping().RowOfNearestPrice(p);
    });
}
