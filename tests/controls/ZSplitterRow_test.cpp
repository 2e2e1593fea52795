#include <gtest/gtest.h>

#include <functional>

#include "ControlSpy.h"
#include "controls/ZSplitterRow.h"

namespace {

using controls_test::CallLog;
using controls_test::SpyControl;

CallLog* splitterLog = nullptr;

// An arrow button with the operations the row needs and its preferred size, 29 by 7. The bar is the
// real one: inactive, it prefers 1 pixel of height.
class Arrow : public SpyControl {
public:
    Arrow() : SpyControl("arrow", *splitterLog, SIZE{29, 7}) {}
    void SetToggleHandler(std::function<void(bool)> h) { handler = std::move(h); }
    void SetChecked(bool c) { checked.push_back(c); }
    std::function<void(bool)> handler;
    std::vector<bool> checked;
};

using Row = ZSplitterRowOf<Arrow, ZSplitter>;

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
    auto& bar = dynamic_cast<ZSplitter&>(*entries[1].control);
    EXPECT_FALSE(bar.IsActive());
    EXPECT_EQ(bar.GetTrackerSpan(), ZSplitter::kTrackerAlongBar);
    const SIZE across = bar.GetPreferredSize(nullptr);  // a horizontal bar: its height
    EXPECT_EQ(across.cx, 0);
    EXPECT_EQ(across.cy, 1);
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
