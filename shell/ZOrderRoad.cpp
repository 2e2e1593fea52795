/*
 * Turns a snapshot of the view into order types and order requests. The choosing methods build a
 * short-lived ZOrderTypeChooser from the snapshot and pass the question on; the click methods then
 * apply the CTRL swap on top of its answer. The placing methods run their own checks first, build
 * a request with a ZOrderRequestBuilder and end in SendOrder, which does not check the type again.
 * A new placing method therefore has to refuse a bad type or price before it gets there.
 */
#include "shell/ZOrderRoad.h"

#include <cmath>

#include "ordermodel/OrderPricing.h"
#include "shell/ZShellArguments.h"

namespace {

// NaN needs its own test: its difference from OM_NO_PRICE is never below the tolerance, so it
// would otherwise pass for a real price.
bool IsNoPrice(double price) { return std::isnan(price) || std::fabs(price - OM_NO_PRICE) < 1.1920928955078125e-7; }

// Calling an empty std::function throws, so a quote source that was not set answers no price
// instead.
double Ask(const std::function<double()>& price) { return price ? price() : OM_NO_PRICE; }

}  // namespace

// Only open prices are filled; a given one wins over the snapshot. With price 101.5 given, no
// reference and a lastPrice of 101.25, the price stays 101.5 and the reference becomes 101.25.
bool ZOrderRoad::FillMarketPrices(const ZOrderRoadState& state, ZMarketPrices& prices)
{
    if (IsNoPrice(prices.price))
        prices.price = state.currentRowPrice;
    if (IsNoPrice(prices.price))
        return false;
    if (IsNoPrice(prices.reference))
        prices.reference = state.lastPrice;
    if (IsNoPrice(prices.bid))
        prices.bid = Ask(state.bestBid);
    if (IsNoPrice(prices.ask))
        prices.ask = Ask(state.bestAsk);
    // True vouches for the price alone: reference, bid and ask may still hold no price here.
    return true;
}

// Needs state.enablements to be set, since it is dereferenced here; each caller tests it first.
// The chooser keeps a reference to the enablements, so it must not outlive them.
ZOrderTypeChooser ZOrderRoad::Chooser(const ZOrderRoadState& state)
{
    ZOrderTypeChooser::Settings settings;
    settings.policy = state.durationFillPolicy.policy;
    settings.stopAction = state.stopAction;
    settings.modifierKey = state.modifierKey;
    settings.bond = state.bond;
    settings.invalidContract = state.invalidContract;
    settings.buyFirst = state.buyFirst;
    return ZOrderTypeChooser(*state.enablements, settings);
}

ZOrderRequestBuilder ZOrderRoad::Builder(const ZOrderRoadState& state)
{
    // The values are matched by position, and manualFill and dynamicMode are both bool, so
    // exchanging them would still compile.
    return ZOrderRequestBuilder({state.durationFillPolicy, state.manualFill, state.dynamicMode, state.chartMode});
}

// The choice.

ZOrderType ZOrderRoad::GetLimitOrderType(const ZOrderRoadState& state) const
{
    return state.enablements ? Chooser(state).GetLimitOrderType() : ZOrderType();
}

ZOrderType ZOrderRoad::GetPreferredStopOrderType(const ZOrderRoadState& state, bool ctrlAware) const
{
    return state.enablements ? Chooser(state).GetPreferredStopOrderType(ctrlAware) : ZOrderType();
}

void ZOrderRoad::GetMarketModeOrderTypes(const ZOrderRoadState& state, ZOrderType& left, ZOrderType& right) const
{
    // Cleared first, so that without enablements the caller reads undefined types and not what it
    // passed in.
    left = right = ZOrderType();
    if (state.enablements)
        Chooser(state).GetMarketModeOrderTypes(left, right);
}

