/*
 * Checks how a price, the held modifier key, the bond flag and the enabled order types are turned
 * into the types for the two order columns. A chooser is made from enablements and settings;
 * ChooseOrderTypePair then gets the row's price and a filler callback that supplies the rest of
 * the market. A type that is not enabled normally comes out undefined, written kNone here. The
 * chooser also answers for market modes and single limits and swaps limits with stops, while
 * ShouldSwapClickOrderTypes decides separately whether a click calls for that swap.
 */
#include "shell/ZOrderTypeChooser.h"

#include <gtest/gtest.h>

#include "ordermodel/OrderOptionsEnablements.h"
#include "ordermodel/OrderPricing.h"

namespace {

// Enablements read from a host text; sections are numbered from 1 (1 market, 2 limit, 3 stop, 4
// stop-limit), each with its durations.
OrderOptionsEnablements Enablements(const wchar_t* text)
{
    OrderOptionsEnablements enablements;
    // This has to be EXPECT: gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(enablements.Parse(L"FCM", L"ES", text)) << text;
    return enablements;
}

const ZOrderType kLimit = ZOrderType::Limit(false, false, false);
const ZOrderType kStop = ZOrderType::Stop(false, false);
const ZOrderType kStopLimit = ZOrderType::StopLimit(false, false);
const ZOrderType kMarket = ZOrderType::Market();
// A default-constructed type is undefined, the result expected wherever a column may place
// nothing.
const ZOrderType kNone;

ZOrderType BondLimit(eOMAggressiveFlag flag) { return ZOrderType::Limit(false, false, false, flag); }

// A market of 100 bid, 101 ask, last 100.5; the filler completes what the choice leaves open.
bool FillFromMarket(ZMarketPrices& prices)
{
    // The row's own price cannot be completed here. When it is missing the filler returns false,
    // and the chooser must leave both columns undefined.
    if (!IsPrice(prices.price))
        return false;
    prices.reference = 100.5;
    prices.bid = 100;
    prices.ask = 101;
    return true;
}

// Left and right are columns on the screen, not sides: left is the buy column only when buyFirst
// is true.
struct Pair {
    ZOrderType left;
    ZOrderType right;
};

}  // namespace

TEST(ZOrderTypeChooser, ColumnPairsFollowModifierBondEnablementsAndColumnOrder)
{
    // The table's rows refer to these objects instead of copying them, so they must live as long
    // as the table. Stops need section 3 and limits section 2, which noStops and noLimits leave
    // out in turn.
    const OrderOptionsEnablements all = Enablements(L"FF;1,1;2,1;3,1;4,1");
    const OrderOptionsEnablements noStops = Enablements(L"FF;1,1;2,1");
    const OrderOptionsEnablements noLimits = Enablements(L"FF;1,1;3,1");
    struct Case {
        const char* name;
        const OrderOptionsEnablements& enablements;
        int modifier;
        // For a bond the price decides the flags, not stop or limit. At 102 a buy is through the
        // ask of 101 and aggressive, the sell passive. At 99 with the sell column first, the left
        // sell is through the bid of 100 and aggressive, so both bond rows expect the same pair.
        bool bond;
        bool buyFirst;
        // With CTRL held at 102 the buy stop becomes a stop-limit only when this is set; the sell
        // limit stays as it is either way.
        bool ctrlAware;
        // Off only in the row with a refused limit under ALT, which still comes out undefined. A
        // sweep drag differs: there a refused limit survives when this is off.
        bool resetDisabled;
        double price;
        Pair expected;
    } cases[] = {
        {"above the ask: buy stop, sell limit", all, eModifierNone, false, true, false, true, 102, {kStop, kLimit}},
        {"sell column first", all, eModifierNone, false, false, false, true, 102, {kLimit, kStop}},
        {"below the bid: buy limit, sell stop", all, eModifierNone, false, true, false, true, 99, {kLimit, kStop}},
        {"inside the spread", all, eModifierNone, false, true, false, true, 100.5, {kLimit, kLimit}},
        {"ALT alone: limits", all, eModifierAlt, false, true, false, true, 102, {kLimit, kLimit}},
        {"SHIFT alone: limits", all, eModifierShift, false, true, false, true, 99, {kLimit, kLimit}},
        {"keypad 0 keeps the price rule", all, eModifierNumpad0, false, true, false, true, 102, {kStop, kLimit}},
        {"CTRL aware: the stop-limit twin", all, eModifierCtrl, false, true, true, true, 102, {kStopLimit, kLimit}},
        {"CTRL not consulted", all, eModifierCtrl, false, true, false, true, 102, {kStop, kLimit}},
        {"bond above: aggressive buy, passive sell",
         all,
         eModifierNone,
         true,
         true,
         false,
         true,
         102,
         {BondLimit(OM_AGG_FLG_AGGRESSIVE), BondLimit(OM_AGG_FLG_PASSIVE)}},
        {"SHIFT on a bond keeps the bond rule",
         all,
         eModifierShift,
         true,
         false,
         false,
         true,
         99,
         {BondLimit(OM_AGG_FLG_AGGRESSIVE), BondLimit(OM_AGG_FLG_PASSIVE)}},
        {"no stop enabled", noStops, eModifierNone, false, true, false, true, 102, {kNone, kLimit}},
        {"refused limit under ALT", noLimits, eModifierAlt, false, true, false, false, 102, {kNone, kNone}},
        {"no price", all, eModifierNone, false, true, false, true, OM_NO_PRICE, {kNone, kNone}},
    };
    for (const Case& c : cases) {
        ZOrderTypeChooser::Settings settings;
        settings.policy = ZDurationFillPolicyType::Day();
        settings.stopAction = Z_STOP_ACTION;
        settings.modifierKey = c.modifier;
        settings.bond = c.bond;
        settings.buyFirst = c.buyFirst;
        const ZOrderTypeChooser chooser(c.enablements, settings);
        // No row expects a market type, so a column the chooser failed to write shows up as a
        // mismatch.
        ZOrderType left = ZOrderType::Market();
        ZOrderType right = ZOrderType::Market();
        chooser.ChooseOrderTypePair(&left, &right, c.ctrlAware, c.resetDisabled, ZSweepDrag{},
                                    {c.price, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE}, FillFromMarket);
        EXPECT_EQ(left, c.expected.left) << c.name;
        EXPECT_EQ(right, c.expected.right) << c.name;
    }
}

