// Order types and duration choices against the host's enablements.
#include <gtest/gtest.h>

#include <vector>

#include "ordermodel/OrderOptionsEnablements.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"

namespace {

// Enablements read from a host text; sections are numbered from 1 there (3 = stop, 6 = its alternative).
OrderOptionsEnablements Enablements(const wchar_t* text)
{
    // EXPECT is used because gtest's ASSERT macros return without a value and so need a void
    // function. A refused text is reported, and the test goes on with whatever the object then
    // holds.
    OrderOptionsEnablements enablements;
    EXPECT_TRUE(enablements.Parse(L"FCM", L"ES", text)) << text;
    return enablements;
}

// Records the duration queries and allows none.
class DurationQueries : public OrderOptionsEnablements {
public:
    // One recorded call. The vector keeps the calls in order, so a test can check which sections
    // were asked and in what sequence.
    struct Query {
        int section;
        unsigned int duration, flags;
        bool fallback;
    };
    // Answering false keeps a caller that would stop at the first allowed section going, so the
    // record shows its whole search.
    bool IsEnabledForDuration(eOTESection section, eOEFOrderDurationFlag duration, eOEFOrderExecInstFlag flags,
                              bool useFallback) const override
    {
        queries.push_back({section, duration, flags, useFallback});
        return false;
    }
    // Mutable because the overridden query is const and still has to append its record.
    mutable std::vector<Query> queries;
};

// Instruction bits count from 1, so the masks are 2, 4, 8 and 16, and all four together make 30.
constexpr int kAON = 1 << 1, kIceberg = 1 << 2, kQTS = 1 << 3, kTrailing = 1 << 4;

TEST(Enabled, InstructionBitsBecomeEnablementFlags)
{
    // Instruction bit n becomes enablement bit n - 1: kQTS is 8 and gives 0x04, while kAON |
    // kTrailing is 18 and gives 0x09.
    struct Case {
        int mask;
        unsigned int flags;
    } cases[] = {
        {0, 0}, {kAON, 0x01}, {kIceberg, 0x02}, {kQTS, 0x04}, {kTrailing, 0x08}, {30, 0x0F}, {kAON | kTrailing, 0x09}};
    for (const auto& c : cases)
        EXPECT_EQ(ToEnablementFlags(OMExecuteInstructions(c.mask)), c.flags) << c.mask;
}

TEST(Enabled, OrderTypesAskTheirSectionAndItsAlternative)
{
    // The text grants duration 1 (day) without an instruction set, which is why the QTS stop below
    // is refused even with the fallback.
    const OrderOptionsEnablements stopInAlternative = Enablements(L"FF;6,1");   // plain stops, alternative only
    const OrderOptionsEnablements limitInAlternative = Enablements(L"FF;1,1");  // limit's fallback is itself
    struct Case {
        const char* what;
        const OrderOptionsEnablements& enablements;
        ZOrderType type;
        bool fallback, enabled, onlyInFallback;
    } cases[] = {
        {"stop, own section refuses", stopInAlternative, ZOrderType::Stop(false, false), false, false, false},
        {"stop, alternative allows", stopInAlternative, ZOrderType::Stop(false, false), true, true, true},
        {"QTS stop, nowhere", stopInAlternative, ZOrderType::Stop(false, true), true, false, false},
        {"stop-limit", stopInAlternative, ZOrderType::StopLimit(false, false), true, false, false},
        {"limit in the market section", limitInAlternative, ZOrderType::Limit(false, false, false), true, false, false},
        {"market", limitInAlternative, ZOrderType::Market(), false, true, false},
        {"undefined", limitInAlternative, ZOrderType(), true, false, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check passes only if IsEnabled
        // writes the output itself, also when it answers false.
        bool only = !c.onlyInFallback;
        EXPECT_EQ(c.type.IsEnabled(c.enablements, c.fallback, &only), c.enabled) << c.what;
        EXPECT_EQ(only, c.onlyInFallback) << c.what;
        // The output pointer may be null, and the answer stays the same without it.
        EXPECT_EQ(c.type.IsEnabled(c.enablements, c.fallback, nullptr), c.enabled) << c.what;
    }
    const OrderOptionsEnablements both = Enablements(L"FF;3,1;6,1");
    bool only = true;
    EXPECT_TRUE(ZOrderType::Stop(false, false).IsEnabled(both, true, &only));
    EXPECT_FALSE(only);  // the own section allows it too
    EXPECT_FALSE(IsOrderTypeEnabled(both, static_cast<eOMOrderType>(5), OMExecuteInstructions(), true, &only));
}

TEST(Enabled, TheNearestEnabledStopActionIsChosen)
{
    // Section 3 holds plain stops and section 4 stop-limits. Neither grants an instruction, so
    // trailing and QTS actions need a replacement in these tests.
    const OrderOptionsEnablements plainStop = Enablements(L"FF;3,1");
    const OrderOptionsEnablements stopsBothWays = Enablements(L"FF;3,1;4,1");
    const OrderOptionsEnablements nothing;
    const StopActionFallbackTable& table = GetStopActionFallbackTable();

    EXPECT_EQ(FindEnabledStopAction(table, plainStop, Z_TRAIL_STOP_LIMIT_ACTION), Z_STOP_ACTION);
    EXPECT_EQ(GetEnabledStopOrderType(plainStop, Z_TRAIL_STOP_LIMIT_ACTION, false), ZOrderType::Stop(false, false));
    EXPECT_EQ(GetEnabledStopOrderType(plainStop, Z_TRAIL_STOP_LIMIT_ACTION, true), ZOrderType::Stop(false, false));
    EXPECT_EQ(GetEnabledStopOrderType(stopsBothWays, Z_QTS_STOP_ACTION, false), ZOrderType::Stop(false, false));
    // With both kinds allowed, the last argument decides what replaces a QTS stop: false gives a
    // plain stop, true a stop-limit. It yields when plain stops are all there is, as above, and a
    // preferred action that is itself enabled is kept whatever it says, as below.
    EXPECT_EQ(GetEnabledStopOrderType(stopsBothWays, Z_QTS_STOP_ACTION, true), ZOrderType::StopLimit(false, false));
    EXPECT_EQ(GetEnabledStopOrderType(stopsBothWays, Z_STOP_LIMIT_ACTION, false), ZOrderType::StopLimit(false, false));

    EXPECT_EQ(FindEnabledStopAction(table, nothing, Z_STOP_ACTION), Z_NO_STOP_ACTION);
    EXPECT_TRUE(GetEnabledStopOrderType(nothing, Z_STOP_ACTION, true).IsUndefined());
    // For these values no replacement is looked for: the result is no action, although plain stops
    // and stop-limits are both allowed.
    for (int preferred : {8, 9, -1}) {
        EXPECT_EQ(FindEnabledStopAction(table, stopsBothWays, static_cast<eZStopAction>(preferred)), Z_NO_STOP_ACTION);
        EXPECT_TRUE(GetEnabledStopOrderType(stopsBothWays, static_cast<eZStopAction>(preferred), false).IsUndefined());
    }

    // The last argument selects the second action when true and the first when false. If the
    // selected one is disabled the other is taken, and if both are disabled the result is no
    // action.
    EXPECT_EQ(ChooseEnabledStopAction(plainStop, Z_STOP_ACTION, Z_STOP_LIMIT_ACTION, true), Z_STOP_ACTION);
    EXPECT_EQ(ChooseEnabledStopAction(plainStop, Z_STOP_LIMIT_ACTION, Z_STOP_ACTION, false), Z_STOP_ACTION);
    EXPECT_EQ(ChooseEnabledStopAction(stopsBothWays, Z_STOP_ACTION, Z_STOP_LIMIT_ACTION, true), Z_STOP_LIMIT_ACTION);
    EXPECT_EQ(ChooseEnabledStopAction(stopsBothWays, Z_STOP_ACTION, Z_STOP_LIMIT_ACTION, false), Z_STOP_ACTION);
    EXPECT_EQ(ChooseEnabledStopAction(nothing, Z_STOP_ACTION, Z_STOP_LIMIT_ACTION, true), Z_NO_STOP_ACTION);
}

TEST(Enabled, DisabledTypesOfAPairAreReset)
{
    const OrderOptionsEnablements limitsOnly = Enablements(L"FF;2,1");
    ZOrderTypePair pair{ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false)};
    // Each side is judged on its own: the text grants section 2, limits, so the buy stop becomes
    // undefined and the sell limit stays.
    ResetDisabledOrderTypes(pair, limitsOnly);
    EXPECT_TRUE(pair.buy.IsUndefined());
    EXPECT_EQ(pair.sell, ZOrderType::Limit(false, false, false));
}

TEST(Enabled, DurationChoicesAskForTheirDurationAndInstructions)
{
    struct Case {
        // Iceberg is a duration choice here but is asked as a day order with the iceberg flag. It
        // displaces the fill policy: with all-or-none the flags are still 0x02, not 0x03.
        // eDurationLast is asked like a plain day order.
        ZDurationFillPolicyType choice;
        unsigned int duration, flags;
    } cases[] = {
        {ZDurationFillPolicyType::DayAllOrNone(), 0x01, 0x01},  {{eDurationIceberg, eFillPolicyNormal}, 0x01, 0x02},
        {{eDurationIceberg, eFillPolicyAllOrNone}, 0x01, 0x02}, {{eDurationGTC, eFillPolicyNormal}, 0x02, 0x00},
        {{eDurationDate, eFillPolicyAllOrNone}, 0x04, 0x01},    {{eDurationFAK, eFillPolicyNormal}, 0x10, 0x00},
        {{eDurationFOK, eFillPolicyNormal}, 0x20, 0x00},        {{eDurationLast, eFillPolicyNormal}, 0x01, 0x00},
    };
    for (const auto& c : cases) {
        DurationQueries queries;
        EXPECT_FALSE(c.choice.IsEnabled(queries));
        // ASSERT, because the loop below indexes seven records and would read past the end of a
        // shorter vector.
        ASSERT_EQ(queries.queries.size(), 7u);
        for (int section = 0; section < 7; ++section) {
            const auto& q = queries.queries[section];
            EXPECT_EQ(q.section, section);
            EXPECT_EQ(q.duration, c.duration) << c.choice.duration;
            EXPECT_EQ(q.flags, c.flags) << c.choice.duration;
            EXPECT_FALSE(q.fallback);
        }
    }
    // A default-constructed choice is refused without a single query.
    DurationQueries queries;
    EXPECT_FALSE(ZDurationFillPolicyType().IsEnabled(queries));
    EXPECT_TRUE(queries.queries.empty());

    const OrderOptionsEnablements gtcStops = Enablements(L"FF;3,2.1");  // GTC stops, all-or-none allowed
    // One section that grants the duration is enough. Duration 2 is GTC, so the day choice below
    // finds no section at all.
    EXPECT_TRUE(ZDurationFillPolicyType(eDurationGTC, eFillPolicyNormal).IsEnabled(gtcStops));
    EXPECT_TRUE(ZDurationFillPolicyType(eDurationGTC, eFillPolicyAllOrNone).IsEnabled(gtcStops));
    EXPECT_FALSE(ZDurationFillPolicyType::Day().IsEnabled(gtcStops));
}

}  // namespace