void ZOrderRoad::ChooseOrderTypePair(const ZOrderRoadState& state, ZOrderType* left, ZOrderType* right, bool ctrlAware,
                                     bool resetDisabled, const ZMarketPrices& prices) const
{
    // The outputs stay untouched here, so a caller that may lack enablements has to initialise
    // them.
    if (!state.enablements || !left || !right)
        return;
    // The filler borrows the snapshot, which is enough because the chooser runs it only during
    // this call. As a callback it costs no quote lookup on the paths that need no price.
    Chooser(state).ChooseOrderTypePair(left, right, ctrlAware, resetDisabled, state.drag, prices,
                                       [&state](ZMarketPrices& p) { return FillMarketPrices(state, p); });
}

void ZOrderRoad::SwapLimitAndStop(const ZOrderRoadState& state, ZOrderType& type) const
{
    if (state.enablements)
        Chooser(state).SwapLimitAndStop(type);
}

void ZOrderRoad::GetFastClickOrderTypes(const ZOrderRoadState& state, ZOrderType* first, ZOrderType* second,
                                        bool allowCtrl) const
{
    if (!first || !second || !state.enablements)
        return;
    const ZOrderTypeChooser chooser = Chooser(state);
    // CTRL has already chosen stop over limit here; passing false keeps it from also counting as
    // the ctrlAware modifier.
    const ZOrderType type = allowCtrl && state.ctrlDown && !state.bond ? chooser.GetPreferredStopOrderType(false)
                                                                       : chooser.GetLimitOrderType();
    *first = *second = type;
}

void ZOrderRoad::GetClickOrderTypes(const ZOrderRoadState& state, ZOrderType* left, ZOrderType* right,
                                    bool applyEnablements) const
{
    if (!left || !right)
        return;
    // All prices are left open, so the filler starts from the current row. CTRL is ignored in this
    // step because the swap below applies it.
    ChooseOrderTypePair(state, left, right, kIgnoreCtrl, applyEnablements,
                        ZMarketPrices{OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE});
    // The swap leaves an undefined type undefined, so a column refused above is not revived by it.
    if (state.drag.ctrlAtStart && !state.bond) {
        SwapLimitAndStop(state, *left);
        SwapLimitAndStop(state, *right);
    }
}

void ZOrderRoad::GetClickOrderTypes(const ZOrderRoadState& state, const ZMarketPrices& prices, ZOrderType& buy,
                                    ZOrderType& sell) const
{
    ZOrderType left, right;
    ChooseOrderTypePair(state, &left, &right, kIgnoreCtrl, kResetDisabled, prices);
    // The pair arrives in column order and is turned into sides here. With buyFirst false the left
    // column sells, so sell takes left and buy takes right.
    buy = state.buyFirst ? left : right;
    sell = state.buyFirst ? right : left;
    if (ShouldSwapClickOrderTypes(state.modeId, state.ctrlDown, state.drag.ctrlAtStart, state.bond)) {
        SwapLimitAndStop(state, buy);
        SwapLimitAndStop(state, sell);
    }
}

void ZOrderRoad::GetFastClickPair(const ZOrderRoadState& state, double price, ZOrderType& buy, ZOrderType& sell) const
{
    // Outside bonds both outputs get the same type, so their order does not matter and the price
    // is not used.
    if (!state.bond) {
        GetFastClickOrderTypes(state, &sell, &buy, true);
        return;
    }
    const ZMarketPrices prices{price, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE};
    // The outputs are passed in column order, so the chooser's own mapping puts the buy type in
    // buy and the sell type in sell for either layout.
    if (state.buyFirst)
        ChooseOrderTypePair(state, &buy, &sell, kIgnoreCtrl, kResetDisabled, prices);
    else
        ChooseOrderTypePair(state, &sell, &buy, kIgnoreCtrl, kResetDisabled, prices);
}

// The requests.

OrderInterfaceType ZOrderRoad::GetInterfaceType(const ZOrderRoadState& state, EZOrderGesture gesture) const
{
    return Builder(state).GetInterfaceType(gesture);
}

