/*
 * Fills order requests and works out the side, type and price that a gesture implies. The Make
 * methods combine a price, a quantity and an aggressive flag with the settings copied at
 * construction, so later changes to the caller's settings do not reach the builder. The free
 * functions translate columns, keys and buttons, and answer with an "all" side, an undefined type
 * or no price when nothing fits. CanPlaceOrder then refuses such results, and AddTypeInstructions
 * supplies the execution bits the Make methods leave unset.
 */
#include "shell/ZOrderRequestBuilder.h"

#include <vector>

#include "ordermodel/OMTexts.h"
#include "ordermodel/OrderPricing.h"

ZOrderRequestBuilder::ZOrderRequestBuilder(const Settings& settings) : settings_(settings) {}

// Every Make method ends here, so a setting that all requests must carry belongs in this one
// place.
ZOrderRequest ZOrderRequestBuilder::MakeRecord(double price, int quantity, eOMAggressiveFlag aggressive) const
{
    ZOrderRequest request;
    request.price = price;
    request.duration = settings_.duration.ToOMDuration();
    request.quantity = quantity;
    request.aggressive = aggressive;
    request.manualFill = settings_.manualFill;
    return request;
}

// Takes nothing but the aggressive flag from the type; its execution instructions have to be added
// with AddTypeInstructions.
ZOrderRequest ZOrderRequestBuilder::MakeAtPrice(double price, int quantity, const ZOrderType& type) const
{
    return MakeRecord(price, quantity, type.GetAggressiveFlag());
}

ZOrderRequest ZOrderRequestBuilder::MakeMarketFromButton(int quantity) const
{
    return MakeRecord(OM_NO_PRICE, quantity, OM_AGG_FLG_UNDEFINED);
}

ZOrderRequest ZOrderRequestBuilder::MakeInsideFromButton(double price, int quantity, eOMAggressiveFlag aggressive) const
{
    return MakeRecord(price, quantity, aggressive);
}

ZOrderRequest ZOrderRequestBuilder::MakeKeyboard(double price, int quantity, bool bond) const
{
    return MakeRecord(price, quantity, bond ? OM_AGG_FLG_PASSIVE : OM_AGG_FLG_UNDEFINED);
}

OrderInterfaceType ZOrderRequestBuilder::GetInterfaceType(EZOrderGesture gesture) const
{
    const bool dynamic = settings_.dynamicMode;
    switch (gesture) {
    case EZOrderGesture::eKeyboard:
        return dynamic ? enOITDynamicLumoKeyboard : enOITTrelvoKeyboard;
    case EZOrderGesture::eHeadsUp:
        return dynamic ? enOITDynamicLumoHeadsUp : enOITTrelvoHeadsUp;
    case EZOrderGesture::eDragDrop:
        return dynamic ? enOITDynamicLumoMouseDragDrop : enOITTrelvoMouseDragDrop;
    case EZOrderGesture::eButtonHit:
        return dynamic ? enOITDynamicLumoMouseButtonHit : enOITTrelvoMouseButtonHit;
    case EZOrderGesture::eFastClickOrderColumn:
        return dynamic ? enOITDynamicLumoFastClickBuySellColumns : enOITTrelvoFastClickBuySellColumns;
    case EZOrderGesture::eFastClickPriceColumn:
        return dynamic ? enOITDynamicLumoFastClickPriceScale : enOITTrelvoFastClickPriceScale;
    }
    // Reached only by a value outside the enumeration, as each named gesture returns above.
    return enOITUnknown;
}

int ZOrderRequestBuilder::GetMetricsDetail() const
{
    const int mode = settings_.chartWindowMode;
    // Modes 0, 1 and 2 give 1, 2 and 3; any other value, such as 5, reads like no chart window.
    return mode >= 0 && mode <= 2 ? mode + 1 : 1;
}

bool CanPlaceOrder(eOMOrderSide side, const ZOrderType& type, double price)
{
    // This also stops OM_ORDER_SIDE_ALL, the answer of GetColumnKeySide and GetFastClickSide when
    // a gesture names no side.
    if (side != OM_ORDER_SIDE_BUY && side != OM_ORDER_SIDE_SELL)
        return false;
    if (type.IsUndefined())
        return false;
    // A limit or stop without a price would reach the host at the no-price value.
    return type.GetOrderType() == OM_ORDER_TYPE_MARKET || IsPrice(price);
}

