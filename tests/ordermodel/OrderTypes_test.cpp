/*
 * Checks the value types that describe an order's type, duration and fill policy, along with the
 * pricing, icon and text helpers built on them. The tests are mostly tables: each row holds inputs
 * and an expected result, and one loop feeds the rows to the code under test and prints the row's
 * key on failure. The expected numbers tie enum values, bit masks, text ids and icon indexes
 * together, so renumbering one of them shows up here. No test depends on what another one leaves
 * behind. The resource registration made before each test supplies the texts that the display name
 * checks load.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/resources/library/support/english_resources.h"

namespace {

// Shared by every test here, including those that load no text. GoogleTest builds a new fixture
// object per test, so the registration in SetUp runs once per test and has to tolerate being
// repeated within one process.
class OrderTypes : public ::testing::Test {
protected:
    void SetUp() override { vexa::test::RegisterEnglishResources(); }
};

// Reduces the execute instructions to their integer mask, so a failed check prints a number that
// can be split into bits.
int Mask(const ZOrderType& type) { return type.GetExecuteInstructions().GetMask(); }

// Bit positions in the execute instruction mask. Bit 2 (value 4) has no constant here; it is the
// iceberg bit, which shows up in the literal masks 22 and 30 below.
constexpr int kAON = 1 << 1, kQTS = 1 << 3, kTrailing = 1 << 4;

// The action number is itself a set of bits: bit 0 selects stop limit over stop, bit 1 is trailing
// and bit 2 is QTS. Action 5 is 101 in binary, so it becomes a stop limit with the QTS bit alone.
TEST_F(OrderTypes, StopActionsMapToStopTypesAndBack)
{
    struct Case {
        int action;
        eOMOrderType type;
        int mask;
    } cases[] = {
        {0, OM_ORDER_TYPE_STOP, 0},
        {1, OM_ORDER_TYPE_STOP_LIMIT, 0},
        {2, OM_ORDER_TYPE_STOP, kTrailing},
        {3, OM_ORDER_TYPE_STOP_LIMIT, kTrailing},
        {4, OM_ORDER_TYPE_STOP, kQTS},
        {5, OM_ORDER_TYPE_STOP_LIMIT, kQTS},
        {6, OM_ORDER_TYPE_STOP, kQTS | kTrailing},
        {7, OM_ORDER_TYPE_STOP_LIMIT, kQTS | kTrailing},
        {8, OM_ORDER_TYPE_UNDEFINED, 0},
        {-1, OM_ORDER_TYPE_UNDEFINED, 0},
    };
    // The rows for 8 and -1 lie just outside the valid range 0 to 7. They must give an undefined
    // type with an empty mask rather than a wrapped or partly filled one.
    for (const auto& c : cases) {
        const ZOrderType type(static_cast<eZStopAction>(c.action));
        EXPECT_EQ(type.GetOrderType(), c.type) << c.action;
        EXPECT_EQ(Mask(type), c.mask) << c.action;
        // An action number carries no aggressive flag, so the converted type has to leave it
        // undefined.
        EXPECT_EQ(type.GetAggressiveFlag(), OM_AGG_FLG_UNDEFINED);
        // Round trip: a valid action must come back unchanged, while the undefined type built from
        // 8 or -1 reports that there is no action.
        EXPECT_EQ(type.ToStopAction(), c.action >= 0 && c.action <= 7 ? c.action : Z_NO_STOP_ACTION) << c.action;
    }
    // Other bits and the aggressive flag do not change the action; other types have none.
    OMExecuteInstructions all(30);
    EXPECT_EQ(ZOrderType(OM_ORDER_TYPE_STOP_LIMIT, OM_AGG_FLG_PASSIVE, all).ToStopAction(),
              Z_QTS_TRAIL_STOP_LIMIT_ACTION);
    // The trailing bit alone is not enough: a trailing limit still has no stop action, because the
    // order type is checked as well.
    EXPECT_EQ(ZOrderType::Limit(true, false, false).ToStopAction(), Z_NO_STOP_ACTION);
    EXPECT_EQ(ZOrderType::Market().ToStopAction(), Z_NO_STOP_ACTION);
    EXPECT_EQ(ZOrderType().ToStopAction(), Z_NO_STOP_ACTION);
}

TEST_F(OrderTypes, FactoriesSetTheirBits)
{
    // Limit takes trailing, iceberg and AON in that order, then the flag; Stop and StopLimit take
    // trailing and then QTS. The arguments are plain bools, so a swapped pair would compile and be
    // caught only by mask checks like these.
    const ZOrderType limit = ZOrderType::Limit(true, true, true, OM_AGG_FLG_AGGRESSIVE);
    EXPECT_EQ(limit.GetOrderType(), OM_ORDER_TYPE_LIMIT);
    // 22 is 16 for trailing, 4 for iceberg and 2 for AON.
    EXPECT_EQ(Mask(limit), 22);
    EXPECT_EQ(limit.GetAggressiveFlag(), OM_AGG_FLG_AGGRESSIVE);
    EXPECT_EQ(Mask(ZOrderType::Stop(true, true)), kTrailing | kQTS);
    EXPECT_EQ(Mask(ZOrderType::StopLimit(false, true)), kQTS);
    EXPECT_EQ(ZOrderType::Market(), ZOrderType(OM_ORDER_TYPE_MARKET, OM_AGG_FLG_UNDEFINED, OMExecuteInstructions()));
    // Equality covers the aggressive flag too: two plain stops that differ in nothing else are not
    // equal.
    EXPECT_FALSE(ZOrderType::Stop(false, false) == ZOrderType::Stop(false, false, OM_AGG_FLG_PASSIVE));
    EXPECT_TRUE(ZOrderType().IsUndefined());

    // A status to which no placed order has been assigned converts to the undefined type.
    OMOrderStatus none;
    EXPECT_TRUE(ZOrderType(none).IsUndefined());
    OMOrderStatus status;
    // The type comes from the class of the placed order, here a stop, while the mask and the flag
    // are read from its fields. All three have to arrive in the converted value.
    status.PlaceOrder = new OMPlaceStopOrder;
    status.PlaceOrder->SetExecuteInstructions(kQTS | kAON);
    status.PlaceOrder->Aggressive = OM_AGG_FLG_PASSIVE;
    EXPECT_EQ(ZOrderType(status),
              ZOrderType(OM_ORDER_TYPE_STOP, OM_AGG_FLG_PASSIVE, OMExecuteInstructions(kQTS | kAON)));
}

// The text depends on the order type first and then on the bits that matter for that type. A
// market order keeps its one name even with mask 30, and a limit looks at iceberg before trailing.
TEST_F(OrderTypes, DisplayNamesByTypeAndBits)
{
    struct Case {
        ZOrderType type;
        std::uint32_t text;
    } cases[] = {
        {ZOrderType::Market(), 1127},
        {ZOrderType(OM_ORDER_TYPE_MARKET, OM_AGG_FLG_PASSIVE, OMExecuteInstructions(30)), 1127},
        {ZOrderType::Limit(false, false, false), 1128},
        {ZOrderType::Limit(false, false, true, OM_AGG_FLG_AGGRESSIVE), 1128},  // neither AON nor the flag count
        {ZOrderType::Limit(true, false, false), 1138},
        {ZOrderType::Limit(false, true, false), 1133},
        {ZOrderType::Limit(true, true, true), 1133},  // iceberg wins over trailing
        {ZOrderType::Stop(false, false), 1129},
        {ZOrderType::Stop(true, false), 1131},
        {ZOrderType::Stop(false, true), 1135},
        {ZOrderType::Stop(true, true), 1134},
        {ZOrderType::StopLimit(false, false), 1130},
        {ZOrderType::StopLimit(true, false), 1132},
        {ZOrderType::StopLimit(false, true), 1136},
        {ZOrderType::StopLimit(true, true), 1137},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.GetDisplayName(), LoadResString(c.text)) << c.text;
        // Without this check, a text missing on both sides would compare equal as two empty
        // strings and the test would pass.
        EXPECT_FALSE(c.type.GetDisplayName().empty()) << c.text;
    }
    // The undefined type yields an empty string rather than a placeholder text.
    EXPECT_EQ(ZOrderType().GetDisplayName(), L"");
}

TEST_F(OrderTypes, FallbackRowsListTheNearestStopActionsFirst)
{
    const StopActionFallbackTable& table = GetStopActionFallbackTable();
    // Both calls must return the same object, so the table is shared and a reference to it stays
    // usable after the call.
    EXPECT_EQ(&table, &GetStopActionFallbackTable());
    const std::vector<int> row3(table[3].begin(), table[3].end());
    // Entry j of row i is i ^ j, so a row starts with the action itself. The stop or stop limit
    // choice flips first, then trailing, and QTS last: row 3 keeps QTS off through 3, 2, 1, 0 and
    // turns it on from 7 onwards.
    EXPECT_EQ(row3, (std::vector<int>{3, 2, 1, 0, 7, 6, 5, 4}));
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(table[i][j], i ^ j);
}

// Pricing.

TEST_F(OrderTypes, PricesAreClassifiedAgainstTheMarket)
{
    // Stands for a price that is not available. The last row adds 1e-8 to it and still expects "no
    // price", so the test for a missing price needs a tolerance as well.
    const double np = OM_NO_PRICE;
    struct Case {
        double price, reference, bid, ask;
        // 0 is above the ask, 1 at the ask, 2 between the quotes or unknown, 3 at the bid and 4
        // below the bid. With a reference price alone, a price equal to it counts as 0, not as a
        // separate "at" result.
        int expected;
    } cases[] = {
        {100.5 + 1e-8, np, 100.0, 100.5, 1},
        {101.0, np, 100.0, 100.5, 0},
        {100.25, np, 100.0, 100.5, 2},
        {100.0, np, 100.0, 100.5, 3},
        {99.5, np, 100.0, 100.5, 4},
        {101.0, np, 101.0, 100.0, 1},  // crossed: the roles swap
        {100.5, np, 101.0, 100.0, 2},
        {100.0, np, 101.0, 100.0, 3},
        {102.0, np, 101.0, 100.0, 0},
        {99.0, np, 101.0, 100.0, 4},
        {100.0, np, 100.0, 100.0, 1},  // locked: the bid is tested first
        {100.0, np, np, 100.0, 1},     // ask only
        {100.5, np, np, 100.0, 0},
        {99.0, np, np, 100.0, 4},
        {100.0, np, 100.0, np, 3},  // bid only
        {101.0, np, 100.0, np, 0},
        {99.0, np, 100.0, np, 4},
        {100.0, 100.0, np, np, 0},  // reference only
        {100.5, 100.0, np, np, 0},
        {99.0, 100.0, np, np, 4},
        {99.0, np, np, np, 2},  // nothing
        {1e9, np + 1e-8, np, np, 2},
    };
    // The first row differs from the ask by 1e-8 and must still be classified as at the ask, so an
    // exact comparison of doubles would fail here.
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyPriceAgainstMarket(c.price, c.reference, c.bid, c.ask), c.expected)
            << c.price << " ref " << c.reference << " bid " << c.bid << " ask " << c.ask;
}

// Above the market a buy takes the stop choice and a sell the limit choice; below it they trade
// places, and between the quotes both take the limit. A choice of the wrong kind is replaced by a
// plain one: Market offered as the stop becomes a plain stop at 101. An undefined choice stays
// undefined, and a missing price leaves both sides undefined.
TEST_F(OrderTypes, OrderTypesForAPrice)
{
    const double np = OM_NO_PRICE, bid = 100.0, ask = 100.5;
    const ZOrderType trailingStopLimit = ZOrderType::StopLimit(true, false);
    const ZOrderType icebergLimit = ZOrderType::Limit(false, true, false);
    const ZOrderType plainStop = ZOrderType::Stop(false, false);
    const ZOrderType plainLimit = ZOrderType::Limit(false, false, false);
    struct Case {
        double price;
        ZOrderType stop, limit;
        // For bonds both sides get the limit choice, and the flag carries the difference: at 101
        // with the ask at 100.5 the buy is aggressive and the sell passive, at 99 the reverse, and
        // at the bid of 100 both are passive.
        bool bond;
        ZOrderType buy, sell;
    } cases[] = {
        {101.0, trailingStopLimit, icebergLimit, false, trailingStopLimit, icebergLimit},
        {101.0, ZOrderType::Market(), icebergLimit, false, plainStop, icebergLimit},
        {99.0, trailingStopLimit, icebergLimit, false, icebergLimit, trailingStopLimit},
        {99.0, trailingStopLimit, ZOrderType::Stop(true, true), false, plainLimit, trailingStopLimit},
        {100.25, trailingStopLimit, icebergLimit, false, icebergLimit, icebergLimit},
        {100.0, ZOrderType(), ZOrderType(), false, ZOrderType(), ZOrderType()},
        {101.0, ZOrderType(), ZOrderType(), false, ZOrderType(), ZOrderType()},
        {np, trailingStopLimit, icebergLimit, false, ZOrderType(), ZOrderType()},
        {100.0, trailingStopLimit, icebergLimit, true, ZOrderType::Limit(false, true, false, OM_AGG_FLG_PASSIVE),
         ZOrderType::Limit(false, true, false, OM_AGG_FLG_PASSIVE)},
        {101.0, trailingStopLimit, ZOrderType::Limit(true, false, true), true,
         ZOrderType::Limit(true, false, true, OM_AGG_FLG_AGGRESSIVE),
         ZOrderType::Limit(true, false, true, OM_AGG_FLG_PASSIVE)},
        {99.0, trailingStopLimit, plainLimit, true, ZOrderType::Limit(false, false, false, OM_AGG_FLG_PASSIVE),
         ZOrderType::Limit(false, false, false, OM_AGG_FLG_AGGRESSIVE)},
    };
    for (const auto& c : cases) {
        const ZOrderTypePair pair = GetOrderTypesForPrice(c.price, np, bid, ask, c.stop, c.limit, c.bond);
        EXPECT_EQ(pair.buy, c.buy) << c.price << (c.bond ? " bond" : "");
        EXPECT_EQ(pair.sell, c.sell) << c.price << (c.bond ? " bond" : "");
    }

    // This variant offers a plain limit only on the side that reaches the opposite quote: a buy at
    // or above 100.5, a sell at or below 100. Prices between the quotes, missing prices and bonds
    // give neither side.
    struct LimitCase {
        double price;
        bool bond, buy, sell;
    } limits[] = {
        {101.0, false, true, false}, {100.5, false, true, false}, {100.25, false, false, false},
        {100.0, false, false, true}, {99.0, false, false, true},  {101.0, true, false, false},
        {np, false, false, false},
    };
    for (const auto& c : limits) {
        const ZOrderTypePair pair = GetLimitOrderTypesForPrice(c.price, np, bid, ask, c.bond);
        EXPECT_EQ(pair.buy, c.buy ? plainLimit : ZOrderType()) << c.price;
        EXPECT_EQ(pair.sell, c.sell ? plainLimit : ZOrderType()) << c.price;
    }
}

// The flag is looked at before the type's own bits: a trailing QTS stop has icon 14, but 20 once
// it is aggressive. A market order with a flag set also takes the flag's icon, whereas an
// undefined type gets 31 whatever its flag.
TEST_F(OrderTypes, IconsOfOrderTypes)
{
    struct Case {
        ZOrderType type;
        // Index for the call with the first bool false. Passing true selects the next index, so
        // the values in this table are even and their partners odd.
        int buy;
    } cases[] = {
        {ZOrderType::Stop(false, false), 0},
        {ZOrderType::Limit(true, false, true), 2},
        {ZOrderType::StopLimit(false, false), 4},
        {ZOrderType::Stop(true, false), 6},
        {ZOrderType::StopLimit(true, false), 8},
        {ZOrderType::Stop(false, true), 10},
        {ZOrderType::StopLimit(false, true), 12},
        {ZOrderType::Stop(true, true), 14},
        {ZOrderType::StopLimit(true, true), 16},
        {ZOrderType::Limit(true, true, false), 18},
        {ZOrderType::Stop(true, true, OM_AGG_FLG_AGGRESSIVE), 20},
        {ZOrderType::Limit(false, false, false, OM_AGG_FLG_PASSIVE), 22},
        {ZOrderType(OM_ORDER_TYPE_MARKET, static_cast<eOMAggressiveFlag>(7), OMExecuteInstructions()), 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetOrderTypeIcon(c.type, false, false), OrderIcon(c.buy, false, false)) << c.buy;
        EXPECT_EQ(GetOrderTypeIcon(c.type, true, false), OrderIcon(c.buy + 1, false, false)) << c.buy;
        EXPECT_EQ(GetOrderTypeIcon(c.type, false, true), OrderIcon(c.buy, true, false)) << c.buy;
        // The second bool reaches the icon only when the first is false; with both true the result
        // is the same as for the first alone.
        EXPECT_EQ(GetOrderTypeIcon(c.type, true, true), OrderIcon(c.buy + 1, false, false)) << c.buy;
    }
    // Icon 31 has no partner: the first bool does not move it to 32. The second bool still applies
    // to a market order but is dropped for an undefined type.
    EXPECT_EQ(GetOrderTypeIcon(ZOrderType::Market(), true, false), OrderIcon(31, false, false));
    EXPECT_EQ(GetOrderTypeIcon(ZOrderType::Market(), false, true), OrderIcon(31, true, false));
    EXPECT_EQ(GetOrderTypeIcon(ZOrderType(), false, true), OrderIcon(31, false, false));
    EXPECT_EQ(GetOrderTypeIcon(ZOrderType(OM_ORDER_TYPE_UNDEFINED, OM_AGG_FLG_AGGRESSIVE, OMExecuteInstructions()),
                               false, false),
              OrderIcon(31, false, false));
}

// Durations.

TEST_F(OrderTypes, DurationChoicesOrderByDurationThenFillPolicy)
{
    using T = ZDurationFillPolicyType;
    // The members are listed out of order on purpose, so the sequence read back from the set comes
    // from operator< and not from insertion. Duration is compared first, and the fill policy
    // breaks ties, normal before all-or-none.
    const std::set<T> ordered{T(eDurationIceberg, eFillPolicyNormal), T::DayAllOrNone(),
                              T(eDurationGTC, eFillPolicyAllOrNone), T(eDurationGTC, eFillPolicyNormal), T::Day()};
    const std::vector<T> expected{T::Day(), T::DayAllOrNone(), T(eDurationGTC, eFillPolicyNormal),
                                  T(eDurationGTC, eFillPolicyAllOrNone), T(eDurationIceberg, eFillPolicyNormal)};
    EXPECT_EQ(std::vector<T>(ordered.begin(), ordered.end()), expected);
    // std::set needs a strict ordering. If a value were less than itself, lookups and duplicate
    // detection in the set would break.
    EXPECT_FALSE(T::Day() < T::Day());
    EXPECT_EQ(std::set<T>({T::Day(), T::Day()}).size(), 1u) << "equal values are one member";
}

TEST_F(OrderTypes, DurationChoicesConvert)
{
    // These numbers are cast straight to the enum to check that values which are not usable
    // durations become undefined instead of being stored as they are.
    for (int d : {0, 7, 8, -1})
        EXPECT_TRUE(ZDurationFillPolicyType::FromDuration(static_cast<ZDuration>(d)).IsUndefined()) << d;
    EXPECT_EQ(ZDurationFillPolicyType::FromDuration(eDurationIceberg),
              ZDurationFillPolicyType(eDurationIceberg, eFillPolicyNormal));
    for (int d : {0, 6, -1})
        EXPECT_TRUE(ZDurationFillPolicyType::FromOMDuration(static_cast<eOMDuration>(d)).IsUndefined()) << d;
    EXPECT_EQ(ZDurationFillPolicyType::FromOMDuration(OM_DURATION_FOK),
              ZDurationFillPolicyType(eDurationFOK, eFillPolicyNormal));

    // The fill policy has no effect on this conversion. It also loses information: iceberg is sent
    // as a day order, so converting back cannot restore it.
    struct Case {
        ZDuration duration;
        eOMDuration om;
    } cases[] = {
        {eDurationUndefined, OM_DURATION_NULL}, {eDurationDay, OM_DURATION_DAY},   {eDurationGTC, OM_DURATION_GTC},
        {eDurationDate, OM_DURATION_DATE},      {eDurationFAK, OM_DURATION_FAK},   {eDurationFOK, OM_DURATION_FOK},
        {eDurationIceberg, OM_DURATION_DAY},    {eDurationLast, OM_DURATION_NULL},
    };
    for (const auto& c : cases)
        for (ZFillPolicy fill : {eFillPolicyNormal, eFillPolicyAllOrNone})
            EXPECT_EQ(ZDurationFillPolicyType(c.duration, fill).ToOMDuration(), c.om) << c.duration;
}

TEST_F(OrderTypes, DurationChoicesFromTheHost)
{
    const COleDateTime valid(2024, 5, 17, 0, 0, 0);
    COleDateTime invalid = valid;
    // Changes just the status; the copy still holds the day value of 17 May 2024. That makes the
    // later check for 0.0 meaningful, since a date passed through unchanged would fail it.
    invalid.SetStatus(COleDateTime::invalid);
    struct Case {
        ZDuration duration;
        COleDateTime date;
        ZFillPolicy fill;
        ZDurationFillPolicyType policy;
        // True for the one combination that keeps its date: a date duration with normal fill and a
        // valid date. All-or-none turns the choice into a day order, so the date is dropped even
        // when the duration asks for one.
        bool keepsDate;
    } cases[] = {
        {eDurationGTC, valid, eFillPolicyAllOrNone, ZDurationFillPolicyType::DayAllOrNone(), false},
        {eDurationDate, valid, eFillPolicyAllOrNone, ZDurationFillPolicyType::DayAllOrNone(), false},
        {eDurationDate, valid, eFillPolicyNormal, {eDurationDate, eFillPolicyNormal}, true},
        {eDurationDate, invalid, eFillPolicyNormal, {eDurationDate, eFillPolicyNormal}, false},
        {eDurationGTC, valid, eFillPolicyNormal, {eDurationGTC, eFillPolicyNormal}, false},
        {eDurationLast, valid, eFillPolicyNormal, {}, false},
        {eDurationUndefined, valid, eFillPolicyNormal, {}, false},
    };
    for (const auto& c : cases) {
        const ZOrderDurationFillPolicy value = ZOrderDurationFillPolicy::FromHost(c.duration, c.date, c.fill);
        EXPECT_EQ(value.policy, c.policy) << c.duration;
        if (c.keepsDate) {
            EXPECT_EQ(value.date, valid);
        } else {
            // A dropped date must be fully reset, both status and value, so that no leftover day
            // remains behind the invalid status.
            EXPECT_EQ(value.date.GetStatus(), COleDateTime::invalid) << c.duration;
            EXPECT_EQ(value.date.m_dt, 0.0) << c.duration;
        }
    }
    // An unusable duration yields the same value as default construction, although a valid date
    // was passed in.
    EXPECT_EQ(ZOrderDurationFillPolicy::FromHost(eDurationLast, valid, eFillPolicyNormal), ZOrderDurationFillPolicy());

    const ZOrderDurationFillPolicy fromOM = ZOrderDurationFillPolicy::FromOMDuration(OM_DURATION_DATE, valid);
    EXPECT_EQ(fromOM.policy, ZDurationFillPolicyType(eDurationDate, eFillPolicyNormal));
    const OMDuration om = fromOM.ToOMDuration();
    EXPECT_EQ(om.Duration, OM_DURATION_DATE);
    EXPECT_EQ(om.GTD, valid);
    // Built from the policy alone, the value has no date, and the converted duration must show
    // that as an invalid GTD.
    const OMDuration iceberg =
        ZOrderDurationFillPolicy(ZDurationFillPolicyType(eDurationIceberg, eFillPolicyNormal)).ToOMDuration();
    EXPECT_EQ(iceberg.Duration, OM_DURATION_DAY);
    EXPECT_EQ(iceberg.GTD.GetStatus(), COleDateTime::invalid);
}

// All-or-none has a single text, 1167, that replaces the duration's own: day, GTC and iceberg all
// show it. With normal fill each usable duration has its own text, and undefined and last have
// none.
TEST_F(OrderTypes, DurationDisplayTexts)
{
    struct Case {
        ZDuration duration;
        ZFillPolicy fill;
        std::uint32_t text;  // 0: empty
    } cases[] = {
        {eDurationDay, eFillPolicyNormal, 1165},        {eDurationGTC, eFillPolicyNormal, 1166},
        {eDurationDate, eFillPolicyNormal, 1162},       {eDurationFAK, eFillPolicyNormal, 1163},
        {eDurationFOK, eFillPolicyNormal, 1164},        {eDurationIceberg, eFillPolicyNormal, 1168},
        {eDurationDay, eFillPolicyAllOrNone, 1167},     {eDurationGTC, eFillPolicyAllOrNone, 1167},
        {eDurationIceberg, eFillPolicyAllOrNone, 1167}, {eDurationUndefined, eFillPolicyNormal, 0},
        {eDurationLast, eFillPolicyNormal, 0},
    };
    for (const auto& c : cases) {
        const std::wstring text = ZDurationFillPolicyType(c.duration, c.fill).GetDisplayText();
        EXPECT_EQ(text, c.text ? LoadResString(c.text) : L"") << c.duration << "/" << c.fill;
        // Also catches a text that fails to load, which the comparison above would accept if both
        // sides came back empty.
        EXPECT_EQ(text.empty(), c.text == 0) << c.duration << "/" << c.fill;
    }
}

}  // namespace
