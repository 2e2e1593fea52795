// The trading view's order road: which order types a click, a drag or a key places, the request each
// placement builds, the checks that refuse it and the single exit toward the hub. It holds no state of
// the view: every call is fed a snapshot of what the view shows and holds at that moment, which the
// shell takes (ZShell::ChooseOrderTypePair and the Place* family build it and forward here).
#pragma once

#include <functional>
#include <utility>

#include "module/hub/IZOrderManager.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/OMTypes.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"
#include "shell/ZOrderRequestBuilder.h"
#include "shell/ZOrderTypeChooser.h"

// The view's state as an order choice or placement reads it.
struct ZOrderRoadState {
    // The hub's order face and its enablements; without them nothing is chosen or placed.
    IZOrderManager* orders = nullptr;
    const IOrderOptionsEnablements* enablements = nullptr;
    ZOrderDurationFillPolicy durationFillPolicy;
    eZStopAction stopAction = Z_STOP_ACTION;
    // The one modifier key held alone (EZModifierKey), and CTRL whether alone or not.
    int modifierKey = eModifierNone;
    bool ctrlDown = false;
    bool bond = false;
    bool invalidContract = false;
    bool buyFirst = true;
    // The main ladder's mode.
    int modeId = 0;
    // The drag under way; its ctrlAtStart holds for any drag of new orders, not only a sweep.
    ZSweepDrag drag;
    bool manualFill = false;
    bool dynamicMode = false;
    int chartMode = 0;
    // The view's order quantity.
    int quantity = 0;
    // What a price left open is completed from: the main ladder's current row, the instrument's last
    // price and the best bid and ask. The bid and ask are asked for only when a price needs them.
    double currentRowPrice = OM_NO_PRICE;
    double lastPrice = OM_NO_PRICE;
    std::function<double()> bestBid;
    std::function<double()> bestAsk;
};

class ZOrderRoad {
public:
    // showRefused shows the refused-order box.
    explicit ZOrderRoad(std::function<void()> showRefused) : showRefused_(std::move(showRefused)) {}

    // The prices that hold none are completed from the state; false when the price itself stays missing.
    static bool FillMarketPrices(const ZOrderRoadState& state, ZMarketPrices& prices);

    // The choice; each answers the undefined type (or leaves the outputs) without enablements.
    ZOrderType GetLimitOrderType(const ZOrderRoadState& state) const;
    ZOrderType GetPreferredStopOrderType(const ZOrderRoadState& state, bool ctrlAware) const;
    void GetMarketModeOrderTypes(const ZOrderRoadState& state, ZOrderType& left, ZOrderType& right) const;
    // The types of the two order columns, in column order, at prices.price.
    void ChooseOrderTypePair(const ZOrderRoadState& state, ZOrderType* left, ZOrderType* right, bool ctrlAware,
                             bool resetDisabled, const ZMarketPrices& prices) const;
    void SwapLimitAndStop(const ZOrderRoadState& state, ZOrderType& type) const;
    // Both outputs the limit type, or the default stop type while CTRL is down (allowCtrl, not a bond).
    void GetFastClickOrderTypes(const ZOrderRoadState& state, ZOrderType* first, ZOrderType* second,
                                bool allowCtrl) const;
    // The types a click or drag on the ladder places now, in column order: the pair at the current row,
    // limit and stop swapped while a drag that began with CTRL is under way.
    void GetClickOrderTypes(const ZOrderRoadState& state, ZOrderType* left, ZOrderType* right,
                            bool applyEnablements) const;
    // The ladder's callback: the pair at the prices by side, limit and stop swapped by the CTRL rule
    // of ShouldSwapClickOrderTypes.
    void GetClickOrderTypes(const ZOrderRoadState& state, const ZMarketPrices& prices, ZOrderType& buy,
                            ZOrderType& sell) const;
    // The pair a fast click places, by side; a bond's by the price rule at the price.
    void GetFastClickPair(const ZOrderRoadState& state, double price, ZOrderType& buy, ZOrderType& sell) const;

    // The requests. A refused type, side or price shows the refused-order box and sends nothing.
    OrderInterfaceType GetInterfaceType(const ZOrderRoadState& state, EZOrderGesture gesture) const;
    // The single exit of every placed order: the hub's answer; false without a hub or a request.
    bool SendOrder(const ZOrderRoadState& state, const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request,
                   OrderInterfaceType interfaceType) const;
    void PlaceOrderAtPrice(const ZOrderRoadState& state, eOMOrderSide side, const ZOrderType& type, double price,
                           int quantity, OrderInterfaceType gesture) const;
    void PlaceColumnOrder(const ZOrderRoadState& state, int columnKey, const ZOrderType& left, const ZOrderType& right,
                          double price, int quantity, OrderInterfaceType gesture) const;
    void PlaceMarketOrderFromButton(const ZOrderRoadState& state, bool otherColumnFirst,
                                    OrderInterfaceType gesture) const;
    // Nothing leaves without the bid (atBid) or the ask.
    void PlaceInsideOrderFromButton(const ZOrderRoadState& state, bool buy, bool atBid, OrderInterfaceType gesture,
                                    eOMAggressiveFlag aggressive) const;
    void PlaceKeyboardOrder(const ZOrderRoadState& state, int arrowKey, const ZOrderType& type, bool crossSpread) const;

private:
    static ZOrderTypeChooser Chooser(const ZOrderRoadState& state);
    static ZOrderRequestBuilder Builder(const ZOrderRoadState& state);

    std::function<void()> showRefused_;
};
