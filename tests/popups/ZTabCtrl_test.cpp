// The tab control: its window, caption fitting, scrolling and anchoring, hit testing in the active tab's
// overlap, painting order and thermometers, removal with the active index past the items, the tab menu
// over the real popup menu, the tooltip on the manual clock, the focus probe and the keys.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/atl/atl.h"
#include "tests/popups/TabStripFixture.h"

namespace vexa::test {
namespace {

using ZTabCtrlTest = TabStripTest;

constexpr COLORREF kNoData = 0x00CCFF;
constexpr COLORREF kBelow = 0x00FF00;
constexpr COLORREF kAbove = 0x0000FF;

std::vector<TabCaption> Captions(int count, const std::wstring& text = L"ESM6")
{
    return std::vector<TabCaption>(static_cast<std::size_t>(count), TabCaption{text, L""});
}

// Whether the screen shows the colour in a part of the strip's client area.
bool ShowsIn(HWND window, RECT area, COLORREF colour)
{
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            if (ScreenPixel(window, x, y) == colour)
                return true;
    return false;
}

TEST_F(ZTabCtrlTest, TheWindowIsANotifyingStaticChildWithItsFontsFromTheStart)
{
    strip.SetFont(TabBaseFont());
    strip.Create(0, owner, kStripRect);
    ASSERT_TRUE(strip.HasWindow());
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(strip, GWL_STYLE)), ZTabCtrl::kWindowStyle | SS_NOTIFY);
    EXPECT_EQ(GetWindowLongPtrW(strip, GWL_EXSTYLE), 0);
    EXPECT_EQ(GetDlgCtrlID(strip), static_cast<int>(reinterpret_cast<std::intptr_t>(static_cast<ZTabCtrl*>(&strip))));
    EXPECT_NE(strip.GetTabButton().GetFontSlot(ZTabButton::kInactiveSmall).font, nullptr);
    EXPECT_EQ(SendMessageW(strip, WM_ERASEBKGND, 0, 0), 1);
    // A reflected notification goes to the default procedure as the message it reflects.
    const HDC dc = GetDC(strip);
    EXPECT_EQ(SendMessageW(strip, ATL::OCM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
              DefWindowProcW(strip, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0));
    ReleaseDC(strip, dc);

    strip.Destroy();
    EXPECT_FALSE(strip.HasWindow());
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"destroyed 0"}));
    EXPECT_EQ(strip.GetTabButton().GetFontSlot(ZTabButton::kActiveNormal).font, nullptr);

    strip.Create(7, owner, kStripRect);
    EXPECT_EQ(GetDlgCtrlID(strip), 7);
}

// The total width of the items with the captions of a pass, as the strip's tab button measures them.
int PassTotal(const RecordingTabStrip& s, int pass)
{
    POINT pen{0, 40};
    RECT first{}, last{};
    const std::vector<TabCaption>& from = pass >= 2 ? s.fallbacks : s.captions;
    for (int i = 0; i < s.GetItemCount(); ++i) {
        const TabCaption& c = from[static_cast<std::size_t>(i)];
        ZTabItem item;
        item.text1 = pass % 2 ? c.line1 : c.line1 + c.line2;
        item.text2 = pass % 2 ? c.line2 : L"";
        last = s.GetTabButton().Measure(pen, i == s.GetActiveIndex(), item);
        if (i == 0)
            first = last;
    }
    return s.GetStyle().stripLeftOffset + last.right - first.left;
}

// The passes a layout ran, in order, from the caption requests.
std::vector<std::string> PassesRun(const std::vector<std::string>& requests)
{
    std::vector<std::string> passes;
    for (const std::string& r : requests) {
        const std::string pass = r.substr(0, r.find(' '));
        if (passes.empty() || passes.back() != pass)
            passes.push_back(pass);
    }
    return passes;
}

