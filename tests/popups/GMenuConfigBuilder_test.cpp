/*
 * Checks how the default stop and limit types, a duration, the enablements and two flags become
 * the eight entries of a menu, listed clockwise from the right, each with up to two child entries.
 * The fixture's Build fills a fresh vector; tests that need a null enablements pointer or a used
 * vector call the builder themselves. Position matters, since the tests find an entry by its index
 * alone: with buy on the right, 0 and 4 are the market groups, 1 and 5 the limit groups, 7 and 3
 * the stop groups, and 2 is the settings command.
 */
#include "popups/GMenuConfigBuilder.h"

#include <gtest/gtest.h>

#include "ordermodel/OrderOptionsEnablements.h"
#include "platform/core/text.h"
#include "platform/resources/date_format.h"
#include "tests/resources/library/support/english_resources.h"

namespace vexa::test {
namespace {

constexpr int kBuy = 1, kSell = 2;

class MenuConfigTest : public ::testing::Test {
protected:
    MenuConfigTest()
    {
        RegisterEnglishResources();
        everything.SetAll(true);
    }

    std::vector<GMenuConfigData> Build(bool buyOnRight, ZOrderType stop = ZOrderType::Stop(false, false),
                                       ZOrderDurationFillPolicy duration = Day(),
                                       const IOrderOptionsEnablements* enablements = nullptr, bool disableAll = false)
    {
        std::vector<GMenuConfigData> entries;
        GMenuConfigBuilder(stop, ZOrderType::Limit(false, false, false), duration,
                           enablements ? enablements : &everything, disableAll, buyOnRight)
            .Build(entries);
        return entries;
    }
    static ZOrderDurationFillPolicy Day() { return ZOrderDurationFillPolicy(ZDurationFillPolicyType::Day()); }

