/*
 * Checks how a view's settings and a single user gesture become an order request, along with the
 * free functions that pick the side, type, price and aggressive flag around it. A builder is made
 * from a Settings value and then asked for a record by the route the order takes: at a price, from
 * a market or inside button, or from the keyboard. Those records leave out the type's execution
 * bits, which AddTypeInstructions merges in as a separate step. The other tests feed tables to
 * free functions and share no state, so they can run in any order.
 */
#include "shell/ZOrderRequestBuilder.h"

#include <gtest/gtest.h>

namespace {

ZOrderRequestBuilder::Settings GtcManualFill()
{
    ZOrderRequestBuilder::Settings settings;
    settings.duration = ZOrderDurationFillPolicy(ZDurationFillPolicyType(eDurationGTC, eFillPolicyNormal));
    settings.manualFill = true;
    return settings;
}

}  // namespace

TEST(ZOrderRequestBuilder, RecordsTakeTheViewsDurationQuantityAndManualFill)
{
    const ZOrderRequestBuilder builder(GtcManualFill());
    // The second argument gives the type its iceberg bit, so the empty exec checked below shows
    // that MakeAtPrice leaves type bits out, not that there were none to copy.
    const ZOrderRequest atPrice = builder.MakeAtPrice(101.25, 7,
                                                      ZOrderType::Limit(false, true, false, OM_AGG_FLG_PASSIVE));
    EXPECT_EQ(atPrice.price, 101.25);
    EXPECT_EQ(atPrice.duration.Duration, OM_DURATION_GTC);
    EXPECT_EQ(atPrice.quantity, 7);
    EXPECT_EQ(atPrice.aggressive, OM_AGG_FLG_PASSIVE);
    EXPECT_TRUE(atPrice.manualFill);
    EXPECT_FALSE(atPrice.parked);
    EXPECT_EQ(atPrice.priceSource, 0);
    EXPECT_FALSE(atPrice.exec.Any());  // the type's bits join as the request leaves
    EXPECT_EQ(atPrice.triggerQty, 0);
    EXPECT_EQ(atPrice.visibleSize, 0);

    // A market request carries the OM_NO_PRICE sentinel, which is why CanPlaceOrder has to let
    // market types through without a price.
    const ZOrderRequest market = builder.MakeMarketFromButton(3);
    EXPECT_EQ(market.price, OM_NO_PRICE);
    EXPECT_EQ(market.aggressive, OM_AGG_FLG_UNDEFINED);
    EXPECT_EQ(builder.MakeInsideFromButton(100, 3, OM_AGG_FLG_AGGRESSIVE).aggressive, OM_AGG_FLG_AGGRESSIVE);
    EXPECT_EQ(builder.MakeKeyboard(100, 3, true).aggressive, OM_AGG_FLG_PASSIVE);
    EXPECT_EQ(builder.MakeKeyboard(100, 3, false).aggressive, OM_AGG_FLG_UNDEFINED);

    ZOrderRequest request = builder.MakeAtPrice(101, 1, ZOrderType());
    // All-or-none is set before the type's bits are added, so the mask shows that the merge keeps
    // what exec already held. Stop(true, true) brings the two other bits.
    request.exec.Set(OMExecuteInstructions::kAllOrNone, true);
    AddTypeInstructions(request, ZOrderType::Stop(true, true));
    EXPECT_EQ(request.exec.GetMask(), (1 << OMExecuteInstructions::kAllOrNone) | (1 << OMExecuteInstructions::kQTS) |
                                          (1 << OMExecuteInstructions::kTrailing));
}

TEST(ZOrderRequestBuilder, GesturesAndChartModesGiveTheHostsNumbers)
{
    ZOrderRequestBuilder::Settings settings;
    struct Case {
        EZOrderGesture gesture;
        OrderInterfaceType normal;
        OrderInterfaceType dynamic;
    } cases[] = {
        {EZOrderGesture::eKeyboard, enOITTrelvoKeyboard, enOITDynamicLumoKeyboard},
        {EZOrderGesture::eHeadsUp, enOITTrelvoHeadsUp, enOITDynamicLumoHeadsUp},
        {EZOrderGesture::eDragDrop, enOITTrelvoMouseDragDrop, enOITDynamicLumoMouseDragDrop},
        {EZOrderGesture::eButtonHit, enOITTrelvoMouseButtonHit, enOITDynamicLumoMouseButtonHit},
        {EZOrderGesture::eFastClickOrderColumn, enOITTrelvoFastClickBuySellColumns,
         enOITDynamicLumoFastClickBuySellColumns},
        {EZOrderGesture::eFastClickPriceColumn, enOITTrelvoFastClickPriceScale, enOITDynamicLumoFastClickPriceScale},
    };
    for (const Case& c : cases) {
        // A new builder is made after each change of the settings, so the result does not depend
        // on whether a builder copies them.
        settings.dynamicMode = false;
        EXPECT_EQ(ZOrderRequestBuilder(settings).GetInterfaceType(c.gesture), c.normal);
        settings.dynamicMode = true;
        EXPECT_EQ(ZOrderRequestBuilder(settings).GetInterfaceType(c.gesture), c.dynamic);
    }
    // Modes 0 to 2 give the mode plus one. The two values tried outside that range, 3 and -1, fall
    // back to 1, the same detail as mode 0.
    const std::pair<int, int> details[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {-1, 1}};
    for (const auto& [mode, detail] : details) {
        settings.chartWindowMode = mode;
        EXPECT_EQ(ZOrderRequestBuilder(settings).GetMetricsDetail(), detail) << mode;
    }
}

