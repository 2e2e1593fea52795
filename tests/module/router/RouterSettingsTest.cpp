// Preferences (applied only when changed, in one layout batch), tab settings with their colour schemes,
// the initial state and the window of the view.
#include <algorithm>

#include "host/TestHost.h"
#include "platform/window/window_calls.h"
#include "tests/module/router/HostRecords.h"
#include "tests/module/router/RouterFixture.h"
#include "tests/resources/library/fresh_process.h"
#include "tools/CGradientControl.h"

using namespace routertest;
using vexa::host::HostValue;

namespace {

// The baseline record of these tests. Fields that are not set stay zero and still count as values:
// the first call sends them as well, for example as "SetManualFillsEnabled 0".
TrelvoPrefStruct Preferences()
{
    auto p = Zeroed<TrelvoPrefStruct>();
    p.WatermarksMode = Z_WM_BUYSELL;
    p.MarketFlowVisible = 1;
    p.DisplayTradeVolumeMode = Z_TV_NUMERIC;
    p.VolumeForLastTradeDisplayMode = Z_LTV_LAST_TRADE_VOLUME;
    p.DOMVisible = 1;
    // Column 4 is the buy column and 0 the sell column. Buy stands first here, so the derived
    // setting is "SetSellColumnFirst 0"; swapping the entries at positions 0 and 4 turns it into
    // 1.
    const int columns[9] = {4, 1, 2, 3, 0, 5, 6, 7, 8};
    std::copy(std::begin(columns), std::end(columns), p.ColumnsOrder);
    p.FastClickMode = Z_FASTCLICK_ON_PRICE;
    p.HeadsUpMenuEnabled = 1;
    p.KeyboardTradingEnabled = 1;
    p.InsideMarketButtonsVisible = 1;
    p.DefaultStopAction = static_cast<eZStopAction>(1);
    p.OTEDisplayMode = OTE_DISPLAY_ON;
    // A count of ticks, not a price: with a tick size of 0.25 it becomes an offset of 0.75.
    p.StopLimitSlippage = 3;
    p.ShowBuySellButtons = 1;
    p.ShowCancelButtons = 1;
    p.ShowLiquidateButton = 1;
    p.ShowCancelAllButton = 1;
    p.ShowQtyEntry = 1;
    const int quantities[6] = {1, 2, 5, 10, 25, 50};
    std::copy(std::begin(quantities), std::end(quantities), p.QuantityButtons);
    p.QtyEntryDisplayMode = Z_QE_BUTTONS;
    p.SpecialPropertiesPanelVisible = 1;
    p.IcebergsEnabled = 1;
    return p;
}

class RouterPreferences : public RouterTest {
protected:
    // The gradient mode is one global switch for the process. It is reset before and after each
    // test, so a test that turns it on cannot change the "look" digit another one expects.
    void SetUp() override { CGradientControl::SetGradientMode(false); }
    void TearDown() override { CGradientControl::SetGradientMode(false); }