    OrderOptionsEnablements everything;
};

TEST_F(MenuConfigTest, TheEightEntriesPutTheBuyGroupsOnTheSideOfTheBuyColumn)
{
    // Kinds 2, 5 and 7 are the market, limit and stop groups, 1 is the command and 0 the disabled
    // entry at the top. The sell group's action code is the buy group's plus one: 0 and 1, 4 and
    // 5, 8 and 9.
    struct Expected {
        int kind, side, actionCode, sizeStep;
        bool enabled, opensTicket;
        int children;
    };
    // Right, lower right, bottom, lower left, left, upper left, top, upper right.
    const Expected buyRight[8] = {{2, kBuy, 0, 0, true, true, 2},  {5, kBuy, 4, 0, true, true, 1},
                                  {1, 0, 0, -2, true, false, 0},   {7, kSell, 9, 0, true, true, 2},
                                  {2, kSell, 1, 0, true, true, 2}, {5, kSell, 5, 0, true, true, 1},
                                  {0, 0, 0, -2, false, false, 0},  {7, kBuy, 8, 0, true, true, 2}};
    // Buy on the left is the same table mirrored left to right: entry i goes to (4 - i) mod 8. The
    // buy limit moves from 1 to 3 and the buy stop from 7 to 5, while the bottom and top entries
    // stay at 2 and 6.
    const Expected buyLeft[8] = {{2, kSell, 1, 0, true, true, 2}, {7, kSell, 9, 0, true, true, 2},
                                 {1, 0, 0, -2, true, false, 0},   {5, kBuy, 4, 0, true, true, 1},
                                 {2, kBuy, 0, 0, true, true, 2},  {7, kBuy, 8, 0, true, true, 2},
                                 {0, 0, 0, -2, false, false, 0},  {5, kSell, 5, 0, true, true, 1}};
    for (const bool right : {true, false}) {
        const std::vector<GMenuConfigData> entries = Build(right);
        ASSERT_EQ(entries.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << (right ? "buy on the right" : "buy on the left") << ", entry " << i);
            const Expected& e = (right ? buyRight : buyLeft)[i];
            const GMenuConfigData& d = entries[static_cast<std::size_t>(i)];
            EXPECT_EQ(d.request.kind, e.kind);
            EXPECT_EQ(d.request.side, e.side);
            EXPECT_EQ(d.request.actionCode, e.actionCode);
            EXPECT_EQ(d.sizeStep, e.sizeStep);
            EXPECT_EQ(d.enabled, e.enabled);
            EXPECT_EQ(d.opensTicket, e.opensTicket);
            EXPECT_EQ(d.ChildCount(), e.children);
            // The colours follow the side alone, so the two entries without a side share one pair.
            EXPECT_EQ(d.outlineColor, e.side == kBuy ? 0x009C00u : e.side == kSell ? 0x0000FFu : 0xFD8901u);
            EXPECT_EQ(d.fillColor, e.side == kBuy ? 0xC2F2C2u : e.side == kSell ? 0xCCCCFFu : 0xFFEDB3u);
        }
    }
    const std::vector<GMenuConfigData> entries = Build(true);
    EXPECT_EQ(entries[0].caption, L"Buy MKT");
    EXPECT_EQ(entries[1].caption, L"Buy Limit");
    EXPECT_EQ(entries[3].caption, L"Sell Stop");
    EXPECT_EQ(entries[2].description, L"Heads-up menu settings");
    EXPECT_EQ(entries[1].description, L"%1%%3% %4% %5% %7% %6% %8% (%2%)");
}

TEST_F(MenuConfigTest, SubEntriesOfTheGroupsAndTheMarketOrderThatIsNeverEnabled)
{
    const std::vector<GMenuConfigData> entries = Build(true);
    const GMenuConfigData& market = entries[0];
    ASSERT_TRUE(market.child1 && market.child2);
    EXPECT_EQ(market.child1->request.kind, 3);
    // All options are enabled in this fixture, and still the plain market child stays off, while
    // the group above it and the child beside it are on.
    EXPECT_FALSE(market.child1->enabled);
    EXPECT_EQ(market.child1->request.orderType, ZOrderType::Market());
    EXPECT_EQ(market.child2->request.kind, 4);
    EXPECT_EQ(market.child2->request.actionCode, 2);
    EXPECT_EQ(market.child2->caption, L"Buy Bid");
    EXPECT_TRUE(market.child2->enabled);
    EXPECT_EQ(entries[4].child2->request.actionCode, 3);
    EXPECT_EQ(entries[4].child2->caption, L"Sell Offer");

    const GMenuConfigData& limit = entries[1];
    ASSERT_TRUE(limit.child1);
    EXPECT_FALSE(limit.child2);
    EXPECT_EQ(limit.child1->request.kind, 6);
    EXPECT_EQ(limit.child1->request.actionCode, 6);
    EXPECT_EQ(limit.child1->sizeStep, -1);
    EXPECT_EQ(limit.child1->caption, L"GTC");
    EXPECT_EQ(limit.child1->request.duration.policy, ZDurationFillPolicyType::FromOMDuration(OM_DURATION_GTC));

    const GMenuConfigData& stop = entries[7];
    ASSERT_TRUE(stop.child1 && stop.child2);
    // The default is a plain stop, so child1 offers the other type, a stop limit, and child2
    // repeats the default. The code of child2 is the group's plus 2: 8 gives 10 here.
    EXPECT_EQ(stop.child1->request.kind, 9);
    EXPECT_EQ(stop.child1->request.orderType.GetOrderType(), OM_ORDER_TYPE_STOP_LIMIT);
    EXPECT_EQ(stop.child1->request.actionCode, 12);
    EXPECT_EQ(stop.child1->description, L"%1%%3% %4% %5% %7% %6% / %9% %8% (%2%)");
    EXPECT_EQ(stop.child2->request.kind, 8);
    EXPECT_EQ(stop.child2->request.orderType.GetOrderType(), OM_ORDER_TYPE_STOP);
    EXPECT_EQ(stop.child2->request.actionCode, 10);
}

TEST_F(MenuConfigTest, AStopLimitDefaultMakesTheStopGroupStopLimitAndItsOtherEntryAPlainStop)
{
    const ZOrderType stopLimit = ZOrderType::StopLimit(true, false, OM_AGG_FLG_UNDEFINED);
    const std::vector<GMenuConfigData> entries = Build(true, stopLimit);
    const GMenuConfigData& sellStop = entries[3];
    EXPECT_EQ(sellStop.request.orderType, stopLimit);
    // The codes keep their pattern with the two types exchanged: the sell stop limit is 13, one
    // above the buy code 12, its child2 is 13 + 2 = 15, and the plain stop in child1 has 9, the
    // code of a plain sell stop group.
    EXPECT_EQ(sellStop.request.actionCode, 13);
    EXPECT_EQ(sellStop.description, L"%1%%3% %4% %5% %7% %6% / %9% %8% (%2%)");
    // The first flag of the default, true, is carried over into the type that child1 offers.
    EXPECT_EQ(sellStop.child1->request.orderType, ZOrderType::Stop(true, false));
    EXPECT_EQ(sellStop.child1->request.actionCode, 9);
    EXPECT_EQ(sellStop.child2->request.orderType, stopLimit);
    EXPECT_EQ(sellStop.child2->request.actionCode, 15);
}

TEST_F(MenuConfigTest, DisableAllOrNoEnablementsLeaveOnlyTheCommandEntry)
{
    OrderOptionsEnablements limitsOnly;
    ASSERT_TRUE(limitsOnly.Parse(L"FCM", L"ES", L"FF;2,1"));
    struct Case {
        const char* what;
        const IOrderOptionsEnablements* enablements;
        bool disableAll;
    };
    // Null stands for "no enablements" here; Build's fixture default is bypassed below.
    for (const Case& c : {Case{"disable all", &everything, true}, Case{"no enablements", nullptr, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<GMenuConfigData> entries;
        GMenuConfigBuilder(ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false), Day(), c.enablements,
                           c.disableAll, true)
            .Build(entries);
        for (const GMenuConfigData& e : entries) {
            // The command is not subject to the order options, so it stays on in both cases.
            EXPECT_EQ(e.enabled, e.request.kind == 1) << e.request.kind;
            for (const auto& child : {e.child1, e.child2}) {
                if (child) {
                    EXPECT_FALSE(child->enabled) << child->request.kind;
                }
            }
        }
    }
    const std::vector<GMenuConfigData> entries = Build(true, ZOrderType::Stop(false, false), Day(), &limitsOnly);
    // Each entry goes by its own order type, not by its parent: the market group is off while the
    // limit child inside it is on. The children of a disabled group therefore cannot be skipped.
    EXPECT_FALSE(entries[0].enabled);         // market
    EXPECT_TRUE(entries[0].child2->enabled);  // limit at the bid
    EXPECT_TRUE(entries[1].enabled);
    EXPECT_TRUE(entries[1].child1->enabled);
    EXPECT_FALSE(entries[7].enabled);
}

TEST_F(MenuConfigTest, AnIcebergAllOrNoneDurationGivesLimitEntriesBothBitsAndADayDuration)
{
    // Iceberg and all-or-none arrive as part of the duration, but the limit requests carry them as
    // bits of the order type. What is left of the duration becomes Day, in the value and in the
    // text alike.
    const ZOrderDurationFillPolicy iceberg(ZDurationFillPolicyType(eDurationIceberg, eFillPolicyAllOrNone));
    const std::vector<GMenuConfigData> entries = Build(true, ZOrderType::Stop(false, false), iceberg);
    for (const GMenuConfigData* e : {static_cast<const GMenuConfigData*>(&entries[1]),
                                     static_cast<const GMenuConfigData*>(entries[0].child2.get())}) {
        SCOPED_TRACE(e->request.kind);
        EXPECT_TRUE(e->request.orderType.IsIceberg());
        EXPECT_TRUE(e->request.orderType.IsAllOrNone());
        EXPECT_EQ(e->request.duration.policy, ZDurationFillPolicyType::Day());
        EXPECT_EQ(e->request.durationText, ZDurationFillPolicyType::Day().GetDisplayText());
    }
    // The GTC child puts its own duration in place of the default, so the iceberg part sets no bit
    // on it.
    EXPECT_FALSE(entries[1].child1->request.orderType.IsIceberg());
    EXPECT_EQ(entries[1].child1->request.durationText,
              ZDurationFillPolicyType::FromOMDuration(OM_DURATION_GTC).GetDisplayText());
}

TEST_F(MenuConfigTest, ADateDurationShowsItsNameAndTheDateInTheUsersShortForm)
{
    const ZDurationFillPolicyType date(eDurationDate, eFillPolicyNormal);
    const ZOrderDurationFillPolicy valid(date, COleDateTime(2026, 3, 5, 0, 0, 0));
    // The user's short date as the platform's settings hold it; a form that gives no text falls back to
    // month/day/year with two-digit fields.
    const struct {
        const wchar_t* shortDate;
        const wchar_t* text;
    } cases[] = {
        {L"M/d/yyyy", L"3/5/2026"},
        {L"yyyy-MM-dd", L"2026-03-05"},
        {L"dd.MM.yy", L"05.03.26"},
        {L"", L"03/05/2026"},
    };
    for (const auto& c : cases) {
        const platform::ScopedUserDateFormat user({c.shortDate, L"dddd, MMMM d, yyyy"});
        EXPECT_EQ(GMenuConfigBuilder::FormatDurationText(valid), date.GetDisplayText() + L" " + c.text)
            << "short date \"" << platform::Utf8FromWide(c.shortDate) << '"';
    }

    const platform::ScopedUserDateFormat user({L"yyyy-MM-dd", L""});
    const std::vector<GMenuConfigData> entries = Build(true, ZOrderType::Stop(false, false), valid);
    EXPECT_EQ(entries[1].request.durationText, date.GetDisplayText() + L" 2026-03-05");
    // The request carries the date itself as well as the text, so nothing has to be parsed back
    // from a form that differs by user.
    EXPECT_EQ(entries[1].request.duration.date, valid.date);

    // A date duration that was given no date shows only its name, with no blank after it.
    EXPECT_EQ(GMenuConfigBuilder::FormatDurationText(ZOrderDurationFillPolicy(date)), date.GetDisplayText());
    EXPECT_EQ(GMenuConfigBuilder::FormatDurationText(Day()), ZDurationFillPolicyType::Day().GetDisplayText());
}

TEST_F(MenuConfigTest, BuildingReusesTheEntriesAndKeepsWhatAKindDoesNotSet)
{
    // Build brings the vector to eight from either side, cutting ten entries and extending three,
    // and writes into the entries already there. For the command it leaves the order type and
    // action code alone, so these hold whatever the vector held before.
    std::vector<GMenuConfigData> entries(10);
    entries[2].request.orderType = ZOrderType::Market();  // the command entry keeps its type
    entries[2].request.actionCode = 7;
    GMenuConfigBuilder(ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false), Day(), &everything,
                       false, true)
        .Build(entries);
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[2].request.orderType, ZOrderType::Market());
    EXPECT_EQ(entries[2].request.actionCode, 7);
    entries.resize(3);
    GMenuConfigBuilder(ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false), Day(), &everything,
                       false, false)
        .Build(entries);
    ASSERT_EQ(entries.size(), 8u);
    // With buy on the left the upper right entry is the sell limit, kind 5, where the first build
    // had put a stop group, kind 7.
    EXPECT_EQ(entries[7].request.kind, 5);
}

}  // namespace
}  // namespace vexa::test
