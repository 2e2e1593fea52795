/*
 * Checks a row made of an arrow button and a one-pixel bar: its children and preferred size, how a
 * move centres both in it, and how clicks and states turn the arrow. The row's callback records
 * each reported check state in a vector, so a test can tell a click from a change made by code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/ZSplitterRow.h"
#include "platform/window/input.h"
#include "tests/platform/window/window_fixture.h"

namespace {

class ZSplitterRowTest : public vexa::test::WindowTest {
protected:
    ZSplitterRowTest() : host(Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100})) { platform::PumpMessages(); }

    // Declared before the row, because the row's callback appends to it through the captured this.
    std::vector<bool> toggles;
    ZSplitterRow row{[this](bool checked) { toggles.push_back(checked); }};
    HWND host;
};

TEST_F(ZSplitterRowTest, HoldsTheArrowButtonFirstThenAnInactiveHorizontalBar)
{
    const auto& entries = row.GetChildren();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].control.get(), &row.GetArrowButton());
    EXPECT_EQ(entries[0].id, 0xFFFFu);
    EXPECT_EQ(entries[1].id, 0xFFFFu);
    auto& bar = dynamic_cast<ZSplitter&>(*entries[1].control);
    EXPECT_FALSE(bar.IsActive());
    EXPECT_EQ(bar.GetTrackerSpan(), ZSplitter::kTrackerAlongBar);
    const SIZE across = bar.GetPreferredSize(nullptr);  // a horizontal bar: its height
    EXPECT_EQ(across.cx, 0);
    EXPECT_EQ(across.cy, 1);
    // The row prefers the arrow button's size.
    const SIZE size = row.GetPreferredSize(nullptr);
    EXPECT_EQ(size.cx, 29);
    EXPECT_EQ(size.cy, 7);
}

TEST_F(ZSplitterRowTest, CentresTheBarAndTheButtonInTheRow)
{
    row.Create(0, host, RECT{});
    row.Move(RECT{10, 20, 110, 29});  // 100 wide, 9 high
    const auto& entries = row.GetChildren();
    EXPECT_EQ(entries[1].rect.left, 10);
    EXPECT_EQ(entries[1].rect.right, 110);
    // The offsets are half the free space in whole pixels: (9 - 1) / 2 = 4 for the bar, (100 - 29)
    // / 2 = 35 and (9 - 7) / 2 = 1 for the button.
    EXPECT_EQ(entries[1].rect.top, 24);  // offset 4
    EXPECT_EQ(entries[1].rect.bottom, 25);
    EXPECT_EQ(entries[0].rect.left, 45);  // offset 35
    EXPECT_EQ(entries[0].rect.top, 21);   // offset 1
    EXPECT_EQ(entries[0].rect.right, 45 + 29);
    EXPECT_EQ(entries[0].rect.bottom, 21 + 7);
    // The windows are there: the arrow button's created before the bar's, so it lies above.
    const HWND arrow = row.GetArrowButton().m_hWnd;
    ASSERT_TRUE(IsWindow(arrow));
    EXPECT_EQ(GetParent(arrow), host);
    // The point lies in both child rectangles, so the hit shows which window is on top.
    EXPECT_EQ(WindowFromPoint(POINT{55, 24}), arrow);
}

TEST_F(ZSplitterRowTest, AClickOnTheArrowReportsTheNewStateAndTheRowStateTurnsIt)
{
    row.Create(0, host, RECT{});
    row.Move(RECT{0, 0, 100, 9});
    platform::PumpMessages();
    platform::input::Click(POINT{50, 4});
    platform::PumpMessages();
    EXPECT_EQ(toggles, std::vector<bool>{true});
    EXPECT_TRUE(row.GetArrowButton().IsChecked());

    // The state is the inverse of the check: 1 unchecks the arrow and 0 checks it.
    row.SetState(1);  // folded: the arrow points back
    EXPECT_FALSE(row.GetArrowButton().IsChecked());
    row.SetState(0);
    EXPECT_TRUE(row.GetArrowButton().IsChecked());
    EXPECT_EQ(row.GetState(), 0);   // not stored
    EXPECT_EQ(toggles.size(), 1u);  // a state set by code reports nothing
}

}  // namespace
