/*
 * Chooses order types from a copy of the view's settings and a borrowed reference to the
 * enablements, which must outlive the chooser. Single types are built from the settings and become
 * undefined when the enablements refuse them. Pairs are worked out by side in ChooseBuySellPair,
 * with the caller's filler completing the prices, and ChooseOrderTypePair then maps them to
 * columns.
 */
#include "shell/ZOrderTypeChooser.h"

#include "grid/ZGridModeId.h"
#include "ordermodel/OrderPricing.h"

ZOrderTypeChooser::ZOrderTypeChooser(const IOrderOptionsEnablements& enablements, const Settings& settings)
    : enablements_(enablements), settings_(settings)
{
}

bool ZOrderTypeChooser::IsEnabled(const ZOrderType& type) const { return type.IsEnabled(enablements_, true, nullptr); }

ZOrderType ZOrderTypeChooser::GetLimitOrderType() const
{
    const ZOrderType limit = ZOrderType::Limit(false, settings_.policy.duration == eDurationIceberg,
                                               settings_.policy.fillPolicy == eFillPolicyAllOrNone);
    // A refused iceberg or all-or-none limit is not retried as a plain limit.
    return IsEnabled(limit) ? limit : ZOrderType();
}

ZOrderType ZOrderTypeChooser::GetPreferredStopOrderType(bool ctrlAware) const
{
    return GetEnabledStopOrderType(enablements_, settings_.stopAction,
                                   ctrlAware && settings_.modifierKey == eModifierCtrl);
}

void ZOrderTypeChooser::GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right) const
{
    // All-or-none is false here whatever the fill policy says, unlike in GetLimitOrderType.
    ZOrderType limit = ZOrderType::Limit(false, settings_.policy.duration == eDurationIceberg, false);
    if (!IsEnabled(limit))
        limit = ZOrderType();
    ZOrderType market = ZOrderType::Market();
    if (!IsEnabled(market))
        market = ZOrderType();

    ZOrderType type;
    // A bond whose limit is refused stays undefined; it does not fall back to market.
    if (settings_.bond) {
        if (!limit.IsUndefined())
            type = ZOrderType(limit.GetOrderType(), OM_AGG_FLG_PASSIVE, limit.GetExecuteInstructions());
    } else {
        const int key = settings_.modifierKey;
        const bool limitKey = key == eModifierAlt || key == eModifierCtrl || key == eModifierShift;
        // CTRL (17) on a valid contract gives the limit, on an invalid one the market type. When
        // the chosen one was refused the result is undefined, with no fallback to the other.
        type = !settings_.invalidContract && limitKey ? limit : market;
    }
    left = type;
    right = type;
}

ZOrderTypePair ZOrderTypeChooser::ChooseBuySellPair(bool ctrlAware, const ZSweepDrag& sweep, ZMarketPrices prices,
                                                    const ZMarketPriceFiller& fill) const
{
    const int key = settings_.modifierKey;
    // CTRL is absent because it acts through ctrlAware instead.
    const bool limitOnly = (key == eModifierAlt || key == eModifierShift) && !settings_.bond;
    if (sweep.active) {
        // The filler comes last in the test, so quotes are looked up only when the sweep can still
        // yield a type. Failing any condition leaves both sides undefined.
        if (!limitOnly && !sweep.ctrlAtStart && sweep.limitPrice && fill(prices))
            return GetLimitOrderTypesForPrice(prices.price, prices.reference, prices.bid, prices.ask, settings_.bond);
        return {};
    }
    if (limitOnly) {
        // No price is needed, so this works even when the filler would fail.
        const ZOrderType limit = GetLimitOrderType();
        return {limit, limit};
    }
    if (!fill(prices))
        return {};
    return GetOrderTypesForPrice(prices.price, prices.reference, prices.bid, prices.ask,
                                 GetPreferredStopOrderType(ctrlAware), GetLimitOrderType(), settings_.bond);
}

void ZOrderTypeChooser::ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled,
                                            const ZSweepDrag& sweep, ZMarketPrices prices,
                                            const ZMarketPriceFiller& fill) const
{
    if (left == nullptr || right == nullptr)
        return;
    ZOrderTypePair pair = ChooseBuySellPair(ctrlAware, sweep, prices, fill);
    // Done while the pair is still by side, before the column mapping.
    if (resetDisabled)
        ResetDisabledOrderTypes(pair, enablements_);
    *left = settings_.buyFirst ? pair.buy : pair.sell;
    *right = settings_.buyFirst ? pair.sell : pair.buy;
}

void ZOrderTypeChooser::SwapLimitAndStop(ZOrderType& type) const
{
    ZOrderType candidate;
    switch (type.GetOrderType()) {
    case OM_ORDER_TYPE_UNDEFINED:
    case OM_ORDER_TYPE_MARKET:
        return;
    case OM_ORDER_TYPE_STOP:
    case OM_ORDER_TYPE_STOP_LIMIT:
        candidate = GetLimitOrderType();
        break;
    case OM_ORDER_TYPE_LIMIT:
        candidate = GetPreferredStopOrderType(false);
        break;
    default:
        type = ZOrderType();
        return;
    }
    const eOMAggressiveFlag aggressive = type.GetAggressiveFlag();
    // The old flag moves to the new type, which keeps its own execute instructions: a passive stop
    // becomes a passive limit. An undefined candidate is left as it is, so a refused swap ends
    // undefined and does not keep the old type.
    if (!candidate.IsUndefined() && aggressive >= OM_AGG_FLG_UNDEFINED && aggressive <= OM_AGG_FLG_PASSIVE)
        candidate = ZOrderType(candidate.GetOrderType(), aggressive, candidate.GetExecuteInstructions());
    type = candidate;
}

bool ShouldSwapClickOrderTypes(int modeId, bool ctrlDown, bool ctrlAtDragStart, bool bond)
{
    if (bond)
        return false;
    // Pressing CTRL midway through a new-order drag gives ctrlDown true but ctrlAtDragStart false,
    // so nothing is swapped.
    return modeId == eDragNewOrderMode ? ctrlAtDragStart : ctrlDown;
}