TEST(ZOrderTypeChooser, SweepDragsPlaceLimitsOnlyAtALimitPrice)
{
    const OrderOptionsEnablements all = Enablements(L"FF;1,1;2,1;3,1;4,1");
    const OrderOptionsEnablements noLimits = Enablements(L"FF;1,1;3,1");
    struct Case {
        const char* name;
        const OrderOptionsEnablements& enablements;
        bool resetDisabled;
        int modifier;
        // The second value says whether CTRL was down when the drag began, the third whether the
        // price is a limit price. A limit needs the second false and the third true, and ALT must
        // not be held.
        ZSweepDrag sweep;
        // 102 is above the ask of 101, where a buy is normally a stop, but a sweep gives the buy
        // column on the left a limit. The right column stays undefined in every row.
        Pair expected;
    } cases[] = {
        {"limit price: buy limit across the ask", all, true, eModifierNone, {true, false, true}, {kLimit, kNone}},
        {"refused limit reset", noLimits, true, eModifierNone, {true, false, true}, {kNone, kNone}},
        {"refused limit kept without reset", noLimits, false, eModifierNone, {true, false, true}, {kLimit, kNone}},
        {"not a limit price", all, true, eModifierNone, {true, false, false}, {kNone, kNone}},
        {"CTRL at the start", all, true, eModifierNone, {true, true, true}, {kNone, kNone}},
        {"ALT held", all, true, eModifierAlt, {true, false, true}, {kNone, kNone}},
    };
    for (const Case& c : cases) {
        ZOrderTypeChooser::Settings settings;
        settings.modifierKey = c.modifier;
        const ZOrderTypeChooser chooser(c.enablements, settings);
        ZOrderType left = kMarket;
        ZOrderType right = kMarket;
        chooser.ChooseOrderTypePair(&left, &right, false, c.resetDisabled, c.sweep,
                                    {102, OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE}, FillFromMarket);
        EXPECT_EQ(left, c.expected.left) << c.name;
        EXPECT_EQ(right, c.expected.right) << c.name;
    }
    // A missing output leaves the other untouched.
    ZOrderType left = kMarket;
    // The price is usable, so the null right output alone keeps the chooser from replacing the
    // market type in left.
    ZOrderTypeChooser(all, {}).ChooseOrderTypePair(&left, nullptr, false, true, {}, {102, 0, 0, 0}, FillFromMarket);
    EXPECT_EQ(left, kMarket);
}

TEST(ZOrderTypeChooser, LimitTypesCarryTheDurationAndFillPolicy)
{
    const OrderOptionsEnablements icebergs = Enablements(L"FF;1,1;2,1.3");  // limits: all-or-none and iceberg
    const OrderOptionsEnablements plain = Enablements(L"FF;1,1;2,1");
    ZOrderTypeChooser::Settings settings;
    settings.policy = {eDurationIceberg, eFillPolicyAllOrNone};
    EXPECT_EQ(ZOrderTypeChooser(icebergs, settings).GetLimitOrderType(), ZOrderType::Limit(false, true, true));
    // Limits are enabled here but not with the iceberg duration. The answer is no type at all, not
    // a limit stripped of its iceberg bit.
    EXPECT_EQ(ZOrderTypeChooser(plain, settings).GetLimitOrderType(), kNone);
    // The market modes drop the all-or-none bit.
    ZOrderType left;
    ZOrderType right;
    // CTRL makes the market modes pick a limit; without a modifier they would answer with a market
    // type, and the missing all-or-none bit could not be seen.
    settings.modifierKey = eModifierCtrl;
    ZOrderTypeChooser(icebergs, settings).GetMarketModeOrderTypes(left, right);
    EXPECT_EQ(left, ZOrderType::Limit(false, true, false));
    EXPECT_EQ(right, left);
}

