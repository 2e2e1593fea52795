#include <gtest/gtest.h>

#include <functional>

#include "ControlSpy.h"
#include "controls/ZSplitterRow.h"

namespace {

using controls_test::CallLog;
using controls_test::SpyControl;

CallLog* splitterLog = nullptr;

// Children with the operations the row needs of its arrow button and its bar, and the sizes of the
// example: the arrow button prefers 29 by 7, the inactive bar 1 pixel of height.
class Arrow : public SpyControl {
public:
    Arrow() : SpyControl("arrow", *splitterLog, SIZE{29, 7}) {}
    void SetToggleHandler(std::function<void(bool)> h) { handler = std::move(h); }
    void SetChecked(bool c) { checked.push_back(c); }
    std::function<void(bool)> handler;
    std::vector<bool> checked;
};

class Bar : public SpyControl {
public:
    Bar(int o, int s) : SpyControl("bar", *splitterLog, SIZE{0, 1}), orientation(o), span(s) {}
    void SetActive(bool a) { active = a; }
    int orientation;
    int span;
    bool active = true;
};

using Row = ZSplitterRowOf<Arrow, Bar>;

class ZSplitterRowTest : public ::testing::Test {
protected:
    ZSplitterRowTest() { splitterLog = &log; }
    ~ZSplitterRowTest() override { splitterLog = nullptr; }
    CallLog log;
};

TEST_F(ZSplitterRowTest, HoldsTheArrowButtonFirstThenAnInactiveHorizontalBar)
{
    bool toggled = false;
    Row row([&](bool expanded) { toggled = expanded; });
    const auto& entries = row.GetChildren();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].control.get(), &row.GetArrowButton());
    EXPECT_EQ(entries[0].id, 0xFFFFu);
    EXPECT_EQ(entries[1].id, 0xFFFFu);
    const auto& bar = dynamic_cast<const Bar&>(*entries[1].control);
    EXPECT_EQ(bar.orientation, 1);
    EXPECT_EQ(bar.span, 0);
    EXPECT_FALSE(bar.active);
    // The row's handler is the arrow button's.
    row.GetArrowButton().handler(true);
    EXPECT_TRUE(toggled);
    // Its preferred size is the arrow button's.
    const SIZE size = row.GetPreferredSize(nullptr);
    EXPECT_EQ(size.cx, 29);
    EXPECT_EQ(size.cy, 7);
}

TEST_F(ZSplitterRowTest, CentresTheBarAndTheButtonInTheRow)
{
    Row row([](bool) {});
    row.Move(RECT{10, 20, 110, 29});  // 100 wide, 9 high
    const auto& entries = row.GetChildren();
    const RECT bar = entries[1].rect;
    EXPECT_EQ(bar.left, 10);
    EXPECT_EQ(bar.right, 110);
    EXPECT_EQ(bar.top, 24);  // offset 4
    EXPECT_EQ(bar.bottom, 25);
    const RECT arrow = entries[0].rect;
    EXPECT_EQ(arrow.left, 45);  // offset 35
    EXPECT_EQ(arrow.top, 21);   // offset 1
    EXPECT_EQ(arrow.right - arrow.left, 29);
    EXPECT_EQ(arrow.bottom - arrow.top, 7);
}

TEST_F(ZSplitterRowTest, StateChecksTheArrowButtonNegatedAndIsNotStored)
{
    Row row([](bool) {});
    row.SetState(1);
    row.SetState(0);
    row.SetState(2);
    EXPECT_EQ(row.GetArrowButton().checked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(row.GetState(), 0);
}

}  // namespace