// Three conditions must hold together: a side of buy or sell, a defined type, and a price unless
// the type is market. Each row expecting false breaks just one of them, so a failing row points at
// its condition.
TEST(ZOrderRequestBuilder, OnlyASidedDefinedTypeWithAPriceLeaves)
{
    const ZOrderType limit = ZOrderType::Limit(false, false, false);
    struct Case {
        eOMOrderSide side;
        ZOrderType type;
        // A price within 1e-8 of OM_NO_PRICE is refused as well, so a sentinel that picked up
        // rounding noise does not pass for a real price.
        double price;
        bool placeable;
    } cases[] = {
        {OM_ORDER_SIDE_BUY, limit, 100, true},
        {OM_ORDER_SIDE_SELL, ZOrderType::Stop(false, false), 100, true},
        {OM_ORDER_SIDE_BUY, ZOrderType::Market(), OM_NO_PRICE, true},
        {OM_ORDER_SIDE_BUY, limit, OM_NO_PRICE, false},  // before the first trade, CTRL+arrow had no price
        {OM_ORDER_SIDE_SELL, ZOrderType::StopLimit(false, false), OM_NO_PRICE + 1e-8, false},
        {OM_ORDER_SIDE_ALL, limit, 100, false},
        {static_cast<eOMOrderSide>(3), limit, 100, false},
        {OM_ORDER_SIDE_BUY, ZOrderType(), 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanPlaceOrder(c.side, c.type, c.price), c.placeable) << c.side << " " << c.type.GetOrderType();
}

TEST(ZOrderRequestBuilder, ColumnsKeysAndButtonsPickTheirSides)
{
    // (buy first, key) -> side; any key but the two arrows picks nothing.
    EXPECT_EQ(GetColumnKeySide(kLeftColumnKey, true), OM_ORDER_SIDE_BUY);
    EXPECT_EQ(GetColumnKeySide(kRightColumnKey, true), OM_ORDER_SIDE_SELL);
    // With the sell column first the same keys give the opposite sides: a key names a column on
    // the screen, and the column order decides what it trades.
    EXPECT_EQ(GetColumnKeySide(kLeftColumnKey, false), OM_ORDER_SIDE_SELL);
    EXPECT_EQ(GetColumnKeySide(kRightColumnKey, false), OM_ORDER_SIDE_BUY);
    // OM_ORDER_SIDE_ALL means no side here, and CanPlaceOrder refuses it, so a stray key cannot
    // become an order.
    EXPECT_EQ(GetColumnKeySide(38, true), OM_ORDER_SIDE_ALL);
    const ZOrderType stop = ZOrderType::Stop(false, false);
    // The type goes by column alone, the left key taking the first type and the right key the
    // second. Callers must pass the types in column order, not as buy and sell.
    EXPECT_EQ(GetColumnKeyType(kLeftColumnKey, ZOrderType::Market(), stop), ZOrderType::Market());
    EXPECT_EQ(GetColumnKeyType(kRightColumnKey, ZOrderType::Market(), stop), stop);
    EXPECT_TRUE(GetColumnKeyType(0, ZOrderType::Market(), stop).IsUndefined());

    // Command 3 passes !buyFirst and buys, command 4 passes buyFirst and sells, whatever the order.
    for (bool buyFirst : {true, false}) {
        // Arguments that differ buy and equal ones sell: (false, true) and (true, false) buy,
        // (true, true) and (false, false) sell.
        EXPECT_EQ(GetMarketButtonSide(!buyFirst, buyFirst), OM_ORDER_SIDE_BUY);
        EXPECT_EQ(GetMarketButtonSide(buyFirst, buyFirst), OM_ORDER_SIDE_SELL);
    }

    // The flag means crossing the spread: a buy then takes the ask of 101 and a sell the bid of
    // 100. Without it each joins its own side of the book.
    EXPECT_EQ(GetKeyboardOrderPrice(OM_ORDER_SIDE_BUY, true, 100, 101), 101);
    EXPECT_EQ(GetKeyboardOrderPrice(OM_ORDER_SIDE_BUY, false, 100, 101), 100);
    EXPECT_EQ(GetKeyboardOrderPrice(OM_ORDER_SIDE_SELL, true, 100, 101), 100);
    EXPECT_EQ(GetKeyboardOrderPrice(OM_ORDER_SIDE_SELL, false, 100, 101), 101);
    EXPECT_EQ(GetKeyboardOrderPrice(OM_ORDER_SIDE_ALL, false, 100, 101), OM_NO_PRICE);

    // In the price column a left click takes the first column's side and a right click the
    // second's. In the buy and sell columns a left click trades that column's own side, even where
    // buyFirst would say otherwise, and a right click gives no side.
    struct Click {
        int column;
        bool right;
        bool buyFirst;
        eOMOrderSide side;
    } clicks[] = {
        {ePrice, false, true, OM_ORDER_SIDE_BUY},   {ePrice, true, true, OM_ORDER_SIDE_SELL},
        {ePrice, false, false, OM_ORDER_SIDE_SELL}, {ePrice, true, false, OM_ORDER_SIDE_BUY},
        {eBuy, false, false, OM_ORDER_SIDE_BUY},    {eSell, false, true, OM_ORDER_SIDE_SELL},
        {eSell, true, true, OM_ORDER_SIDE_ALL},     {eBuy, true, true, OM_ORDER_SIDE_ALL},
    };
    for (const Click& c : clicks)
        EXPECT_EQ(GetFastClickSide(c.column, c.right, c.buyFirst), c.side) << c.column << c.right << c.buyFirst;
}

TEST(ZOrderRequestBuilder, InsideTypesTakeOnlyKnownAggressiveFlags)
{
    // The policy asks for all-or-none too, but the expected limit keeps only the iceberg bit and
    // the flag.
    const ZDurationFillPolicyType iceberg(eDurationIceberg, eFillPolicyAllOrNone);
    EXPECT_EQ(GetInsideOrderType(iceberg, OM_AGG_FLG_AGGRESSIVE),
              ZOrderType::Limit(false, true, false, OM_AGG_FLG_AGGRESSIVE));
    // Neither 7 nor -1 is a known flag, so the type ends up with the undefined flag of a plain
    // limit instead of carrying the number on.
    EXPECT_EQ(GetInsideOrderType(ZDurationFillPolicyType::Day(), 7), ZOrderType::Limit(false, false, false));
    EXPECT_EQ(GetInsideOrderType(ZDurationFillPolicyType::Day(), -1), ZOrderType::Limit(false, false, false));
}

TEST(ZOrderRequestBuilder, APassiveBondOrderMovedAcrossTheMarketTurnsAggressive)
{
    // Only a passive flag changes, and only when the price is strictly through the market: a buy
    // at 102 is above the ask of 101, a sell at 99 below the bid of 100. Undefined and aggressive
    // flags come back as they went in.
    struct Case {
        eOMAggressiveFlag flag;
        eOMOrderSide side;
        double price;
        eOMAggressiveFlag expected;
    } cases[] = {
        {OM_AGG_FLG_PASSIVE, OM_ORDER_SIDE_BUY, 102, OM_AGG_FLG_AGGRESSIVE},
        {OM_AGG_FLG_PASSIVE, OM_ORDER_SIDE_BUY, 101, OM_AGG_FLG_PASSIVE},  // at the ask
        {OM_AGG_FLG_PASSIVE, OM_ORDER_SIDE_SELL, 99, OM_AGG_FLG_AGGRESSIVE},
        {OM_AGG_FLG_PASSIVE, OM_ORDER_SIDE_SELL, 102, OM_AGG_FLG_PASSIVE},
        {OM_AGG_FLG_UNDEFINED, OM_ORDER_SIDE_BUY, 102, OM_AGG_FLG_UNDEFINED},
        {OM_AGG_FLG_AGGRESSIVE, OM_ORDER_SIDE_SELL, 102, OM_AGG_FLG_AGGRESSIVE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustAggressiveForBond(c.flag, c.side, c.price, 100.5, 100, 101), c.expected)
            << c.flag << " " << c.side << " " << c.price;
    // With one side of the book only, that side decides.
    EXPECT_EQ(AdjustAggressiveForBond(OM_AGG_FLG_PASSIVE, OM_ORDER_SIDE_BUY, 102, OM_NO_PRICE, OM_NO_PRICE, 101),
              OM_AGG_FLG_AGGRESSIVE);
}

TEST(ZOrderRequestBuilder, RefusedOrderTextFallsBackToTheFormatAsItStands)
{
    // The symbol replaces %1% and a line break replaces %2%, so the text itself decides where the
    // line ends.
    EXPECT_EQ(FormatRefusedOrderMessage(L"No order for %1%.%2%Check the types.", L"ESZ6"),
              L"No order for ESZ6.\nCheck the types.");
    // Too few, too many or broken placeholders show the text unformatted.
    for (const wchar_t* format : {L"No order for %1%.", L"%1% %2% %3%", L"100% sure %", L""})
        EXPECT_EQ(FormatRefusedOrderMessage(format, L"ESZ6"), format);
}
