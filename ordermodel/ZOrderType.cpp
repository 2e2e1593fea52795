#include "ordermodel/ZOrderType.h"

#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMTexts.h"

namespace {

OMExecuteInstructions Instructions(bool allOrNone, bool iceberg, bool qts, bool trailing)
{
    OMExecuteInstructions set;
    set.Set(OMExecuteInstructions::kAllOrNone, allOrNone);
    set.Set(OMExecuteInstructions::kIceberg, iceberg);
    set.Set(OMExecuteInstructions::kQTS, qts);
    set.Set(OMExecuteInstructions::kTrailing, trailing);
    return set;
}

// Bits of a stop action.
constexpr int kStopLimitBit = 1;
constexpr int kTrailingBit = 2;
constexpr int kQTSBit = 4;

}  // namespace

ZOrderType::ZOrderType(eOMOrderType type, eOMAggressiveFlag aggressive, const OMExecuteInstructions& instructions)
    : type_(type), instructions_(instructions), aggressive_(aggressive)
{
}

ZOrderType::ZOrderType(const OMOrderStatus& status)
{
    if (const OMPlaceOrder* order = status.PlaceOrder)
        *this = ZOrderType(order->GetOrderType(), order->Aggressive, order->GetExecuteInstructions());
}

ZOrderType::ZOrderType(eZStopAction action)
{
    if (action < Z_STOP_ACTION || action > Z_QTS_TRAIL_STOP_LIMIT_ACTION)
        return;
    const bool trailing = (action & kTrailingBit) != 0;
    const bool qts = (action & kQTSBit) != 0;
    *this = (action & kStopLimitBit) ? StopLimit(trailing, qts) : Stop(trailing, qts);
}

ZOrderType ZOrderType::Market()
{
    return ZOrderType(OM_ORDER_TYPE_MARKET, OM_AGG_FLG_UNDEFINED, OMExecuteInstructions());
}

ZOrderType ZOrderType::Limit(bool trailing, bool iceberg, bool allOrNone, eOMAggressiveFlag aggressive)
{
    return ZOrderType(OM_ORDER_TYPE_LIMIT, aggressive, Instructions(allOrNone, iceberg, false, trailing));
}

ZOrderType ZOrderType::Stop(bool trailing, bool qts, eOMAggressiveFlag aggressive)
{
    return ZOrderType(OM_ORDER_TYPE_STOP, aggressive, Instructions(false, false, qts, trailing));
}

ZOrderType ZOrderType::StopLimit(bool trailing, bool qts, eOMAggressiveFlag aggressive)
{
    return ZOrderType(OM_ORDER_TYPE_STOP_LIMIT, aggressive, Instructions(false, false, qts, trailing));
}

eZStopAction ZOrderType::ToStopAction() const
{
    if (type_ != OM_ORDER_TYPE_STOP && type_ != OM_ORDER_TYPE_STOP_LIMIT)
        return Z_NO_STOP_ACTION;
    int action = type_ == OM_ORDER_TYPE_STOP_LIMIT ? kStopLimitBit : 0;
    if (IsTrailing())
        action |= kTrailingBit;
    if (IsQTS())
        action |= kQTSBit;
    return static_cast<eZStopAction>(action);
}

std::wstring ZOrderType::GetDisplayName() const
{
    // Text ids of the stop and stop-limit names by trailing and QTS bits: none, trailing, QTS, both.
    static constexpr std::uint32_t kStopNames[4] = {1129, 1131, 1135, 1134};
    static constexpr std::uint32_t kStopLimitNames[4] = {1130, 1132, 1136, 1137};
    const int stopBits = (IsTrailing() ? 1 : 0) | (IsQTS() ? 2 : 0);
    switch (type_) {
    case OM_ORDER_TYPE_MARKET:
        return GetOMText(1127);
    case OM_ORDER_TYPE_LIMIT:
        return GetOMText(IsIceberg() ? 1133 : (IsTrailing() ? 1138 : 1128));
    case OM_ORDER_TYPE_STOP:
        return GetOMText(kStopNames[stopBits]);
    case OM_ORDER_TYPE_STOP_LIMIT:
        return GetOMText(kStopLimitNames[stopBits]);
    default:
        return std::wstring();
    }
}

const StopActionFallbackTable& GetStopActionFallbackTable()
{
    static const StopActionFallbackTable table = [] {
        StopActionFallbackTable t{};
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                t[i][j] = static_cast<eZStopAction>(i ^ j);
        return t;
    }();
    return table;
}