TEST_F(ZTabCtrlTest, FittingStopsAtTheFirstPassWhoseTotalWidthFits)
{
    strip.fallbacks = std::vector<TabCaption>(3, TabCaption{L"CCC", L"DD"});
    Make(std::vector<TabCaption>(3, TabCaption{L"AAAAAAAA", L"BBBBBBBB"}));
    const int totals[] = {PassTotal(strip, 0), PassTotal(strip, 1), PassTotal(strip, 2), PassTotal(strip, 3)};
    ASSERT_GT(totals[0], totals[1]);
    ASSERT_GT(totals[1], totals[2]);
    ASSERT_GT(totals[2], totals[3]);
    const std::vector<std::string> passNames{"caption1", "caption2", "fallback1", "fallback2"};
    const TabCaption shown[] = {
        {L"AAAAAAAABBBBBBBB", L""}, {L"AAAAAAAA", L"BBBBBBBB"}, {L"CCCDD", L""}, {L"CCC", L"DD"}};
    struct Case {
        int width;
        int pass;
    };
    const Case cases[] = {{totals[0], 0}, {totals[0] - 1, 1}, {totals[1], 1},    {totals[1] - 1, 2},
                          {totals[2], 2}, {totals[2] - 1, 3}, {totals[3] - 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        strip.requests.clear();
        strip.Move(RECT{0, 0, c.width, 40});
        EXPECT_EQ(PassesRun(strip.requests),
                  std::vector<std::string>(passNames.begin(), passNames.begin() + c.pass + 1));
        EXPECT_EQ(strip.GetItem(2).text1, shown[c.pass].line1);
        EXPECT_EQ(strip.GetItem(2).text2, shown[c.pass].line2);
        EXPECT_EQ(strip.TotalWidth(), totals[c.pass]);
        EXPECT_EQ(strip.GetFullSize(nullptr).cx, totals[c.pass]);
    }
}

TEST_F(ZTabCtrlTest, RowsThatFitStartAtTheOffsetWithTheActiveFirstTabAtTheEdge)
{
    Make(Captions(3));
    EXPECT_EQ(TabRect(0).left, 0);  // the active tab's overlap reaches the edge
    strip.SelectTab(1, false);
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"active 1"}));
    EXPECT_EQ(TabRect(0).left, 2);
    EXPECT_EQ(TabRect(1).left, TabRect(0).right - 2);
    EXPECT_EQ(TabRect(2).left, TabRect(1).right - 2);
    EXPECT_EQ(TabRect(1).bottom, 40);
    EXPECT_LT(TabRect(1).top, TabRect(0).top);
    // Selecting the active tab again reports only when asked to.
    strip.SelectTab(1, false);
    strip.SelectTab(1, true);
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"active 1", "active 1"}));
}

TEST_F(ZTabCtrlTest, ScrollingAnchorsATabLeftRightOrCentredByWhereItIs)
{
    constexpr int kWidth = 100;
    Make(Captions(6), true, RECT{0, 0, kWidth, 40});
    const int step = 2 * strip.GetTabButton().GetFontSlot(ZTabButton::kInactiveNormal).averageCharWidth;
    ASSERT_GT(strip.TotalWidth(), kWidth);
    ASSERT_EQ(TabRect(0).left, 0);

    ASSERT_GE(TabRect(3).right, kWidth);
    strip.ScrollToTab(3);  // beyond the right edge: at the right, the neighbour's step still visible
    EXPECT_EQ(strip.GetAnchorMode(), 2);
    EXPECT_EQ(strip.GetAnchorIndex(), 3);
    EXPECT_EQ(TabRect(3).right, kWidth - step);

    ASSERT_LT(TabRect(1).left, 1);
    strip.ScrollToTab(1);  // cut at the left: at the left after the step
    EXPECT_EQ(strip.GetAnchorMode(), 0);
    EXPECT_EQ(TabRect(1).left, step);

    ASSERT_GE(TabRect(2).left, 1);
    ASSERT_LT(TabRect(2).right, kWidth);
    strip.ScrollToTab(2);  // inside: centred
    EXPECT_EQ(strip.GetAnchorMode(), 1);
    const int width2 = TabRect(2).right - TabRect(2).left;
    EXPECT_EQ(TabRect(2).left, (kWidth - width2) / 2);

    strip.ScrollToTab(5);  // the last tab: no step, and no gap left at the right
    EXPECT_EQ(strip.GetAnchorMode(), 2);
    EXPECT_EQ(TabRect(5).right, kWidth - 2);
    EXPECT_EQ(TabRect(0).left, kWidth - strip.TotalWidth());

    // A width of 0 lays out and paints without anything to show.
    strip.Move(RECT{0, 0, 0, 40});
    platform::PumpMessages();
    EXPECT_EQ(strip.GetItemCount(), 6);
}

