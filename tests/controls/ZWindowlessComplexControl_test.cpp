/*
 * Tests the base class for rows of child controls that have no window of their own and place their
 * children in a host window. A small row class supplies the layout, and spy children write each
 * call they get to a shared log. The tests compare that log as a whole where the order of calls
 * matters, or filter it by method. They cover creation, showing, moving, fonts, the side order and
 * use before creation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ControlSpy.h"
#include "controls/ZWindowlessComplexControl.h"
#include "platform/window/window.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using controls_test::CallLog;
using controls_test::Matching;
using controls_test::SpyControl;

// A row that puts its children side by side at their preferred sizes, the last child first when the
// buy side does not come first.
class Row : public ZWindowlessComplexControl {
public:
    explicit Row(CallLog& log) : log_(log) {}

    SpyControl& Add(const std::string& name, SIZE preferred, int dropDown = 0)
    {
        auto child = std::make_shared<SpyControl>(name, log_, preferred, dropDown);
        // The id is the count before the insertion plus one, so children are numbered from 1 in
        // the order they were added. The entry shares ownership of the child, which keeps the
        // returned reference valid while the entry exists.
        children.emplace_back(child, static_cast<UINT>(children.size() + 1));
        return *child;
    }
    std::vector<ChildEntry>& Entries() { return children; }

    SIZE GetPreferredSize(const LOGFONTW*) override { return {100, 20}; }
    RECT GetContentRect() override { return rect; }
    void Layout() override
    {
        log_.push_back(std::string("row.Layout(") + (buySideFirst ? "buy" : "sell") + ")");
        LONG x = rect.left;
        for (std::size_t n = 0; n < children.size(); ++n) {
            // With the sell side first the index runs backwards: of two children, n = 0 picks
            // entry 1. The entries themselves keep their order.
            ChildEntry& e = children[buySideFirst ? n : children.size() - 1 - n];
            // Uses the size stored in the entry, so children have to be measured before a layout.
            e.rect = {x, rect.top, x + e.preferred.cx, rect.top + e.preferred.cy};
            x = e.rect.right;
        }
    }

private:
    CallLog& log_;
};

class ZWindowlessComplexControlTest : public vexa::test::WindowTest {
protected:
    ZWindowlessComplexControlTest() : host(Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}))
    {
        platform::PumpMessages();
    }

    bool HostIsInvalid()
    {
        RECT r{};
        return GetUpdateRect(host, &r, FALSE) != FALSE;
    }

    HWND host;
    // Declared before the row, which keeps a reference to it.
    CallLog log;
    Row row{log};
};

TEST_F(ZWindowlessComplexControlTest, CreateMakesTheChildrenInTheHostThenMeasuresAndLaysOut)
{
    row.Add("a", {10, 20});
    row.Add("off", {20, 20});
    row.Entries().back().visible = false;
    row.Add("hidden", {30, 20}).SetHidden(true);
    SpyControl& combo = row.Add("combo", {40, 20}, 128);
    row.Entries().back().rect = {5, 6, 7, 8};

    row.Create(99, host, RECT{0, 0, 200, 20});
    // Each child is created and shown before the next one, and measuring starts only after the
    // last. "off" is hidden by its entry's flag, "hidden" by the control's own. The combo's height
    // includes its drop-down part, 8 + 128 = 136. The log ends with the layout: Create does not
    // move the children to their new rectangles.
    EXPECT_EQ(log, (CallLog{"a.Create(1,0,0,0,0)", "a.Show(1)", "off.Create(2,0,0,0,0)", "off.Show(0)",
                            "hidden.Create(3,0,0,0,0)", "hidden.Show(0)", "combo.Create(4,5,6,7,136)", "combo.Show(1)",
                            "a.GetPreferredSize(0)", "off.GetPreferredSize(0)", "hidden.GetPreferredSize(0)",
                            "combo.GetPreferredSize(0)", "row.Layout(buy)"}));
    EXPECT_EQ(combo.createdIn_, host);
    EXPECT_TRUE(row.IsCreated());
    EXPECT_EQ(row.GetHostWindow(), host);
    EXPECT_EQ(row.GetRect().right, 200);

    log.clear();
    row.Destroy();
    EXPECT_FALSE(row.IsCreated());
    EXPECT_EQ(log, (CallLog{"a.Destroy", "off.Destroy", "hidden.Destroy", "combo.Destroy"}));
}

TEST_F(ZWindowlessComplexControlTest, HidingTheRowKeepsTheEntriesFlagsForShowingAgain)
{
    row.Add("a", {10, 20});
    row.Add("off", {20, 20});
    row.Entries().back().visible = false;
    row.Show(false);  // before creation: the children are created hidden
    log.clear();
    row.Create(0, host, RECT{0, 0, 200, 20});
    EXPECT_EQ(Matching(log, "Show"), (CallLog{"a.Show(0)", "off.Show(0)"}));

    log.clear();
    row.Show(false);  // no change
    EXPECT_TRUE(log.empty());
    // Empties the host's update region, so that the check at the end sees only what Show caused.
    ValidateRect(host, nullptr);
    row.Show(true);
    // Both children get a call, but each with its entry's flag, so "off" stays hidden although the
    // row is shown again.
    EXPECT_EQ(Matching(log, "Show"), (CallLog{"a.Show(1)", "off.Show(0)"}));
    EXPECT_TRUE(row.Entries()[0].visible);
    EXPECT_FALSE(row.Entries()[1].visible);
    // The row repaints after applying: its children, then the host.
    EXPECT_EQ(Matching(log, "Invalidate"), (CallLog{"a.Invalidate", "off.Invalidate"}));
    EXPECT_TRUE(HostIsInvalid());
}

TEST_F(ZWindowlessComplexControlTest, MoveLaysOutAndAppliesTheLayout)
{
    row.Add("a", {10, 20});
    row.Add("combo", {30, 15}, 128);
    row.Create(0, host, RECT{});
    log.clear();
    row.Move(RECT{5, 50, 205, 70});
    // The combo starts where "a" ends, at 15, and its bottom is 50 + 15 + 128 = 193. All children
    // are placed before the first one is repainted.
    EXPECT_EQ(log, (CallLog{"row.Layout(buy)", "a.Move(5,50,15,70)", "a.Show(1)", "a.SetCompact(0)",
                            "combo.Move(15,50,45,193)", "combo.Show(1)", "combo.SetCompact(0)", "a.Invalidate",
                            "combo.Invalidate"}));
    EXPECT_EQ(row.GetRect().top, 50);
}

TEST_F(ZWindowlessComplexControlTest, AFontEqualByteForByteChangesNothing)
{
    row.Add("a", {10, 20});
    // Cleared in full, because the comparison also covers the unused characters after the face
    // name.
    LOGFONTW f{};
    f.lfHeight = -12;
    std::wcscpy(f.lfFaceName, L"Tahoma");
    row.SetFont(f);
    // A new font goes to the child first, then the child is measured with it and the row laid out.
    // No Move follows.
    EXPECT_EQ(log, (CallLog{"a.SetFont(-12)", "a.GetPreferredSize(-12)", "row.Layout(buy)"}));

    log.clear();
    LOGFONTW same = f;
    row.SetFont(same);
    EXPECT_TRUE(log.empty());

    // A character after the face name's terminator is part of the font too.
    same.lfFaceName[20] = L'x';
    row.SetFont(same);
    EXPECT_EQ(log, (CallLog{"a.SetFont(-12)", "a.GetPreferredSize(-12)", "row.Layout(buy)"}));
}

TEST_F(ZWindowlessComplexControlTest, BuySideFirstReLaysTheRowOutWithoutReachingTheChildren)
{
    row.Add("buy", {10, 20});
    row.Add("sell", {30, 20});
    row.Create(0, host, RECT{0, 0, 100, 20});
    log.clear();
    row.SetBuySideFirst(true);  // no change
    EXPECT_TRUE(log.empty());

    row.SetBuySideFirst(false);
    EXPECT_TRUE(Matching(log, "SetBuySideFirst").empty());
    // The sell child now takes 0 to 30 and the buy child 30 to 40. The moves are still logged in
    // the order of the entries, buy first.
    EXPECT_EQ(Matching(log, "Move"), (CallLog{"buy.Move(30,0,40,20)", "sell.Move(0,0,30,20)"}));
    EXPECT_FALSE(row.IsBuySideFirst());
}

TEST_F(ZWindowlessComplexControlTest, WorksBeforeCreationWithoutAHost)
{
    row.Add("a", {10, 20});
    LOGFONTW f{};
    f.lfHeight = -12;
    row.SetFont(f);  // measures the children
    row.Move(RECT{0, 0, 50, 20});
    row.Invalidate();
    // The layout reaches the children even without a host, at the size measured by SetFont.
    EXPECT_EQ(Matching(log, "a.Move"), (CallLog{"a.Move(0,0,10,20)"}));
    EXPECT_FALSE(row.IsCreated());
}

}  // namespace
