/*
 * Translates order kinds to and from stop actions, names them and asks the enablements about them.
 * A stop action is a number from 0 to 7 whose three bits mean limit, trailing and QTS, so the
 * conversions and the fallback search work on bits. A query about an action goes through
 * ZOrderType::IsEnabled to IsOrderTypeEnabled, which picks the section. GetEnabledStopOrderType
 * sits on top: it searches the fallback table for an enabled action and then weighs that against
 * its twin.
 */
#include "ordermodel/ZOrderType.h"

#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMTexts.h"

namespace {

// The callers pass the bits by position. Limit always gives false for QTS, Stop and StopLimit give
// false for all-or-none and iceberg, so only the public constructor can combine these differently.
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
    // Without this test a larger value would be read by its low bits: 9 would come out as a
    // stop-limit.
    if (action < Z_STOP_ACTION || action > Z_QTS_TRAIL_STOP_LIMIT_ACTION)
        return;
    // Action 5 is binary 101, limit and QTS without trailing, and becomes StopLimit(false, true).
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
    // An action has no place for the aggressive flag, all-or-none or iceberg, so a type rebuilt
    // from it lacks them.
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
    // Trailing is bit 0 and QTS bit 1 here, unlike in a stop action, so an action cannot index the
    // name tables: a trailing QTS stop is action 6 but index 3, text 1134.
    const int stopBits = (IsTrailing() ? 1 : 0) | (IsQTS() ? 2 : 0);
    switch (type_) {
    case OM_ORDER_TYPE_MARKET:
        return GetOMText(1127);
    case OM_ORDER_TYPE_LIMIT:
        // A limit order's name shows one property, iceberg before trailing; all-or-none does not
        // show.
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
    // XOR flips in i the bits set in j, so the limit choice is given up first and QTS last. Row 6
    // reads 6, 7, 4, 5, 2, 3, 0, 1; each row holds all eight actions once.
    static const StopActionFallbackTable table = [] {
        StopActionFallbackTable t{};
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                t[i][j] = static_cast<eZStopAction>(i ^ j);
        return t;
    }();
    return table;
}

bool ZOrderType::IsEnabled(const IOrderOptionsEnablements& enablements, bool useFallback, bool* onlyInFallback) const
{
    if (onlyInFallback)
        *onlyInFallback = false;
    if (IsUndefined())
        return false;
    return IsOrderTypeEnabled(enablements, type_, instructions_, useFallback, onlyInFallback);
}

// The shift drops bit 0 and the mask everything above bit 4, so those instructions do not affect
// the query: 0x13 gives 0x09.
eOEFOrderExecInstFlag ToEnablementFlags(const OMExecuteInstructions& instructions)
{
    // Bits 1..4 of the set are the flags 0x01..0x08.
    return static_cast<eOEFOrderExecInstFlag>((instructions.GetMask() >> 1) & 0x0F);
}

bool IsOrderTypeEnabled(const IOrderOptionsEnablements& enablements, eOMOrderType type,
                        const OMExecuteInstructions& instructions, bool useFallback, bool* onlyInFallback)
{
    if (onlyInFallback)
        *onlyInFallback = false;
    const eOEFOrderExecInstFlag flags = ToEnablementFlags(instructions);
    eOTESection section, alternative;
    switch (type) {
    case OM_ORDER_TYPE_MARKET:
        section = OTE_SECTION_MARKET;
        alternative = OTE_SECTION_ALT_MARKET;
        break;
    case OM_ORDER_TYPE_LIMIT:
        // A limit has no alternative section, so it leaves here and onlyInFallback stays false.
        return enablements.IsEnabled(OTE_SECTION_LIMIT, flags, false);
    case OM_ORDER_TYPE_STOP:
        section = OTE_SECTION_STOP;
        alternative = OTE_SECTION_ALT_STOP;
        break;
    case OM_ORDER_TYPE_STOP_LIMIT:
        section = OTE_SECTION_STOP_LIMIT;
        alternative = OTE_SECTION_ALT_STOP_LIMIT;
        break;
    default:
        return false;
    }
    const bool enabled = enablements.IsEnabled(section, flags, useFallback);
    // The combined answer does not tell which section allowed the order, so each is asked alone,
    // and only when the caller wants to know.
    if (useFallback && onlyInFallback)
        *onlyInFallback = !enablements.IsEnabled(section, flags, false) &&
                          enablements.IsEnabled(alternative, flags, false);
    return enabled;
}

namespace {

bool IsStopAction(eZStopAction action) { return action >= Z_STOP_ACTION && action <= Z_QTS_TRAIL_STOP_LIMIT_ACTION; }

bool IsStopActionEnabled(const IOrderOptionsEnablements& enablements, eZStopAction action)
{
    return ZOrderType(action).IsEnabled(enablements, true, nullptr);
}

}  // namespace

eZStopAction FindEnabledStopAction(const StopActionFallbackTable& table, const IOrderOptionsEnablements& enablements,
                                   eZStopAction preferred)
{
    if (!IsStopAction(preferred))
        return Z_NO_STOP_ACTION;
    // The preferred value is the row index, hence the range test before. With preferred 3 and only
    // 0 and 1 allowed, the loop tries 3 and 2 and returns 1.
    for (eZStopAction candidate : table[preferred])
        if (IsStopActionEnabled(enablements, candidate))
            return candidate;
    return Z_NO_STOP_ACTION;
}

eZStopAction ChooseEnabledStopAction(const IOrderOptionsEnablements& enablements, eZStopAction a, eZStopAction b,
                                     bool preferB)
{
    const bool aEnabled = IsStopActionEnabled(enablements, a);
    const bool bEnabled = IsStopActionEnabled(enablements, b);
    if (!aEnabled && !bEnabled)
        return Z_NO_STOP_ACTION;
    // At least one of the two is enabled from here on, so the other one needs no test.
    if (preferB)
        return bEnabled ? b : a;
    return aEnabled ? a : b;
}

ZOrderType GetEnabledStopOrderType(const IOrderOptionsEnablements& enablements, eZStopAction preferred, bool preferTwin)
{
    if (!IsStopAction(preferred))
        return ZOrderType();
    eZStopAction action = FindEnabledStopAction(GetStopActionFallbackTable(), enablements, preferred);
    // Only a real action has a twin; Z_NO_STOP_ACTION skips the step and ends as the undefined
    // type. If 2 and 3 are both enabled and 2 was found, preferTwin gives 3.
    if (IsStopAction(action)) {
        // The twin differs in the limit choice only: stop against stop-limit.
        const auto twin = static_cast<eZStopAction>(action ^ kStopLimitBit);
        action = ChooseEnabledStopAction(enablements, action, twin, preferTwin);
    }
    return ZOrderType(action);
}