void AddTypeInstructions(ZOrderRequest& request, const ZOrderType& type)
{
    // The union keeps bits already set on the request, so a repeated call changes nothing.
    request.exec.SetMask(request.exec.GetMask() | type.GetExecuteInstructions().GetMask());
}

eOMOrderSide GetColumnKeySide(int columnKey, bool buyFirst)
{
    if (columnKey == kLeftColumnKey)
        return buyFirst ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL;
    if (columnKey == kRightColumnKey)
        return buyFirst ? OM_ORDER_SIDE_SELL : OM_ORDER_SIDE_BUY;
    return OM_ORDER_SIDE_ALL;
}

// The types are given by position, not by side. Pass the same key to GetColumnKeySide with the
// current buyFirst, or the side and type may come from different columns.
ZOrderType GetColumnKeyType(int columnKey, const ZOrderType& left, const ZOrderType& right)
{
    if (columnKey == kLeftColumnKey)
        return left;
    if (columnKey == kRightColumnKey)
        return right;
    return ZOrderType();
}

eOMOrderSide GetMarketButtonSide(bool otherColumnFirst, bool buyFirst)
{
    // True when exactly one of the flags is set: true with false buys either way round, two equal
    // flags sell.
    return otherColumnFirst == !buyFirst ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL;
}

// With bid 99 and ask 101, a buy takes 101 across the spread and 99 otherwise; a sell takes 99 and
// 101.
double GetKeyboardOrderPrice(eOMOrderSide side, bool crossSpread, double bid, double ask)
{
    if (side == OM_ORDER_SIDE_BUY)
        return crossSpread ? ask : bid;
    if (side == OM_ORDER_SIDE_SELL)
        return crossSpread ? bid : ask;
    return OM_NO_PRICE;
}

ZOrderType GetInsideOrderType(const ZDurationFillPolicyType& policy, int aggressive)
{
    const ZOrderType limit = ZOrderType::Limit(false, policy.duration == eDurationIceberg, false);
    // The range is checked before the cast to the enumeration. A value such as -1 or 3 leaves the
    // limit type with its own flag.
    if (aggressive < OM_AGG_FLG_UNDEFINED || aggressive > OM_AGG_FLG_PASSIVE)
        return limit;
    // Rebuilt from the limit's parts so that the iceberg instruction survives the change of flag.
    return ZOrderType(limit.GetOrderType(), static_cast<eOMAggressiveFlag>(aggressive), limit.GetExecuteInstructions());
}

eOMAggressiveFlag AdjustAggressiveForBond(eOMAggressiveFlag orderFlag, eOMOrderSide side, double price,
                                          double reference, double bid, double ask)
{
    // Only a passive flag can change; the others return before the market is looked at.
    if (orderFlag != OM_AGG_FLG_PASSIVE)
        return orderFlag;
    const int priceClass = ClassifyPriceAgainstMarket(price, reference, bid, ask);
    // With bid 99 and ask 101, a passive buy moved to 102 turns aggressive, while a passive sell
    // at 102 stays passive.
    const bool crosses = (side == OM_ORDER_SIDE_BUY && priceClass == ePriceAboveMarket) ||
                         (side == OM_ORDER_SIDE_SELL && priceClass == ePriceBelowMarket);
    return crosses ? OM_AGG_FLG_AGGRESSIVE : orderFlag;
}

eOMOrderSide GetFastClickSide(int columnType, bool rightButton, bool buyFirst)
{
    if (columnType == ePrice) {
        // The right button trades the opposite column: with buyFirst the left button buys and the
        // right one sells.
        const bool buy = rightButton ? !buyFirst : buyFirst;
        return buy ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL;
    }
    if (rightButton)
        return OM_ORDER_SIDE_ALL;
    // Anything but eBuy reads as a sell here, so the caller must have ruled out columns other than
    // price, buy and sell.
    return columnType == eBuy ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL;
}

std::wstring FormatRefusedOrderMessage(const std::wstring& format, const std::wstring& symbolName)
{
    const std::optional<boost::wformat> parsed = ParseOMFormat(format);
    // The order of arguments is fixed for translators: first the instrument's name, then a line
    // break. If parsing or filling in fails, the raw format is returned, so the box still has
    // text.
    const std::optional<std::wstring> text = parsed
                                                 ? ApplyOMFormat(*parsed, std::vector<std::wstring>{symbolName, L"\n"})
                                                 : std::nullopt;
    return text ? *text : format;
}
