/*
 * Runs a live row of five cancel buttons through its order reports, clicks and layout. The fixture
 * creates the row in a host window 600 x 50 pixels, with its commands going to an executor that
 * records them. A report sets counts and enabled states, a click on an enabled button becomes a
 * command number, and a move or a setting change lays the buttons out again. The tests read the
 * results from the buttons, from the recorded calls and from the child rectangles the row keeps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "PanelFixtures.h"
#include "module/hub/CancelOrdersReport.h"
#include "panel/ZCancelControlRow.h"

namespace {

using Row = ZCancelControlRow;

class ZCancelControlRowTest : public panel_test::PanelTest {
protected:
    ZCancelControlRowTest() : row(&executor)
    {
        row.Create(0, host, RECT{0, 0, 600, 50});
        row.SetFont(panel_test::PanelFont());
        row.Move(RECT{0, 0, 600, 50});
        platform::PumpMessages();
    }
    static CancelOrdersReport Report(int buys, int sells, int allBuys, int allSells, int globalBuys, int globalSells,
                                     bool positions = false)
    {
        CancelOrdersReport r;
        r.buyOrders = buys;
        r.sellOrders = sells;
        r.buyOrdersAllSymbols = allBuys;
        r.sellOrdersAllSymbols = allSells;
        r.buyOrdersGlobal = globalBuys;
        r.sellOrdersGlobal = globalSells;
        r.hasOpenPositions = positions;
        return r;
    }
    // Returns a reference into the row's own child list, so the value changes with the next
    // layout. A test that compares before and after has to copy the RECT first.
    const RECT& RectOf(Row::Child child) { return row.GetChildren()[child].rect; }

    Row row;
};

TEST_F(ZCancelControlRowTest, ReportsSetCountsAndEnablement)
{
    struct Case {
        CancelOrdersReport report;
        std::array<const wchar_t*, 4> counts;
        std::array<bool, 5> enabled;
    };
    // The third count is the sum of the symbol's buys and sells and the fourth that of the global
    // pair, with a negative count taken as 0: -4 and 2 give (2). Two counts of 2147483647 give
    // 4294967294, so the sum needs more than 32 signed bits. The fifth button follows the
    // all-symbols orders or an open position.
    const Case cases[] = {
        {Report(3, 0, 3, 0, 3, 0), {L"(3)", L"", L"(3)", L"(3)"}, {true, false, true, true, true}},
        {Report(0, 0, 2, 1, 2, 1), {L"", L"", L"", L"(3)"}, {false, false, false, true, true}},  // other symbols
        {Report(0, 0, 0, 0, 0, 0, true), {L"", L"", L"", L""}, {false, false, false, false, true}},
        {Report(0, 0, 0, 0, 0, 0), {L"", L"", L"", L""}, {false, false, false, false, false}},
        {Report(-4, 2, -1, 0, -3, -3), {L"", L"(2)", L"(2)", L""}, {false, true, true, false, false}},  // host faults
        {Report(2147483647, 2147483647, 0, 0, 2147483647, 2147483647),
         {L"(2147483647)", L"(2147483647)", L"(4294967294)", L"(4294967294)"},
         {true, true, true, true, false}},
    };
    // One row takes the reports in turn, so a report must also clear what the previous one left.
    for (const Case& c : cases) {
        row.OnCancelReport(c.report);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row.Button(static_cast<Row::Child>(i)).ExpandText(L"(q)"), c.counts[i]) << i;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(row.Button(static_cast<Row::Child>(i)).IsEnabled(), c.enabled[i]) << i;
    }
}

TEST_F(ZCancelControlRowTest, ClicksSendTheCancelCommands)
{
    // One order of each kind enables the five buttons; a disabled window would take no click.
    row.OnCancelReport(Report(1, 1, 1, 1, 1, 1));
    for (int i = 0; i < 5; ++i)
        ClickOn(row.Button(static_cast<Row::Child>(i)).m_hWnd);
    ASSERT_EQ(executor.calls.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(executor.calls[i], std::make_pair(13 + i, kNoCommandArgument));
}

TEST_F(ZCancelControlRowTest, CompactCaptionsStartOnePixelBelowTheFullWidth)
{
    row.OnCancelReport(Report(12, 345, 0, 0, 0, 0));
    const LOGFONTW f = panel_test::PanelFont();
    LONG wf = 0, wp = 0;
    for (int i = 0; i < 5; ++i) {
        wf = std::max(wf, row.Button(static_cast<Row::Child>(i)).GetFullSize(&f).cx);
        wp = std::max(wp, row.Button(static_cast<Row::Child>(i)).GetPreferredSize(&f).cx);
    }
    const LONG fits = 5 * wf + 4 + 2;  // content width 5 Wf + 4 gaps, plus the margins
    row.Move(RECT{0, 0, fits, 50});
    EXPECT_FALSE(row.GetChildren()[0].compact);
    EXPECT_EQ(RectOf(Row::kCancelBuys).right - RectOf(Row::kCancelBuys).left, wf);
    EXPECT_EQ(RectOf(Row::kCancelSells).right, fits - 1);
    // One pixel less switches the five buttons to compact together, and they then take the compact
    // width instead of filling the row.
    row.Move(RECT{0, 0, fits - 1, 50});
    for (const auto& e : row.GetChildren())
        EXPECT_TRUE(e.compact);
    EXPECT_EQ(RectOf(Row::kCancelAll).right - RectOf(Row::kCancelAll).left, wp);
}

TEST_F(ZCancelControlRowTest, SellFirstSwapsTheEndsAndHiddenButtonsKeepTheirPlaces)
{
    const RECT all = RectOf(Row::kCancelAll);
    const RECT liquidate = RectOf(Row::kLiquidate);
    // Liquidate is centred in the gap between Cancel All and Cancel Global, using the width of
    // Cancel All.
    EXPECT_EQ(liquidate.left, (all.right + RectOf(Row::kCancelGlobal).left) / 2 - (all.right - all.left) / 2);
    const RECT buys = RectOf(Row::kCancelBuys);
    row.SetBuySideFirst(false);
    EXPECT_EQ(RectOf(Row::kCancelSells).left, buys.left);
    EXPECT_EQ(RectOf(Row::kCancelBuys).right, 599);
    EXPECT_EQ(RectOf(Row::kCancelAll).left, all.left);

    // The fourth flag hides Cancel All; the space stays reserved, so Liquidate does not move.
    row.SetButtonsVisible(true, true, true, false, true);
    row.Move(RECT{0, 0, 600, 50});
    EXPECT_FALSE(IsWindowVisible(row.Button(Row::kCancelAll).m_hWnd));
    EXPECT_EQ(RectOf(Row::kLiquidate).left, liquidate.left);
    EXPECT_EQ(row.GetButtonsVisible(), (std::array<bool, 5>{true, true, true, false, true}));
}

}  // namespace
