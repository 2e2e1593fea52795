// The display order of the special-properties row without windows: placing, overflow into the popup
// list, promotion of a touched property and the active groups.
#include <gtest/gtest.h>

#include <vector>

#include "panel/ZSpecialPropertiesDisplayOrder.h"

namespace {

using Order = ZSpecialPropertiesDisplayOrder;
using Ids = std::vector<int>;

// A line 20 pixels high beside icon buttons of 32 x 20: the extension slot is 20 wide, so properties
// may reach R - 25.
Order::Input Line(int right, const std::vector<std::pair<int, int>>& widths)
{
    Order::Input input;
    input.rowRect = RECT{0, 0, right, 40};
    input.lineHeight = 20;
    input.extensionWidth = 20;
    for (const auto& [id, width] : widths) {
        input.takesRoom[static_cast<size_t>(id)] = true;
        input.sizes[static_cast<size_t>(id)] = SIZE{width, 20};
    }
    return input;
}

Ids InLine(const Order& order)
{
    Ids ids;
    for (const int id : order.GetDisplayOrder())
        if (order.GetEntry(id).visible && order.GetEntry(id).rect.right > order.GetEntry(id).rect.left)
            ids.push_back(id);
    return ids;
}

TEST(SpecialPropertiesDisplayOrderTest, PlacesUpToTheExtensionSlotAndOverflowEndsTheLine)
{
    struct Case {
        int right;
        std::vector<std::pair<int, int>> widths;
        Ids line;
        Ids popup;
    };
    const std::vector<Case> cases = {
        // 2 at 0..60, 3 at 65..115, 5 at 120..152: the last right edge exactly at R - 25 stays.
        {177, {{2, 60}, {3, 50}, {5, 32}}, {2, 3, 5}, {}},
        {176, {{2, 60}, {3, 50}, {5, 32}}, {2, 3}, {5}},
        // 5 does not fit; 6 would fit after 3 but follows the overflow.
        {155, {{2, 60}, {3, 50}, {5, 100}, {6, 10}}, {2, 3}, {5, 6}},
        // Too narrow for anything: everything goes to the popup list.
        {30, {{2, 60}, {3, 50}, {5, 32}}, {}, {2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        Order order;
        order.SetInput(Line(c.right, c.widths));
        order.Layout();
        EXPECT_EQ(InLine(order), c.line);
        EXPECT_EQ(order.GetPopupList(), c.popup);
        const Order::Entry& extension = order.GetEntry(Order::kExtensionId);
        EXPECT_EQ(extension.visible, !c.popup.empty());
        if (extension.visible) {
            EXPECT_EQ(extension.rect, (RECT{c.right - 20, 1, c.right, 21}));
        }
        EXPECT_EQ(order.GetEntry(Order::kSplitterId).rect, (RECT{0, 22, c.right, 40}));
    }
}

TEST(SpecialPropertiesDisplayOrderTest, PlacesFiveApartBelowTheTopLine)
{
    Order order;
    order.SetInput(Line(300, {{2, 60}, {3, 50}, {5, 32}}));
    order.Layout();
    EXPECT_EQ(order.GetEntry(2).rect, (RECT{0, 1, 60, 21}));
    EXPECT_EQ(order.GetEntry(3).rect, (RECT{65, 1, 115, 21}));
    EXPECT_EQ(order.GetEntry(5).rect, (RECT{120, 1, 152, 21}));
    // A property that takes no room gets an empty rectangle and no place.
    EXPECT_EQ(order.GetEntry(4).rect, RECT{});
}

TEST(SpecialPropertiesDisplayOrderTest, CollapsedHidesEverythingButTheSplitter)
{
    Order order;
    Order::Input input = Line(30, {{2, 60}, {3, 50}, {5, 32}});
    order.SetInput(input);
    order.Layout();
    input.collapsed = true;
    order.SetInput(input);
    order.Layout();
    for (int id = 0; id < Order::kSplitterId; ++id)
        EXPECT_FALSE(order.GetEntry(id).visible) << id;
    EXPECT_TRUE(order.GetPopupList().empty());
    EXPECT_TRUE(order.GetEntry(Order::kSplitterId).visible);
    EXPECT_EQ(order.GetEntry(Order::kSplitterId).rect, (RECT{0, 0, 30, 40}));
}

TEST(SpecialPropertiesDisplayOrderTest, OptionControlsSelectTheActiveGroup)
{
    struct Step {
        int id;
        bool visible;
        bool taken;
        int group;
        Ids front;
    };
    const std::vector<Step> steps = {
        {0, true, true, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, false, true, 0, {2, 3, 0, 1, 4, 5, 6, 7}},
        {1, true, true, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {5, true, false, 1, {0, 1, 2, 3, 4, 5, 6, 7}},  // not an option control: nothing
        {1, false, true, 0, {2, 3, 0, 1, 4, 5, 6, 7}},
    };
    Order order;
    order.SetInput(Line(300, {{2, 60}, {3, 50}}));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        EXPECT_EQ(order.SetPropertyVisible(step.id, step.visible), step.taken);
        EXPECT_EQ(order.GetActiveGroup(), step.group);
        EXPECT_EQ(order.GetDisplayOrder(), step.front);
    }
    order.SetActiveGroup(7);
    EXPECT_EQ(order.GetActiveGroup(), 0);
}

TEST(SpecialPropertiesDisplayOrderTest, TouchedPropertyDisplacesTheLastOneOutsideTheActiveGroup)
{
    struct Case {
        int right;
        int touched;
        bool apply;
        Ids line;
        Ids popup;
    };
    // Group 1 active: 0 at 0..30, 1 at 35..75, 2 at 80..140, 3 at 145..195, 5 at 200..232.
    const std::vector<std::pair<int, int>> widths = {{0, 30}, {1, 40}, {2, 60}, {3, 50}, {5, 32}};
    const std::vector<Case> cases = {
        {220, 5, true, {0, 1, 2, 5}, {3}},   {190, 3, true, {0, 1, 3}, {2, 5}},
        {220, 2, false, {0, 1, 2, 3}, {5}},   // already in the line
        {140, 1, false, {0, 1}, {2, 3, 5}},   // in the popup list but a member of the active group
        {30, 5, false, {}, {0, 1, 2, 3, 5}},  // the first popup entry is the front entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right * 10 + c.touched);
        Order order;
        order.SetInput(Line(c.right, widths));
        order.SetPropertyVisible(0, true);
        EXPECT_EQ(order.TouchProperty(c.touched), c.apply);
        EXPECT_EQ(InLine(order), c.line);
        EXPECT_EQ(order.GetPopupList(), c.popup);
    }
}

TEST(SpecialPropertiesDisplayOrderTest, PromotionNeverPassesTheActiveGroup)
{
    Order order;
    // 2 at 0..60, 3 at 65..115; the limit 125 leaves no room for 5 or 6 (32 wide).
    order.SetInput(Line(150, {{2, 60}, {3, 50}, {5, 32}, {6, 32}}));
    order.SetActiveGroup(0);
    ASSERT_EQ(order.GetPopupList(), (Ids{5, 6}));
    EXPECT_TRUE(order.TouchProperty(6));
    EXPECT_EQ(order.GetDisplayOrder(), (Ids{2, 3, 6, 0, 1, 4, 5, 7}));
    EXPECT_EQ(InLine(order), (Ids{2, 3}));
    EXPECT_EQ(order.GetPopupList(), (Ids{6, 5}));

    // Wider: the promoted 6 now takes 5's place in the line.
    order.SetInput(Line(180, {{2, 60}, {3, 50}, {5, 32}, {6, 32}}));
    order.Layout();
    EXPECT_EQ(InLine(order), (Ids{2, 3, 6}));
    EXPECT_TRUE(order.TouchProperty(5));
    EXPECT_EQ(order.GetDisplayOrder(), (Ids{2, 3, 5, 6, 0, 1, 4, 7}));
    EXPECT_EQ(InLine(order), (Ids{2, 3, 5}));
    EXPECT_EQ(order.GetPopupList(), (Ids{6}));
}

}  // namespace
