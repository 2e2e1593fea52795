// The kind of an order as the views name it: order type, execution instructions and aggressive flag in
// one value, and its mapping to the host's stop actions.
#pragma once

#include <array>
#include <string>

#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/OMExecuteInstructions.h"
#include "ordermodel/OMTypes.h"

class OMOrderStatus;

class ZOrderType {
public:
    // The undefined type: type 0, no bits, flag 0.
    ZOrderType() = default;
    ZOrderType(eOMOrderType type, eOMAggressiveFlag aggressive, const OMExecuteInstructions& instructions);
    // The type, instructions and aggressive flag of the status's place order; undefined without one.
    explicit ZOrderType(const OMOrderStatus& status);
    // The order type a stop action places; undefined for any value outside 0..7.
    explicit ZOrderType(eZStopAction action);

    static ZOrderType Market();
    static ZOrderType Limit(bool trailing, bool iceberg, bool allOrNone,
                            eOMAggressiveFlag aggressive = OM_AGG_FLG_UNDEFINED);
    static ZOrderType Stop(bool trailing, bool qts, eOMAggressiveFlag aggressive = OM_AGG_FLG_UNDEFINED);
    static ZOrderType StopLimit(bool trailing, bool qts, eOMAggressiveFlag aggressive = OM_AGG_FLG_UNDEFINED);

    eOMOrderType GetOrderType() const { return type_; }
    const OMExecuteInstructions& GetExecuteInstructions() const { return instructions_; }
    eOMAggressiveFlag GetAggressiveFlag() const { return aggressive_; }
    bool IsUndefined() const { return type_ == OM_ORDER_TYPE_UNDEFINED; }
    bool IsTrailing() const { return instructions_.IsSet(OMExecuteInstructions::kTrailing); }
    bool IsQTS() const { return instructions_.IsSet(OMExecuteInstructions::kQTS); }
    bool IsIceberg() const { return instructions_.IsSet(OMExecuteInstructions::kIceberg); }
    bool IsAllOrNone() const { return instructions_.IsSet(OMExecuteInstructions::kAllOrNone); }

    // The stop action of a stop or stop-limit type by its trailing and QTS bits; Z_NO_STOP_ACTION for
    // every other type.
    eZStopAction ToStopAction() const;
    // The localised name of the type and its bits; empty for the undefined type.
    std::wstring GetDisplayName() const;
    // Whether the enablements allow the type with its instructions (IsOrderTypeEnabled); false for
    // the undefined type.
    bool IsEnabled(const IOrderOptionsEnablements& enablements, bool useFallback, bool* onlyInFallback) const;

    friend bool operator==(const ZOrderType& a, const ZOrderType& b)
    {
        return a.type_ == b.type_ && a.instructions_ == b.instructions_ && a.aggressive_ == b.aggressive_;
    }

private:
    eOMOrderType type_ = OM_ORDER_TYPE_UNDEFINED;
    OMExecuteInstructions instructions_;
    eOMAggressiveFlag aggressive_ = OM_AGG_FLG_UNDEFINED;
};

// The order types that one action places on the buy and on the sell side.
struct ZOrderTypePair {
    ZOrderType buy;
    ZOrderType sell;
};

// The stop actions to try for a preferred one, in order: row i lists i itself, then the actions that
// differ from it in the limit choice, in trailing, in both, in QTS, and so on (t[i][j] = i XOR j).
using StopActionFallbackTable = std::array<std::array<eZStopAction, 8>, 8>;
// The table, built on first use and kept until the module unloads.
const StopActionFallbackTable& GetStopActionFallbackTable();

// The enablement flags of the instruction bits 1..4 (all-or-none, iceberg, QTS, trailing).
eOEFOrderExecInstFlag ToEnablementFlags(const OMExecuteInstructions& instructions);
// Whether the section of the order type allows the instructions: market (section 0, alternative 4),
// limit (1, never with the fallback), stop (2, alternative 5), stop-limit (3, alternative 6); any other
// type is not enabled. With the fallback, onlyInFallback (when given) tells whether only the
// alternative section allows them; it is false in every other case.
bool IsOrderTypeEnabled(const IOrderOptionsEnablements& enablements, eOMOrderType type,
                        const OMExecuteInstructions& instructions, bool useFallback, bool* onlyInFallback);
// The first stop action of the preferred one's row of the table whose order type the enablements allow
// (with the fallback); Z_NO_STOP_ACTION when none is, or for a preferred value outside 0..7.
eZStopAction FindEnabledStopAction(const StopActionFallbackTable& table, const IOrderOptionsEnablements& enablements,
                                   eZStopAction preferred);
// a or b, whichever is enabled, b first with preferB; Z_NO_STOP_ACTION when neither is.
eZStopAction ChooseEnabledStopAction(const IOrderOptionsEnablements& enablements, eZStopAction a, eZStopAction b,
                                     bool preferB);
// The stop order type a click places for the preferred stop action: the nearest enabled action, or with
// preferTwin its stop or stop-limit twin when that is enabled; undefined when nothing is enabled or the
// preferred value is outside 0..7.
ZOrderType GetEnabledStopOrderType(const IOrderOptionsEnablements& enablements, eZStopAction preferred,
                                   bool preferTwin);