// In the flat style (no scroll step) a layout with wider tabs keeps the anchored tab at its edge, and a
// row scrolled left that a wider strip leaves room for at its right end moves right to fill it, its tab
// then centred.
TEST_F(ZTabCtrlTest, ALayoutKeepsTheAnchoredTabAtItsEdgeInTheFlatStyle)
{
    Make(Captions(6), false, RECT{0, 0, 100, 40});
    ASSERT_GT(strip.TotalWidth(), 200);
    struct Case {
        const char* name;
        int tab;
        int mode;  // how the tab is anchored before the layout: 0 left, 2 right
        std::function<void()> layout;
        int modeAfter;
    };
    const Case cases[] = {
        {"at the left, a larger font", 2, 0, [&] { strip.SetFont(TabBaseFont(-13)); }, 0},
        {"at the right, a larger font", 2, 2, [&] { strip.SetFont(TabBaseFont(-15)); }, 2},
        {"at the left, a wider strip", 3, 0,
         [&] {
             strip.Move(RECT{0, 0, 200, 40});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.SelectTab(c.tab, false);
        strip.EnsureTabVisible(c.tab, c.mode);
        const int width = TabRect(c.tab).right - TabRect(c.tab).left;
        c.layout();
        platform::PumpMessages();
        RECT client{};
        strip.GetClientRect(&client);
        EXPECT_EQ(strip.GetAnchorMode(), c.modeAfter);
        const RECT tab = TabRect(c.tab);
        if (c.modeAfter == 0) {
            EXPECT_EQ(tab.left, 0);
            EXPECT_GT(tab.right - tab.left, width);
        } else if (c.modeAfter == 2) {
            EXPECT_EQ(tab.right, client.right);
        } else {
            EXPECT_GE(TabRect(5).right, client.right);  // no room left at the right
            EXPECT_LE(std::abs((tab.left + tab.right) / 2 - client.right / 2), 1);
        }
    }
}

TEST_F(ZTabCtrlTest, InTheOverlapTheLowerIndexIsHitAndTheActiveTabIsDrawnOnTop)
{
    Make(Captions(3));
    strip.SetColors(PanelWithTabColours());
    strip.SelectTab(1, false);
    platform::PumpMessages();
    const RECT tab0 = TabRect(0), tab1 = TabRect(1);
    const int y = tab0.bottom - 4;
    EXPECT_EQ(strip.HitTest(POINT{tab0.right - 1, y}), 0);
    EXPECT_EQ(strip.HitTest(POINT{tab1.left, y}), 0);
    EXPECT_EQ(strip.HitTest(POINT{tab1.right - 1, y}), 1);
    EXPECT_EQ(strip.HitTest(POINT{tab1.left + 3, tab1.top}), 1);  // above the inactive tabs
    EXPECT_EQ(strip.HitTest(POINT{TabRect(2).right + 5, y}), -1);
    // Where the neighbour would draw its second right edge, the active tab's fill shows.
    EXPECT_EQ(ScreenPixel(strip, tab1.left + 1, y), DistinctTabColours()[3]);
    EXPECT_EQ(ScreenPixel(strip, tab1.left, y), DistinctTabColours()[6]);
    EXPECT_EQ(ScreenPixel(strip, 299, 20), 0xA0A0A0u);  // the background past the last tab
    EXPECT_EQ(strip.GetTabColours(), DistinctTabColours());
    EXPECT_EQ(strip.GetBackgroundColor(), 0xA0A0A0u);
}

TEST_F(ZTabCtrlTest, RemovingTheActiveLastTabLeavesTheIndexAndSkipsIt)
{
    Make(Captions(4));
    strip.SetColors(PanelWithTabColours());
    strip.SelectTab(3, false);
    strip.RemoveTab(3);
    platform::PumpMessages();
    EXPECT_EQ(strip.GetItemCount(), 3);
    EXPECT_EQ(strip.GetActiveIndex(), 3);
    EXPECT_EQ(TabRect(1).left, TabRect(0).right);  // no tab stands over the others
    EXPECT_FALSE(ScreenShows(strip, DistinctTabColours()[3]));
    EXPECT_TRUE(ScreenShows(strip, DistinctTabColours()[2]));
    strip.ScrollToTab(3);
    strip.EnsureTabVisible(3, 0);
    strip.RemoveTab(3);  // no such item
    strip.RemoveTab(-1);
    EXPECT_EQ(strip.GetItemCount(), 3);
    strip.SelectTab(1, false);
    EXPECT_TRUE(ScreenShows(strip, DistinctTabColours()[3]));
    strip.RemoveAllTabs();
    EXPECT_EQ(strip.GetActiveIndex(), 0);
    EXPECT_EQ(strip.GetItemCount(), 0);
}

TEST_F(ZTabCtrlTest, ThermometersShowOnCaptionedTabsThatAreNotCutOff)
{
    std::vector<TabCaption> captions = Captions(3);
    captions[2] = TabCaption{};  // the new tab
    Make(captions);
    platform::PumpMessages();
    EXPECT_TRUE(ShowsIn(strip, TabRect(0), kNoData));
    EXPECT_FALSE(ShowsIn(strip, TabRect(2), kNoData));
    strip.SetThermometer(1, 15, 20, 10, 12, true);
    strip.SetThermometer(3, 15, 20, 10, 12, true);  // no such item
    strip.SetThermometer(-1, 15, 20, 10, 12, true);
    platform::PumpMessages();
    EXPECT_TRUE(ShowsIn(strip, TabRect(1), kBelow));
    EXPECT_TRUE(ShowsIn(strip, TabRect(1), kAbove));
    EXPECT_FALSE(ShowsIn(strip, TabRect(0), kBelow));
    EXPECT_EQ(strip.GetItem(1).close, 12);
    strip.ResetThermometer(1);
    strip.ResetThermometer(5);
    platform::PumpMessages();
    EXPECT_FALSE(strip.GetItem(1).thermometerEnabled);
    EXPECT_TRUE(ShowsIn(strip, TabRect(1), kNoData));
    EXPECT_FALSE(ShowsIn(strip, TabRect(1), kBelow));

    // Scrolled so that a tab is cut at the left edge: its thermometer is not drawn.
    strip.Move(RECT{0, 0, 100, 40});
    strip.SelectTab(2, false);
    platform::PumpMessages();
    int cut = -1;
    for (int i = 0; i < strip.GetItemCount(); ++i)
        if (TabRect(i).left < 0 && TabRect(i).right > 10)
            cut = i;
    ASSERT_GE(cut, 0);
    EXPECT_FALSE(ShowsIn(strip, RECT{0, 0, TabRect(cut).right, 40}, kNoData));
}

TEST_F(ZTabCtrlTest, TheTabMenuClosesTheRightClickedTab)
{
    Make(std::vector<TabCaption>{{L"ESM6", L""}, {L"NQM6", L""}, {}});
    platform::input::Click(TabCentre(1), platform::input::Button::Right);
    platform::PumpMessages();
    ZMenuPopupWnd* tabMenu = strip.GetTabMenu();
    ASSERT_NE(tabMenu, nullptr);
    ASSERT_TRUE(IsWindowVisible(*tabMenu));
    EXPECT_EQ(tabMenu->GetTitle(), L"NQM6");
    EXPECT_EQ(std::wstring(tabMenu->GetMenuGrid()->GetValueRowCol(1, 1).GetString()), L"Close tab");
    EXPECT_EQ(strip.GetRightClickedIndex(), 1);
    EXPECT_TRUE(strip.calls.empty());  // a right click selects nothing

    ClickAt(RowPoint(*tabMenu, 1));
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"close 1"}));
    EXPECT_EQ(strip.GetRightClickedIndex(), -1);
    EXPECT_FALSE(IsWindowVisible(*tabMenu));

    // The kept menu again; a change of the items meanwhile makes the choice close nothing.
    platform::input::Click(TabCentre(0), platform::input::Button::Right);
    platform::PumpMessages();
    ASSERT_TRUE(IsWindowVisible(*tabMenu));
    EXPECT_EQ(tabMenu->GetMenuGrid()->GetRowCount(), 1u);
    strip.AddTab();
    ClickAt(RowPoint(*tabMenu, 1));
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"close 1"}));
    SendMessageW(strip, ZTabCtrl::WM_CLOSE_TAB, 0, 0);  // with no right-clicked tab
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"close 1"}));
}

