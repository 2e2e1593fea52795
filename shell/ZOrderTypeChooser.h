// Which order types a click, a drag or a key of the trading view places: the limit and stop types of
// the view's settings, the types of the market modes and the pair for the two order columns at a
// price. It reads only what it is given, so the shell builds one from its state for every choice.
#pragma once

#include <functional>

#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/OMTypes.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"

// The modifier keys that choose order types, as the one key held alone (0 for none or several).
enum EZModifierKey : int {
    eModifierNone = 0,
    eModifierShift = 16,
    eModifierCtrl = 17,
    eModifierAlt = 18,
    eModifierNumpad0 = 96,
};

// The four prices of a choice; any of them may be the no-price value until they are filled.
struct ZMarketPrices {
    double price;
    double reference;
    double bid;
    double ask;
};

// Fills the prices that hold no price from the ladder and the market; false when the price itself is
// still missing.
using ZMarketPriceFiller = std::function<bool(ZMarketPrices&)>;

// A drag from the depth column while sweep trading is on.
struct ZSweepDrag {
    bool active = false;
    bool ctrlAtStart = false;
    // The sweep calculation marked the drag price as one a limit order alone may take.
    bool limitPrice = false;
};

class ZOrderTypeChooser {
public:
    struct Settings {
        ZDurationFillPolicyType policy;
        eZStopAction stopAction = Z_NO_STOP_ACTION;
        int modifierKey = eModifierNone;
        bool bond = false;
        bool invalidContract = false;
        bool buyFirst = true;
    };

    ZOrderTypeChooser(const IOrderOptionsEnablements& enablements, const Settings& settings);

    // Limit, iceberg by the duration, all-or-none by the fill policy; undefined when refused.
    ZOrderType GetLimitOrderType() const;
    // The enabled stop type of the default stop action; its limit twin when ctrlAware and CTRL is held
    // alone.
    ZOrderType GetPreferredStopOrderType(bool ctrlAware) const;
    // The type both columns trade in the market modes: a passive limit for a bond; a limit with ALT,
    // CTRL or SHIFT held alone on a valid contract; else the market type. Undefined when refused.
    void GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right) const;
    // The types of the two order columns, in column order, at prices.price; nothing without an output.
    void ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled,
                             const ZSweepDrag& sweep, ZMarketPrices prices, const ZMarketPriceFiller& fill) const;
    // A stop or stop-limit type becomes the limit type, a limit type the default stop type, keeping the
    // aggressive flag; market and undefined types stay; anything else becomes undefined.
    void SwapLimitAndStop(ZOrderType& type) const;

private:
    ZOrderTypePair ChooseBuySellPair(bool ctrlAware, const ZSweepDrag& sweep, ZMarketPrices prices,
                                     const ZMarketPriceFiller& fill) const;
    bool IsEnabled(const ZOrderType& type) const;

    const IOrderOptionsEnablements& enablements_;
    Settings settings_;
};

// Whether the ladder's click types swap limit and stop: outside the new-order drag (mode 4) while CTRL
// is down; in that drag when CTRL was down at its start, whether still held or not. Never for a bond.
bool ShouldSwapClickOrderTypes(int modeId, bool ctrlDown, bool ctrlAtDragStart, bool bond);
