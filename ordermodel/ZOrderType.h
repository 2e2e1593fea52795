// The kind of an order as the views name it: order type, execution instructions and aggressive flag in
// one value, and its mapping to the host's stop actions.
#pragma once

#include <array>
#include <string>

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