    // The view's calls of one SetPreferences.
    Calls Apply(const TrelvoPrefStruct& p)
    {
        // Drops earlier calls, so the result belongs to this one SetPreferences and can be
        // compared as a complete list.
        view.calls.clear();
        router.SetPreferences(&p);
        return view.calls;
    }
    // The calls of a batch around the setters, ending with one layout of the view where it stands.
    static Calls Batch(Calls setters, const char* layout = "SetWindowRect 0 0 300 400 1")
    {
        // The settings batch opens before the layout is suspended. At the end it closes, the view
        // is told of the change, and only then is the layout resumed and the window set once. The
        // default rectangle is the 300 by 400 one that the fixture passed to hub.Init.
        Calls calls{"BatchOn", "SuspendLayout"};
        calls.insert(calls.end(), setters.begin(), setters.end());
        calls.insert(calls.end(), {"BatchOff", "OnSettingsChanged", "ResumeLayout", layout});
        return calls;
    }
};

// Nothing has been cached yet, so all 26 setters run, including those whose value is zero. The
// order is part of the expectation. Some setters combine several fields: the five digits of
// SetCancelButtonsVisible come from separate flags, and the fourth is ShowCancelAllButton.
TEST_F(RouterPreferences, TheFirstCallAppliesEveryPreferenceInOrderInOneBatch)
{
    EXPECT_EQ(Apply(Preferences()), Batch({
                                        "SetWatermarksMode 1",
                                        "SetMarketFlowVisible 1",
                                        "SetDisplayTradeVolumeMode 1",
                                        "SetVolumeForLastTradeDisplayMode 2",
                                        "SetDOMVisible 1",
                                        "SetFastClickMode 1",
                                        "SetKeyboardTradingEnabled 1",
                                        "SetManualFillsEnabled 0",
                                        "SetSplitMarketEnabled 0",
                                        "SetPanelRowVisible 0 1",
                                        "SetBuySellButtonsVisible 1",
                                        "SetPanelRowVisible 1 1",
                                        "SetCancelButtonsVisible 1 0 0 1 0",
                                        "SetPanelRowVisible 2 1",
                                        "SetQtyEntryDisplayMode 1",
                                        "SetOTEDisplayMode 1",
                                        "SetTradingOption 2 0",
                                        "SetGradient 0 look 0",
                                        "SetDynamicMode 0",
                                        "SetInsideMarketButtonsVisible 1",
                                        "SetHeadsUpMenuEnabled 1",
                                        "SetColumnsOrder 9",
                                        "SetSellColumnFirst 0",
                                        "SetQuantityButtons 6",
                                        "SetPanelRowVisible 3 1",
                                        "EnableIcebergs 1",
                                    }));
    // The values the hub keeps itself.
    EXPECT_EQ(hub.GetDefaultStopAction(), 1);
    EXPECT_FALSE(hub.IsQtyIncDecMode());
    EXPECT_EQ(listener.Count("OnStopLimitOffsetChanged"), 1);
    EXPECT_EQ(listener.Count("OnDefaultStopActionChanged"), 1);
}

// The router compares the record with what it applied last. When nothing differs there is not even
// an empty batch, so the view is not laid out again, and the hub's listeners hear nothing.
TEST_F(RouterPreferences, AnUnchangedCallTouchesNothing)
{
    // Fills the router's cache; the identical call below is the one under test.
    Apply(Preferences());
    listener.calls.clear();
    EXPECT_TRUE(Apply(Preferences()).empty());
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(RouterPreferences, OnlyTheChangedFieldsAreApplied)
{
    const TrelvoPrefStruct base = Preferences();
    Apply(base);
    // Each row changes the baseline and names the setters expected inside the batch. An empty list
    // with changes left true still expects the batch itself.
    struct Case {
        const char* name;
        void (*change)(TrelvoPrefStruct&);
        Calls setters;
        bool changes = true;  // false: the converted value is the cached one
    };
    // Related settings are sent together. Hiding the buy and sell buttons also hides their panel
    // row, and a new column order also sends the flag derived from it. In the gradient row the
    // second digit is 1 because the global look is switched before the view hears of it.
    const Case cases[] = {
        {"one cancel button",
         [](TrelvoPrefStruct& p) { p.ShowCancelAllButton = 0; },
         {"SetCancelButtonsVisible 1 0 0 0 0"}},
        {"two cancel buttons",
         [](TrelvoPrefStruct& p) { p.ShowCancelBuysButton = p.ShowCancelGlobalButton = 1; },
         {"SetCancelButtonsVisible 1 1 0 1 1"}},
        {"gradient: the look first", [](TrelvoPrefStruct& p) { p.IsGradient = 1; }, {"SetGradient 1 look 1"}},
        {"columns order",
         [](TrelvoPrefStruct& p) { std::swap(p.ColumnsOrder[0], p.ColumnsOrder[4]); },
         {"SetColumnsOrder 9", "SetSellColumnFirst 1"}},
        {"buy and sell buttons",
         [](TrelvoPrefStruct& p) { p.ShowBuySellButtons = 0; },
         {"SetPanelRowVisible 0 0", "SetBuySellButtonsVisible 0"}},
        {"a flag given as another non-zero value", [](TrelvoPrefStruct& p) { p.DOMVisible = 7; }, {}, false},
        {"a quick quantity", [](TrelvoPrefStruct& p) { p.QuantityButtons[5] = 100; }, {"SetQuantityButtons 6"}},
        {"sweep mode", [](TrelvoPrefStruct& p) { p.SweepMode = 1; }, {"SetTradingOption 2 1"}},
        {"slippage, kept by the hub", [](TrelvoPrefStruct& p) { p.StopLimitSlippage = 4; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrelvoPrefStruct changed = base;
        c.change(changed);
        const Calls calls = Apply(changed);
        // Two rows have no setters but expect different results. Slippage changes from 3 to 4, a
        // real change that the hub keeps, so an empty batch runs. DOMVisible goes from 1 to 7,
        // which converts to the same "true" as before, so there are no calls at all.
        EXPECT_EQ(calls, c.changes ? Batch(c.setters) : Calls{});
        // Puts the baseline back in the cache, so that the next row differs from it only by its
        // own change.
        Apply(base);
    }
}

// The offset is slippage times tick size: 3 * 0.25 = 0.75, and after the change 2 * 0.25 = 0.5,
// which puts the second price of a buy at 100 + 0.5 = 100.5.
TEST_F(RouterPreferences, TheSlippageSetsTheStopLimitOffset)
{
    TrelvoPrefStruct p = Preferences();
    Apply(p);
    EXPECT_EQ(router.GetStopLimitOffsetPrice(), 0.0);  // no tick size yet
    // The slippage arrived before the tick size and is not sent again. The symbol event alone
    // corrects the offset, so the tick count has to be kept and not just the computed price.
    SendSymbol(L"ES", 0.25);
    EXPECT_EQ(router.GetStopLimitOffsetPrice(), 0.75);
    p.StopLimitSlippage = 2;
    Apply(p);
    EXPECT_EQ(router.GetStopLimitOffsetPrice(), 0.5);
    EXPECT_EQ(router.GetStopLimitSecondPrice(OM_ORDER_SIDE_BUY, 100.0), 100.5);
}

TEST_F(RouterPreferences, TheBatchPutsBackTheLayoutFlagAndLaysTheViewOutWhereItStands)
{
    // The layout is already suspended before the batch begins. The batch must restore the value it
    // found; resuming without a look at it would end a suspension that somebody else still relies
    // on.
    view.layoutSuspended = true;
    MoveWindow(view.window, 10, 20, 200, 100, FALSE);
    Calls calls = Apply(Preferences());
    EXPECT_TRUE(view.layoutSuspended);
    // Guards the index size() - 2 used next, which would wrap around on an empty list.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[calls.size() - 2], "SuspendLayout");  // the flag found, put back
    // MoveWindow takes a position and a size, while the recorded call has edges: 10 + 200 = 210 on
    // the right and 20 + 100 = 120 at the bottom.
    EXPECT_EQ(calls.back(), "SetWindowRect 10 20 210 120 1");
}

// A null record must not count as the first call. If it did, the all-zero record that follows
// could look unchanged and be skipped. Instead the result has the 6 calls of an empty batch plus
// the 26 setters, 32 in all.
TEST_F(RouterPreferences, NothingIsAppliedOrCachedWithoutTheRecord)
{
    router.SetPreferences(nullptr);
    EXPECT_TRUE(view.calls.empty());
    // The next complete call is still the first: it applies everything, also zero values.
    EXPECT_EQ(Apply(Zeroed<TrelvoPrefStruct>()).size(), Batch({}).size() + 26);
}

// Entry 0 is the sell column and 4 the buy column; the other entries have no influence. A missing
// buy counts as standing behind the sell, and without a sell the answer is false whatever else is
// there.
TEST(SellColumnFirst, TheFirstSellBeforeTheFirstBuy)
{
    EXPECT_FALSE(IsSellColumnFirst({4, 1, 2, 3, 0, 5, 6, 7, 8}));
    EXPECT_TRUE(IsSellColumnFirst({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(IsSellColumnFirst({1, 2, 3, 4, 5, 6, 7, 8, 8}));  // no sell
    EXPECT_TRUE(IsSellColumnFirst({0, 1, 2, 3, 5, 6, 7, 8, 8}));   // no buy
    EXPECT_FALSE(IsSellColumnFirst({1, 2, 3, 5, 6, 7, 8, 8, 8}));  // neither
}

class RouterTabs : public RouterTest {
protected:
    // Four tabs with the symbols A to D and the colour schemes.
    std::vector<TabSettingsStruct> Tabs(std::array<int, 4> schemes)
    {
        std::vector<TabSettingsStruct> tabs;
        // The third symbol is null on purpose of the later checks: the view must receive it as an
        // empty text.
        const wchar_t* symbols[] = {L"A", L"B", nullptr, L"D"};
        for (int i = 0; i < 4; ++i)
            tabs.push_back({symbols[i] ? text(symbols[i]) : nullptr, schemes[i]});
        return tabs;
    }

    Texts text;
};

// Two things are sent separately. The tab record goes to the view on each valid call, but a colour
// scheme goes out only when the list of schemes differs from the previous one, and then it is the
// active tab's scheme.
TEST_F(RouterTabs, TheActiveTabsSchemeFollowsAChangeOfAnyTabsScheme)
{
    auto tabs = Tabs({0, 1, 5, 3});
    ASSERT_EQ(router.SetTabsSettings(tabs.data(), 4, 2), S_OK);
    EXPECT_EQ(view.tabs.active, 2);
    EXPECT_EQ(view.tabs.symbols, (std::array<std::wstring, 4>{L"A", L"B", L"", L"D"}));
    // The indexes 0, 1, 5 and 3 do not reach the view. The router keeps them and sends the active
    // tab's scheme as actual colours.
    EXPECT_EQ(view.tabs.colorSchemeIndexes, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    ASSERT_EQ(view.schemes.size(), 1u);
    EXPECT_EQ(view.schemes[0].kind, 2);  // host scheme 5
    // Colour 7 of host scheme 5, the scheme of active tab 2, so the colours were taken from the
    // host for the right tab.
    EXPECT_EQ(view.schemes[0].colors[7], vexa::host::TestHost::DefaultColor(5, 7));

    // The same schemes: the record again, no scheme.
    view.calls.clear();
    ASSERT_EQ(router.SetTabsSettings(tabs.data(), 4, 2), S_OK);
    EXPECT_EQ(view.calls, Calls{"SetTabsSettings"});

    // Another scheme of an inactive tab: the active tab's scheme again.
    tabs[0].ColorSchemeIndex = 4;
    ASSERT_EQ(router.SetTabsSettings(tabs.data(), 4, 2), S_OK);
    // Only tab 0 changed, from 0 to 4, yet a second scheme is sent, and it is still that of tab 2.
    // The comparison covers the whole list and not just the active entry.
    EXPECT_EQ(view.schemes.size(), 2u);
    EXPECT_EQ(view.schemes[1].kind, 2);

    // An active index that names no tab: tab 0 in the record and no scheme.
    tabs[1].ColorSchemeIndex = 6;
    // Index 4 is one past the last tab. Tab 1's scheme was changed first, so the list does differ
    // and the missing scheme can only come from the active index.
    ASSERT_EQ(router.SetTabsSettings(tabs.data(), 4, 4), S_OK);
    EXPECT_EQ(view.tabs.active, 0);
    EXPECT_EQ(view.schemes.size(), 2u);
}

TEST_F(RouterTabs, BadCountsAreRefused)
{
    auto tabs = Tabs({0, 0, 0, 0});
    int active = 0;
    // The values just outside the accepted range of 0 to 4 tabs.
    for (int count : {-1, 5}) {
        EXPECT_EQ(router.SetTabsSettings(tabs.data(), count, 0), E_INVALIDARG) << count;
        EXPECT_EQ(router.GetTabsSettings(tabs.data(), count, &active), E_INVALIDARG) << count;
    }
    EXPECT_EQ(router.SetTabsSettings(nullptr, 4, 0), E_INVALIDARG);
    EXPECT_EQ(router.GetTabsSettings(nullptr, 4, &active), E_INVALIDARG);
    // A missing output for the active index has its own code, E_POINTER, unlike a bad count or a
    // missing array.
    EXPECT_EQ(router.GetTabsSettings(tabs.data(), 4, nullptr), E_POINTER);
    // With a count of 0 the array is never read, so null is accepted here although it was refused
    // with a count of 4.
    EXPECT_EQ(router.SetTabsSettings(nullptr, 0, 1), S_OK);
    // Fewer tabs: only those are read.
    ASSERT_EQ(router.SetTabsSettings(tabs.data(), 2, 1), S_OK);
    EXPECT_EQ(view.tabs.symbols[1], L"B");
    // The array does hold "D" at index 3, but the count of 2 keeps it from being read, and the
    // entry ends up empty.
    EXPECT_EQ(view.tabs.symbols[3], L"");
}

// The answer has two sources: the active index and the symbols come from the view, the scheme
// indexes from the router's own list, which starts at -1 for each tab.
TEST_F(RouterTabs, ReadingBackGivesTheViewsSymbolsAndTheRoutersSchemes)
{
    view.tabs.active = 3;
    view.tabs.symbols = {L"W", L"X", L"", L"Z"};
    TabSettingsStruct out[4] = {};
    int active = -1;
    ASSERT_EQ(router.GetTabsSettings(out, 4, &active), S_OK);
    EXPECT_EQ(active, 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i].ColorSchemeIndex, -1) << i;  // none set yet
        EXPECT_EQ(platform::WideFromBstr(out[i].ProposedSymbol), view.tabs.symbols[i]);
        // A null BSTR also stands for an empty text, so comparing contents would not settle it.
        // Tab 2 has an empty symbol and must still come back as an allocated string.
        EXPECT_NE(out[i].ProposedSymbol, nullptr);
        // The caller owns the returned strings. They are freed before the second read writes new
        // pointers over them.
        SysFreeString(out[i].ProposedSymbol);
    }
    auto tabs = Tabs({7, 1, 2, 3});
    router.SetTabsSettings(tabs.data(), 4, 0);
    router.GetTabsSettings(out, 4, &active);
    EXPECT_EQ(out[0].ColorSchemeIndex, 7);
    for (TabSettingsStruct& tab : out)
        SysFreeString(tab.ProposedSymbol);
}

// ChangeActiveTab takes no argument. It reads the active index from the view, applies that tab's
// scheme and then reports the index to the host.
TEST_F(RouterTabs, SwitchingTabsAppliesTheTabsSchemeAndTellsTheHost)
{
    auto tabs = Tabs({0, 1, 2, 3});
    router.SetTabsSettings(tabs.data(), 4, 0);
    // Removes the scheme that SetTabsSettings applied for tab 0, so the one counted below comes
    // from the switch.
    view.schemes.clear();
    host.ClearCalls();
    view.tabs.active = 2;  // the trader clicked tab 2
    router.ChangeActiveTab();
    ASSERT_EQ(view.schemes.size(), 1u);
    // Tab 2 was given scheme 2, so its first colour must be colour 0 of that scheme.
    EXPECT_EQ(view.schemes[0].colors[0], vexa::host::TestHost::DefaultColor(2, 0));
    EXPECT_EQ(Host("ChangeActiveTab").size(), 1u);
    EXPECT_EQ(Host("ChangeActiveTab")[0].arguments, std::vector<HostValue>{2});

    // An index the view should never answer changes nothing.
    host.ClearCalls();
    // 9 names none of the four tabs. The scheme count stays at 1 and the host is not told, so a
    // bad index never leaves the router.
    view.tabs.active = 9;
    router.ChangeActiveTab();
    EXPECT_EQ(view.schemes.size(), 1u);
    EXPECT_TRUE(Host("ChangeActiveTab").empty());
}

using RouterInitialState = RouterTest;

TEST_F(RouterInitialState, TheStateTheRouterPushesWhenAttached)
{
    // Called directly, because the fixture has already cleared whatever was recorded while the
    // router was being attached.
    router.ApplyInitialState();
    EXPECT_EQ(view.calls, (Calls{"SetQuantity 1", "SetMarketWindowEnabled 1", "SetMarketWindowRowCount 5",
                                 "UpdateFixedRowOffset 3", "SetFont -11"}));
    // Stops the test before fonts[0] is read if no font was set.
    ASSERT_EQ(view.fonts.size(), 1u);
    const LOGFONTW& font = view.fonts[0];
    // 400 is the normal weight. The recorded height of -11 is negative, which in a LOGFONT means
    // the height of the characters and not of the whole cell.
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
    EXPECT_EQ(font.lfItalic, 0);
    // A width of 0 lets Windows choose the one that suits the height.
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(hub.GetRecentTradesCount(), 7u);
    EXPECT_TRUE(hub.GetConnectionState().connected);
    EXPECT_EQ(listener.calls, (Calls{"OnStopLimitOffsetChanged", "OnQuantityChanged", "OnDomData"}));
    // The market data event carries an empty book, so listeners start from nothing instead of from
    // old rows.
    EXPECT_TRUE(listener.depths.back().empty());
    EXPECT_EQ(Host("GetDefaultQty").size(), 1u);
}

TEST_F(RouterInitialState, TheWindowGoesThroughTheHub)
{
    // The edges pass through unchanged. The null move that follows adds no call, which is why the
    // expected list has a single entry.
    const RECT rect{5, 6, 105, 206};
    router.Move(&rect);
    router.Move(nullptr);
    EXPECT_EQ(view.calls, Calls{"SetWindowRect 5 6 105 206 0"});
    MinMaxInfo info{};
    router.GetMinMaxInfo(&info);
    EXPECT_GT(info.MinSize.cx, 100);  // the view's sizes and the window edges
    EXPECT_GT(info.MaxSize.cy, 900);
}

// Without a text library nothing fails: the texts fall back and every call goes on.
class RouterWithoutTextsDeathTest : public RouterTest {
protected:
    RouterWithoutTextsDeathTest() : RouterTest(false) {}
    // In this style the child process runs the test program anew for this one test. Texts
    // registered by earlier tests in the parent are therefore absent, which the fallbacks below
    // depend on.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The fallbacks differ by use: the font is still Arial, the status text becomes empty but its
// event is still sent, and the message box gets the built-in title "Order not sent". The refusal
// itself does not depend on any text being found.
TEST_F(RouterWithoutTextsDeathTest, TextsFallBack)
{
    EXPECT_IN_FRESH_PROCESS({
        router.ApplyInitialState();
        ASSERT_FALSE(view.fonts.empty());
        EXPECT_EQ(std::wstring(view.fonts.back().lfFaceName), L"Arial");

        Texts text;
        router.OnOrderEnablementEvent(text(L"F"), text(L"ES"), text(L"0;"), SMART_OE_ALL);
        ASSERT_EQ(listener.statusTexts.size(), 1u);
        EXPECT_EQ(listener.statusTexts[0], L"");
        EXPECT_EQ(listener.statusFlags[0], std::make_pair(false, true));

        host.currentAccount->viewOnly = true;
        EXPECT_FALSE(router.CancelAllLiquidateAll());
        ASSERT_EQ(Host("ShowMessageBox").size(), 1u);
        EXPECT_EQ(Host("ShowMessageBox")[0].arguments[0], HostValue(L"Order not sent"));
    });
}

}  // namespace

// The look switch is optional. With null the view is still told of the gradient, hence
// "SetGradient 1", but the global mode stays off, hence "look 0".
TEST_F(RouterPreferences, WithoutALookSwitchOnlyTheHubHearsOfTheGradient)
{
    // Caches the baseline, so the gradient is the only difference in the second call and the batch
    // holds one setter.
    Apply(Preferences());
    router.SetGradientLookSwitch(nullptr);
    TrelvoPrefStruct p = Preferences();
    p.IsGradient = 1;
    EXPECT_EQ(Apply(p), Batch({"SetGradient 1 look 0"}));
}