TEST_F(ZTabCtrlTest, NoMenuOnTheNewTabOrWithTwoItems)
{
    Make(std::vector<TabCaption>{{L"ESM6", L""}, {L"NQM6", L""}, {}});
    platform::input::Click(TabCentre(2), platform::input::Button::Right);
    platform::PumpMessages();
    EXPECT_EQ(strip.GetTabMenu(), nullptr);
    EXPECT_EQ(strip.GetRightClickedIndex(), 2);
    strip.RemoveTab(2);
    platform::input::Click(TabCentre(0), platform::input::Button::Right);
    platform::PumpMessages();
    EXPECT_EQ(strip.GetTabMenu(), nullptr);
}

TEST_F(ZTabCtrlTest, TheTooltipShowsASecondAfterTheMouseRestsOnATabWithOne)
{
    strip.toolTips = {L"", L"Tip one"};
    Make(Captions(2));
    platform::input::MoveTo(TabCentre(0));
    platform::PumpMessages();
    clock_.Advance(2000);
    platform::PumpMessages();
    EXPECT_FALSE(strip.GetToolTip().IsShown());  // no tooltip on tab 0

    platform::input::MoveTo(TabCentre(1));
    platform::PumpMessages();
    clock_.Advance(999);
    platform::PumpMessages();
    EXPECT_FALSE(strip.GetToolTip().IsShown());
    clock_.Advance(1);
    platform::PumpMessages();
    EXPECT_TRUE(strip.GetToolTip().IsShown());
    EXPECT_EQ(strip.GetToolTip().text, L"Tip one");
    strip.RecalcLayout(false);  // every layout hides it
    EXPECT_FALSE(strip.GetToolTip().IsShown());

    // With a modifier held nothing starts.
    platform::input::KeyDown(VK_SHIFT);
    platform::input::MoveTo(TabCentre(1).x + 1, TabCentre(1).y);
    platform::PumpMessages();
    clock_.Advance(1500);
    platform::PumpMessages();
    EXPECT_FALSE(strip.GetToolTip().IsShown());
    platform::input::KeyUp(VK_SHIFT);
    platform::PumpMessages();
}