bool ZOrderRoad::SendOrder(const ZOrderRoadState& state, const ZOrderType& type, eOMOrderSide side,
                           ZOrderRequest* request, OrderInterfaceType interfaceType) const
{
    if (!state.orders || !request)
        return false;
    // PlaceOrder is handed only the plain order type, so anything else the type carries must be in
    // the request before that call. The caller's request is changed in place.
    AddTypeInstructions(*request, type);
    return state.orders->PlaceOrder(type.GetOrderType(), side, *request, interfaceType,
                                    Builder(state).GetMetricsDetail());
}

void ZOrderRoad::PlaceOrderAtPrice(const ZOrderRoadState& state, eOMOrderSide side, const ZOrderType& type,
                                   double price, int quantity, OrderInterfaceType gesture) const
{
    if (!state.orders)
        return;
    ZOrderRequest request = Builder(state).MakeAtPrice(price, quantity, type);
    // A limit or stop without a price is refused like an undefined type: nothing leaves at no price.
    if (!CanPlaceOrder(side, type, price)) {
        showRefused_();
        return;
    }
    SendOrder(state, type, side, &request, gesture);
}

void ZOrderRoad::PlaceColumnOrder(const ZOrderRoadState& state, int columnKey, const ZOrderType& left,
                                  const ZOrderType& right, double price, int quantity, OrderInterfaceType gesture) const
{
    // Side and type are both taken from the same key, so they belong to the same column only if
    // left and right come in column order.
    PlaceOrderAtPrice(state, GetColumnKeySide(columnKey, state.buyFirst), GetColumnKeyType(columnKey, left, right),
                      price, quantity, gesture);
}

void ZOrderRoad::PlaceMarketOrderFromButton(const ZOrderRoadState& state, bool otherColumnFirst,
                                            OrderInterfaceType gesture) const
{
    if (!state.orders || !state.enablements)
        return;
    const ZOrderType type = ZOrderType::Market();
    // A market order has no price to check, so the enablements alone decide whether it is refused.
    if (!type.IsEnabled(*state.enablements, true, nullptr)) {
        showRefused_();
        return;
    }
    ZOrderRequest request = Builder(state).MakeMarketFromButton(state.quantity);
    SendOrder(state, type, GetMarketButtonSide(otherColumnFirst, state.buyFirst), &request, gesture);
}

void ZOrderRoad::PlaceInsideOrderFromButton(const ZOrderRoadState& state, bool buy, bool atBid,
                                            OrderInterfaceType gesture, eOMAggressiveFlag aggressive) const
{
    if (!state.orders || !state.enablements)
        return;
    // The type follows the duration and fill policy and the aggressive flag, not the side: buy and
    // atBid are independent, so a buy may go in at the ask.
    const ZOrderType type = GetInsideOrderType(state.durationFillPolicy.policy, aggressive);
    if (!type.IsEnabled(*state.enablements, true, nullptr)) {
        showRefused_();
        return;
    }
    const double price = Ask(atBid ? state.bestBid : state.bestAsk);
    // A missing quote ends the placement quietly; the box is shown only for a refused type.
    if (IsNoPrice(price))
        return;
    ZOrderRequest request = Builder(state).MakeInsideFromButton(price, state.quantity, aggressive);
    SendOrder(state, type, buy ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL, &request, gesture);
}

void ZOrderRoad::PlaceKeyboardOrder(const ZOrderRoadState& state, int arrowKey, const ZOrderType& type,
                                    bool crossSpread) const
{
    if (!state.orders)
        return;
    // Tested before the price, so an undefined type shows the box even when there is no quote.
    // Enablements are not consulted here; the type is taken as the caller chose it.
    if (type.IsUndefined()) {
        showRefused_();
        return;
    }
    const eOMOrderSide side = GetColumnKeySide(arrowKey, state.buyFirst);
    const double price = GetKeyboardOrderPrice(side, crossSpread, Ask(state.bestBid), Ask(state.bestAsk));
    // A side of 0 or a missing price sends nothing and shows no box.
    if (side == 0 || IsNoPrice(price))
        return;
    ZOrderRequest request = Builder(state).MakeKeyboard(price, state.quantity, state.bond);
    SendOrder(state, type, side, &request, GetInterfaceType(state, EZOrderGesture::eKeyboard));
}