TEST(ZOrderTypeChooser, MarketModesTradeMarketUnlessAModifierOrABondSaysLimit)
{
    const OrderOptionsEnablements all = Enablements(L"FF;1,1;2,1;3,1;4,1");
    const OrderOptionsEnablements noMarket = Enablements(L"FF;2,1");
    const OrderOptionsEnablements noLimit = Enablements(L"FF;1,1");
    struct Case {
        const char* name;
        const OrderOptionsEnablements& enablements;
        int modifier;
        // A bond gets a passive limit even with no modifier held. When limits are not enabled it
        // gets nothing, although noLimit does enable market orders: there is no fallback to
        // market.
        bool bond;
        // On an invalid contract the modifier no longer asks for a limit, so ALT gives market
        // again.
        bool invalidContract;
        ZOrderType expected;
    } cases[] = {
        {"no modifier", all, eModifierNone, false, false, kMarket},
        {"ALT", all, eModifierAlt, false, false, kLimit},
        {"CTRL", all, eModifierCtrl, false, false, kLimit},
        {"SHIFT", all, eModifierShift, false, false, kLimit},
        {"keypad 0", all, eModifierNumpad0, false, false, kMarket},
        {"ALT on an invalid contract", all, eModifierAlt, false, true, kMarket},
        {"market refused", noMarket, eModifierNone, false, false, kNone},
        {"bond", all, eModifierNone, true, false, BondLimit(OM_AGG_FLG_PASSIVE)},
        {"bond without limits", noLimit, eModifierAlt, true, false, kNone},
    };
    for (const Case& c : cases) {
        ZOrderTypeChooser::Settings settings;
        settings.modifierKey = c.modifier;
        settings.bond = c.bond;
        settings.invalidContract = c.invalidContract;
        ZOrderType left;
        ZOrderType right;
        ZOrderTypeChooser(c.enablements, settings).GetMarketModeOrderTypes(left, right);
        EXPECT_EQ(left, c.expected) << c.name;
        // Market modes give both columns the same type, so a single expected value serves for left
        // and right.
        EXPECT_EQ(right, c.expected) << c.name;
    }
}

TEST(ZOrderTypeChooser, SwapTurnsLimitsAndStopsIntoEachOther)
{
    const OrderOptionsEnablements all = Enablements(L"FF;1,1;2,1;3,1;4,1");
    const OrderOptionsEnablements noStops = Enablements(L"FF;1,1;2,1");
    ZOrderTypeChooser::Settings settings;
    settings.stopAction = Z_STOP_ACTION;
    const ZOrderTypeChooser chooser(all, settings);
    // Stop and stop-limit both become a limit, and a limit becomes a stop, so swapping a
    // stop-limit twice ends at a stop. The aggressive flag survives, while the extra bit of the
    // first row's stop is lost. Market and undefined types pass through unchanged.
    struct Case {
        ZOrderType from;
        ZOrderType to;
    } cases[] = {
        {ZOrderType::Stop(true, false, OM_AGG_FLG_AGGRESSIVE),
         ZOrderType::Limit(false, false, false, OM_AGG_FLG_AGGRESSIVE)},
        {kStopLimit, kLimit},
        {BondLimit(OM_AGG_FLG_PASSIVE), ZOrderType::Stop(false, false, OM_AGG_FLG_PASSIVE)},
        {kMarket, kMarket},
        {kNone, kNone},
    };
    for (const Case& c : cases) {
        ZOrderType type = c.from;
        chooser.SwapLimitAndStop(type);
        EXPECT_EQ(type, c.to) << c.from.GetOrderType();
    }
    ZOrderType limit = kLimit;
    // When the target type is not enabled the swap leaves an undefined type and does not keep the
    // original limit, so callers must be ready for a type that cannot be placed.
    ZOrderTypeChooser(noStops, settings).SwapLimitAndStop(limit);
    EXPECT_EQ(limit, kNone);
}

TEST(ZOrderTypeChooser, ClickTypesSwapByCtrlNowOrAtTheDragStart)
{
    // In mode 0 only the CTRL key held now counts; in mode 4 only its state when the drag began,
    // so pressing or releasing it on the way changes nothing. The last row shows that a bond does
    // not swap even with CTRL held.
    struct Case {
        int mode;
        bool ctrlDown;
        bool ctrlAtStart;
        bool bond;
        bool swap;
    } cases[] = {
        {0, true, false, false, true}, {0, false, true, false, false}, {4, true, false, false, false},
        {4, true, true, false, true},  {4, false, true, false, true},  {7, true, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldSwapClickOrderTypes(c.mode, c.ctrlDown, c.ctrlAtStart, c.bond), c.swap)
            << c.mode << c.ctrlDown << c.ctrlAtStart << c.bond;
}