TEST_F(ZTabCtrlTest, ClicksSelectAndLeaveTheFocusWhereItWas)
{
    Make(Captions(3));
    TestWindow other(WS_CHILD | WS_VISIBLE, RECT{0, 100, 50, 150}, owner);
    SetFocus(other);
    ClickAt(TabCentre(1));
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"active 1", "click 1"}));
    EXPECT_EQ(GetFocus(), other.hwnd);
    clock_.Advance(1000);  // no double click
    ClickAt(TabCentre(1));
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"active 1", "click 1", "click 1"}));
    clock_.Advance(1000);
    ClickAt(OnScreen(POINT{299, 20}));  // on no tab
    EXPECT_EQ(strip.calls.size(), 3u);
}

TEST_F(ZTabCtrlTest, AWindowThatKeepsTheFocusMakesTheStripIgnoreClicks)
{
    Make(std::vector<TabCaption>{{L"ESM6", L""}, {L"NQM6", L""}, {L"YMM6", L""}});
    TestWindow keeper(WS_CHILD | WS_VISIBLE, RECT{0, 100, 50, 150}, owner);
    keeper.handler = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KILLFOCUS)
            SetFocus(keeper);
        return std::nullopt;
    };
    SetFocus(keeper);
    ClickAt(TabCentre(1));
    platform::input::Click(TabCentre(1), platform::input::Button::Right);
    platform::PumpMessages();
    EXPECT_TRUE(strip.calls.empty());
    EXPECT_EQ(strip.GetTabMenu(), nullptr);
    EXPECT_EQ(GetFocus(), keeper.hwnd);
}

TEST_F(ZTabCtrlTest, KeysGoToTheDerivedStrip)
{
    Make(Captions(2));
    SetFocus(strip);
    platform::input::KeyPress(VK_RIGHT);
    platform::PumpMessages();
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"keydown 39", "keyup 39"}));
}

TEST_F(ZTabCtrlTest, ThePreferredSizeIsOneActiveSampleTab)
{
    Make(Captions(2));
    const int ownHeight = strip.GetTabButton().GetFontSlot(ZTabButton::kActiveNormal).textHeight;
    const LOGFONTW font = TabBaseFont(-16);
    ZTabButton sample(&strip.GetStyle());
    sample.SetFont(font);
    const SIZE active = sample.MeasureSample(true);
    const SIZE inactive = sample.MeasureSample(false);
    EXPECT_EQ(strip.GetPreferredSize(&font), (SIZE{active.cx, active.cy + 5}));
    EXPECT_EQ(strip.MeasureStrip(&font, 0), (SIZE{active.cx, active.cy + 5}));
    EXPECT_EQ(strip.MeasureStrip(&font, 4), (SIZE{active.cx + 3 * inactive.cx, active.cy + 5}));
    EXPECT_GT(active.cx, inactive.cx);
    EXPECT_EQ(strip.GetFullSize(&font), (SIZE{strip.TotalWidth(), active.cy + 5}));
    EXPECT_EQ(strip.GetTabButton().GetFontSlot(ZTabButton::kActiveNormal).textHeight, ownHeight);
}

}  // namespace
}  // namespace vexa::test
