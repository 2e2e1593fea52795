// The hub's settings faces: forwarding to the view, values the hub keeps, attaching the view.
#include <gtest/gtest.h>

#include "module/site/ZColorScheme.h"
#include "platform/window/window.h"
#include "tests/module/hub/HubFixtures.h"

using namespace hubtest;

namespace {

// One call of a settings face and what the view must receive for it.
struct Forward {
    // The one call the fake view records, as its name and arguments with spaces between; a vector
    // shows as its length.
    const char* expected;
    std::function<void(ZShellMgr&)> call;
};

const std::vector<Forward>& Forwards()
{
    // Names may differ between the two sides: SetAutoCenter arrives as SetMarketWindowEnabled.
    // Values can change too, as -3 rows arrive as 0. Both the test with a view and the one without
    // run this table, so a new entry is covered by both.
    static const std::vector<Forward> forwards = {
        {"SetColorScheme", [](ZShellMgr& h) { h.SetColorScheme(ZColorScheme()); }},
        {"SetMarketWindowEnabled 1", [](ZShellMgr& h) { h.SetAutoCenter(true); }},
        {"SetMarketWindowRowCount 5", [](ZShellMgr& h) { h.SetMarketWindowRows(5); }},
        {"SetMarketWindowRowCount 0", [](ZShellMgr& h) { h.SetMarketWindowRows(-3); }},
        {"UpdateFixedRowOffset 3", [](ZShellMgr& h) { h.ApplyMarketWindowOffset(3); }},
        {"SetRadialMenuMode 2", [](ZShellMgr& h) { h.SetViewMode(2); }},
        {"SetBestPriceBlinking 1", [](ZShellMgr& h) { h.SetHighlightLastTrade(true); }},
        {"SelectPriceRow 99.5", [](ZShellMgr& h) { h.GoToPrice(99.5); }},
        {"SetWindowRect 1 2 30 40 0",
         [](ZShellMgr& h) {
             // The caller passes only the rectangle; the fifth value, 0, is added on the way to
             // the view.
             h.SetWindowRect(RECT{1, 2, 30, 40});
         }},
        {"SetPanelRowVisible 3 0", [](ZShellMgr& h) { h.SetPanelRowVisible(3, false); }},
        {"SetDisplayTradeVolumeMode 2", [](ZShellMgr& h) { h.SetDisplayTradeVolumeMode(2); }},
        {"SetColumnsOrder 9", [](ZShellMgr& h) { h.SetColumnsOrder(std::vector<int>(9)); }},
        {"SetQuantityButtons 6", [](ZShellMgr& h) { h.SetQuantityButtons(std::vector<std::int32_t>(6)); }},
        {"SetDomCompressionMode -1", [](ZShellMgr& h) { h.SetDomCompressionMode(L"ES", CDomCompressionMode{-1}); }},
        {"Reserved49 1", [](ZShellMgr& h) { h.Reserved42(1); }},
        {"Reserved53 5", [](ZShellMgr& h) { h.Reserved46(5); }},
        {"Reserved61 6", [](ZShellMgr& h) { h.Reserved56(6); }},
        {"Reserved62 7", [](ZShellMgr& h) { h.Reserved57(7); }},
        {"SetPositionInfoVisible 1", [](ZShellMgr& h) { h.SetPositionInfoVisible(true); }},
        {"SetSplitMarketEnabled 1", [](ZShellMgr& h) { h.SetSplitMarketEnabled(true); }},
        {"SetTradingOption 2 1", [](ZShellMgr& h) { h.SetTradingOption(2, true); }},
        {"SetCancelButtonsVisible 1 0 1 0 1",
         [](ZShellMgr& h) { h.SetCancelButtonsVisible(true, false, true, false, true); }},
        {"SetQtyEntryDisplayMode 1", [](ZShellMgr& h) { h.SetQtyEntryDisplayMode(1); }},
        {"SetGreeksVisible 1", [](ZShellMgr& h) { h.SetGreeksVisible(true); }},
        {"SetDynamicMode 1", [](ZShellMgr& h) { h.SetDynamicMode(true); }},
        {"EnableIcebergs 1", [](ZShellMgr& h) { h.EnableIcebergs(true); }},
        {"SetOrderDurationFillPolicy", [](ZShellMgr& h) { h.SetOrderDurationFillPolicy(ZOrderDurationFillPolicy()); }},
    };
    return forwards;
}

TEST(HubSettings, ForwardsReachTheViewUnderItsNames)
{
    HubWithView h;
    for (const Forward& forward : Forwards()) {
        // Cleared before each call, so the one-element list proves that the hub made exactly one
        // call to the view, whatever the setup or the entry before recorded.
        h.view.calls.clear();
        forward.call(h.hub);
        EXPECT_EQ(h.view.calls, (std::vector<std::string>{forward.expected}));
    }
}

TEST(HubSettings, WithoutAViewForwardsDoNothing)
{
    // The hub of a control whose initialisation failed never got its view.
    ZShellMgr hub;
    for (const Forward& forward : Forwards())
        forward.call(hub);
    EXPECT_EQ(hub.GetFontSet(), nullptr);
    EXPECT_EQ(hub.GetMarketWindowRows(), 0);
    EXPECT_EQ(hub.GetQuantity(), 0);
    // The neutral ratio is 1, not 0 like the row count and the quantity.
    EXPECT_EQ(hub.GetScaleCompressionRatio(L"ES"), 1);
    EXPECT_FALSE(hub.GetScaleCompressionModeState(L"ES"));
    EXPECT_EQ(hub.GetDomCompressionMode(L"ES").mode, 0);
    EXPECT_FALSE(hub.IsDynamicMode());
    EXPECT_FALSE(hub.Reserved48(1));
    EXPECT_FALSE(hub.SetTradingOption(1, true));
    EXPECT_EQ(hub.GetFastClickMode(), Z_FASTCLICK_NONE);
    EXPECT_FALSE(hub.IsHeadsUpMenuEnabled());
    EXPECT_FALSE(hub.IsPositionInfoVisible());
    EXPECT_EQ(hub.GetOTEDisplayMode(), 0);
    ZTabsSettings tabs;
    // Set beforehand to show that, without a view, the settings and the column list are left as
    // the caller passed them.
    tabs.active = 2;
    hub.GetTabsSettings(tabs);
    EXPECT_EQ(tabs.active, 2);
    std::vector<int> columns{1};
    hub.GetColumnsOrder(columns);
    EXPECT_EQ(columns, std::vector<int>{1});
    ZOrderDurationFillPolicy policy;
    EXPECT_FALSE(hub.GetOrderDurationFillPolicy(policy));
    EXPECT_EQ(policy, ZOrderDurationFillPolicy());
    EXPECT_FALSE(hub.SetOrderDurationFillPolicy(policy));
    // Here the caller's values are not kept: the fives must be overwritten with zeros.
    SIZE minSize{5, 5}, maxSize{5, 5};
    hub.GetMinMaxInfo(&minSize, &maxSize);
    EXPECT_EQ(minSize, (SIZE{0, 0}));
    EXPECT_EQ(maxSize, (SIZE{0, 0}));
}

TEST(HubSettings, QueriesAnswerTheViewsValues)
{
    // The fake view's values differ from what a hub without a view answers, for example 5 rows
    // instead of 0 and a ratio of 4 instead of 1, so a match shows that the view was asked.
    HubWithView h;
    EXPECT_EQ(h.hub.GetFontSet(), &h.view.gridFont);
    EXPECT_EQ(h.hub.GetMarketWindowRows(), 5);
    EXPECT_EQ(h.hub.GetQuantity(), 7);
    EXPECT_EQ(h.hub.GetScaleCompressionRatio(L"ES"), 4);
    EXPECT_TRUE(h.hub.GetScaleCompressionModeState(L"ES"));
    EXPECT_EQ(h.hub.GetDomCompressionMode(L"ES").mode, -2);
    EXPECT_TRUE(h.hub.IsDynamicMode());
    EXPECT_TRUE(h.hub.Reserved48(0));
    // The result is the view's own answer: it refuses option 2 and accepts option 1.
    EXPECT_FALSE(h.hub.SetTradingOption(2, true));
    EXPECT_TRUE(h.hub.SetTradingOption(1, true));
    EXPECT_EQ(h.hub.GetFastClickMode(), 2);
    EXPECT_EQ(h.hub.GetOTEDisplayMode(), 3);
    ZTabsSettings tabs;
    h.hub.GetTabsSettings(tabs);
    EXPECT_EQ(tabs.active, 3);
    std::vector<int> columns;
    h.hub.GetColumnsOrder(columns);
    EXPECT_EQ(columns, (std::vector<int>{4, 0}));
    ZOrderDurationFillPolicy policy;
    EXPECT_TRUE(h.hub.GetOrderDurationFillPolicy(policy));
    EXPECT_EQ(policy.policy, ZDurationFillPolicyType::DayAllOrNone());
}

TEST(HubSettings, QuantityIsBroadcastWhenTheViewTakesIt)
{
    HubWithView h;
    h.hub.SetQuantity(12);
    EXPECT_EQ(h.listener.Count("OnQuantityChanged"), 1);
    // The broadcast depends on the view's answer. After a refusal the count stays at 1.
    h.view.acceptQuantity = false;
    h.hub.SetQuantity(13);
    EXPECT_EQ(h.listener.Count("OnQuantityChanged"), 1);
    // A quantity the view cannot hold (a negative one that came through unsigned) is refused.
    h.view.calls.clear();
    // With the 32-bit long of Windows, -5 becomes 4294967291. The hub turns it away itself, before
    // the view sees any call.
    h.hub.SetQuantity(static_cast<unsigned long>(-5));
    EXPECT_TRUE(h.view.calls.empty());
}

TEST(HubSettings, ValuesTheHubKeepsAreBroadcast)
{
    HubWithView h;
    EXPECT_EQ(h.hub.GetDefaultStopAction(), Z_STOP_ACTION);
    // The value equals the one already held, yet both calls are broadcast: the hub does not hold
    // back an unchanged value, so listeners must expect repeats.
    h.hub.SetDefaultStopAction(Z_STOP_ACTION);
    h.hub.SetDefaultStopAction(Z_STOP_ACTION);
    EXPECT_EQ(h.listener.Count("OnDefaultStopActionChanged"), 2);
    h.hub.SetStopLimitOffset(3);
    EXPECT_EQ(h.listener.Count("OnStopLimitOffsetChanged"), 1);
    EXPECT_FALSE(h.hub.IsQtyIncDecMode());
    h.hub.SetQtyIncDecMode(true);
    EXPECT_TRUE(h.hub.IsQtyIncDecMode());
    EXPECT_EQ(h.hub.GetRecentTradesCount(), 1u);
    h.hub.SetRecentTradesCount(7);
    EXPECT_EQ(h.hub.GetRecentTradesCount(), 7u);
}

TEST(HubSettings, InitAttachesTheViewThenCreatesItsWindow)
{
    ZShellMgr hub;
    FakeRouter router;
    FakeView view;
    ParentWindow parent;
    const RECT empty{};
    // One argument is missing in each attempt. Init gives up before touching the view, so neither
    // Attach nor Create is recorded and the later SetDOMVisible has no view to reach.
    EXPECT_FALSE(hub.Init(nullptr, &view, parent.Get(), &empty));
    EXPECT_FALSE(hub.Init(&router, nullptr, parent.Get(), &empty));
    EXPECT_FALSE(hub.Init(&router, &view, nullptr, &empty));
    EXPECT_TRUE(view.calls.empty());
    hub.SetDOMVisible(true);
    EXPECT_TRUE(view.calls.empty());

    ASSERT_TRUE(hub.Init(&router, &view, parent.Get(), &empty));
    // Attach comes before Create, so the view already has its router and hub when its window is
    // made. The all-zero rectangle adds no SetWindowRect.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Attach", "Create"}));
    EXPECT_EQ(view.attachedRouter, &router);
    EXPECT_EQ(view.attachedHub, &hub);
    EXPECT_EQ(GetParent(view.window), parent.Get());
}

TEST(HubSettings, InitMovesTheWindowToANonEmptyRectangle)
{
    ZShellMgr hub;
    FakeRouter router;
    FakeView view;
    ParentWindow parent;
    // A width of 0 would count as empty for IsRectEmpty, but here the height of 50 is enough for
    // the window to be moved.
    const RECT rect{0, 0, 0, 50};
    ASSERT_TRUE(hub.Init(&router, &view, parent.Get(), &rect));
    EXPECT_EQ(view.calls.back(), "SetWindowRect 0 0 0 50 0");
}

TEST(HubSettings, InitWithoutAWindowFailsButKeepsTheView)
{
    ZShellMgr hub;
    FakeRouter router;
    FakeView view;
    view.createWindow = false;
    ParentWindow parent;
    const RECT rect{0, 0, 10, 10};
    // Init fails after Attach, so the rectangle is not applied, but the view stays attached and
    // forwards still reach it. This differs from a missing argument, where nothing is attached.
    EXPECT_FALSE(hub.Init(&router, &view, parent.Get(), &rect));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Attach", "Create"}));
    hub.SetDOMVisible(false);
    EXPECT_EQ(view.calls.back(), "SetDOMVisible 0");
}

TEST(HubSettings, MinMaxInfoAddsTheEdgesAndTheMinimumHeight)
{
    HubWithView h;
    // The larger of the two minimum heights counts: 250 beats the view's own 200, while 150
    // further down leaves 200 in force.
    h.view.minimumHeight = 250;
    SIZE minSize{}, maxSize{};
    h.hub.GetMinMaxInfo(&minSize, &maxSize);
    EXPECT_EQ(h.view.calls.back(), "GetMinMaxSize 0");
    // An edge on each side is added, read from the system because its thickness is not fixed.
    const LONG edgeX = 2 * GetSystemMetrics(SM_CXEDGE);
    const LONG edgeY = 2 * GetSystemMetrics(SM_CYEDGE);
    EXPECT_EQ(minSize, (SIZE{100 + edgeX, 250 + edgeY}));
    EXPECT_EQ(maxSize, (SIZE{800 + edgeX, 900 + edgeY}));
    h.view.minimumHeight = 150;
    h.hub.GetMinMaxInfo(&minSize, &maxSize);
    EXPECT_EQ(minSize.cy, 200 + edgeY);
}

}  // namespace
