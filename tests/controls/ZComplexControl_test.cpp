/*
 * Checks how a composite control treats its list of child entries: passing notifications down,
 * measuring, placing and centring the children, and sending layout requests up through the
 * parents. The Composite subclass fills in the window and geometry methods with fixed or empty
 * versions, so the inherited behaviour is what runs. Spy children write their calls to one log
 * shared through the fixture, and comparing that log checks order as well as content. Tests set
 * the entries' rectangles and flags directly, because Layout does nothing here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "ControlSpy.h"
#include "controls/ZComplexControl.h"
#include "ordermodel/OrderOptionsEnablements.h"

namespace {

using controls_test::CallLog;
using controls_test::Matching;
using controls_test::SpyControl;

// A composite with a fixed content rectangle and preferred size; its layout leaves the rectangles that
// a test sets.
class Composite : public ZComplexControl {
public:
    // Takes the same leading arguments as a spy but ignores them: a composite writes nothing to
    // the log, so each line there comes from a spy.
    Composite(const std::string&, CallLog&) {}

    // The entry shares ownership of the child, so the returned reference stays good while that
    // entry is in the list.
    SpyControl& Add(std::shared_ptr<SpyControl> child, UINT id)
    {
        children.emplace_back(child, id);
        return *child;
    }
    std::vector<ChildEntry>& Entries() { return children; }

    SIZE GetPreferredSize(const LOGFONTW*) override { return {11, 22}; }
    void SetFont(const LOGFONTW&) override {}
    void Move(const RECT&) override {}
    void Create(UINT, HWND, const RECT&) override {}
    void Destroy() override {}
    void Show(bool) override {}
    void Invalidate() override {}
    void Layout() override {}
    RECT GetContentRect() override { return content; }
    // The root ends the climb by counting the request; a composite that is not the root leaves it
    // to the base class, which hands it to the parent.
    void RequestLayout() override
    {
        if (isRoot)
            ++layoutRequests;
        else
            ZComplexControl::RequestLayout();
    }

    RECT content{};
    int layoutRequests = 0;
    bool isRoot = false;
};

class ZComplexControlTest : public ::testing::Test {
protected:
    CallLog log;
    Composite row{"row", log};
};

TEST_F(ZComplexControlTest, EveryNotificationReachesEveryChildInListOrderAndNothingElse)
{
    row.Add(std::make_shared<SpyControl>("a", log), 1);
    // A nested composite passes the notification on to its own children before the next sibling.
    auto inner = std::make_shared<Composite>("inner", log);
    inner->Add(std::make_shared<SpyControl>("x", log), 7);
    row.Entries().emplace_back(inner, 2);
    row.Add(std::make_shared<SpyControl>("b", log), 3).hidden_ = true;  // hidden and never created
    row.Entries().back().visible = false;

    // The cases pair a sender with the text a spy logs after its name and a dot. SetQuantity(25),
    // for example, must give a.SetQuantity(25), x.SetQuantity(25) and b.SetQuantity(25).
    const OrderOptionsEnablements enablements;
    const struct {
        std::function<void()> send;
        std::string call;
    } cases[] = {
        {[&] {
             ZPanelColors colors;
             colors[0] = 291;
             row.SetColors(colors);
         },
         "SetColors(291)"},
        {[&] { row.Enable(true); }, "Enable(1)"},
        {[&] { row.SetBuySideFirst(false); }, "SetBuySideFirst(0)"},
        {[&] { row.Reserved19(19); }, "Reserved19(19)"},
        {[&] { row.SetOrderDurationFillPolicy(ZOrderDurationFillPolicy()); }, "SetOrderDurationFillPolicy"},
        {[&] { row.SetStopAction(Z_TRAIL_STOP_ACTION); }, "SetStopAction(2)"},
        {[&] { row.Reserved22(22); }, "Reserved22(22)"},
        {[&] { row.SetQuantity(25); }, "SetQuantity(25)"},
        {[&] {
             CancelOrdersReport report;
             report.buyOrders = 4;
             row.OnCancelReport(report);
         },
         "OnCancelReport(4)"},
        {[&] { row.SetOrderOptionsEnablements(enablements); }, "SetOrderOptionsEnablements"},
        {[&] { row.SetManualFillsEnabled(true); }, "SetManualFillsEnabled(1)"},
        {[&] { row.RefreshScaleCompressionButton(); }, "RefreshScaleCompressionButton"},
        {[&] { row.RefreshDomCompressionButton(); }, "RefreshDomCompressionButton"},
        {[&] { row.EnableIcebergs(false); }, "EnableIcebergs(0)"},
    };
    for (const auto& c : cases) {
        log.clear();
        c.send();
        // Comparing the whole log also rules out extra or repeated calls. The nested x stands
        // between a and b, which shows that the walk goes depth first, and b is reached although
        // it is hidden.
        EXPECT_EQ(log, (CallLog{"a." + c.call, "x." + c.call, "b." + c.call})) << c.call;
    }
}

TEST_F(ZComplexControlTest, SlotsWithoutFanOutKeepTheDefaults)
{
    row.Add(std::make_shared<SpyControl>("a", log), 1);
    row.SetText(L"caption");
    row.SetLayoutVariable(L"(q)", L"5");
    row.SetCompact(true);
    row.SetHidden(true);
    row.LockUpdate(true);
    EXPECT_TRUE(log.empty());
    // SetHidden(true) was called above, yet the composite still answers false: the base neither
    // stores the flag nor passes it to the children.
    EXPECT_FALSE(row.IsHidden());
    EXPECT_FALSE(row.IsEnabled());
    EXPECT_EQ(row.GetDropDownHeight(), 0);
    // Without an override the full size is the preferred size, here the fixed 11 by 22.
    const SIZE full = row.GetFullSize(nullptr);
    EXPECT_EQ(full.cx, 11);
    EXPECT_EQ(full.cy, 22);
}

TEST_F(ZComplexControlTest, ApplyLayoutMovesShowsAndCompactsEachChildInTurn)
{
    row.Add(std::make_shared<SpyControl>("a", log), 1);
    // The last argument is the drop-down height. ApplyLayout adds it to the bottom edge it sends,
    // so 22 becomes 22 + 128 = 150.
    row.Add(std::make_shared<SpyControl>("combo", log, SIZE{}, 128), 2);
    row.Add(std::make_shared<SpyControl>("off", log), 3);
    // This entry stays visible and only the control is hidden, yet Show receives 0 below. A child
    // is shown only if its entry is visible and the control itself is not hidden.
    row.Add(std::make_shared<SpyControl>("hidden", log), 4).SetHidden(true);
    auto& e = row.Entries();
    e[0].rect = {0, 0, 10, 20};
    e[0].compact = true;
    e[1].rect = {10, 0, 60, 22};
    e[2].rect = {60, 0, 70, 20};
    e[2].visible = false;  // still moved and compacted, only shown false
    e[3].rect = {70, 0, 80, 20};

    row.ApplyLayout();
    EXPECT_EQ(log, (CallLog{"a.Move(0,0,10,20)", "a.Show(1)", "a.SetCompact(1)", "combo.Move(10,0,60,150)",
                            "combo.Show(1)", "combo.SetCompact(0)", "off.Move(60,0,70,20)", "off.Show(0)",
                            "off.SetCompact(0)", "hidden.Move(70,0,80,20)", "hidden.Show(0)", "hidden.SetCompact(0)"}));
    // The entry keeps its own rectangle; the drop-down height goes only to the child.
    EXPECT_EQ(e[1].rect.bottom, 22);
}

TEST_F(ZComplexControlTest, UpdateChildSizesStoresEachChildsSizeForTheFont)
{
    row.Add(std::make_shared<SpyControl>("a", log, SIZE{30, 12}), 1);
    row.Add(std::make_shared<SpyControl>("b", log, SIZE{5, 40}), 2);
    LOGFONTW f{};
    // The spy logs the font's height, so -13 in the log proves that this font reached the
    // children.
    f.lfHeight = -13;
    row.UpdateChildSizes(&f);
    EXPECT_EQ(log, (CallLog{"a.GetPreferredSize(-13)", "b.GetPreferredSize(-13)"}));
    // Measuring fills only the preferred size of the entries; placing them is left to the layout.
    EXPECT_EQ(row.Entries()[0].preferred.cx, 30);
    EXPECT_EQ(row.Entries()[1].preferred.cy, 40);
}

TEST_F(ZComplexControlTest, EntriesStartVisibleNotCompactAndRefuseNoControl)
{
    const ZComplexControl::ChildEntry entry(std::make_shared<SpyControl>("a", log), 9);
    EXPECT_TRUE(entry.visible);
    EXPECT_FALSE(entry.compact);
    EXPECT_EQ(entry.id, 9u);
    EXPECT_EQ(entry.rect.right, 0);
    EXPECT_EQ(entry.preferred.cx, 0);
    // The constructor refuses a null control, so code that walks the entries can use their
    // controls without testing for null.
    EXPECT_THROW(ZComplexControl::ChildEntry(nullptr, 1), std::invalid_argument);
}

TEST_F(ZComplexControlTest, LayoutRequestsClimbToTheRoot)
{
    Composite root("root", log);
    root.isRoot = true;
    auto leaf = std::make_shared<SpyControl>("leaf", log);
    // The leaf is never added to the row's entries. The climb therefore follows the parent links
    // alone.
    leaf->SetParent(&row);
    row.SetParent(&root);
    leaf->RequestLayout();
    row.RequestLayout();
    // One request came from the leaf by way of the row, the other from the row itself.
    EXPECT_EQ(root.layoutRequests, 2);

    // Without a parent the request goes nowhere.
    SpyControl orphan("orphan", log);
    orphan.RequestLayout();
    EXPECT_EQ(root.layoutRequests, 2);
}

TEST_F(ZComplexControlTest, StateIsStoredAndStartsAtZero)
{
    SpyControl leaf("leaf", log);
    EXPECT_EQ(leaf.GetState(), 0);
    leaf.SetState(-3);
    EXPECT_EQ(leaf.GetState(), -3);
}

TEST_F(ZComplexControlTest, CentringMovesEveryEntryByTheOffsetOfTheVisibleOnes)
{
    struct Case {
        RECT content;
        std::vector<std::pair<RECT, bool>> entries;  // rectangle, visible
        // The distance between the midpoint of the content and that of the visible span, added to
        // both the left and right edges of the entries.
        LONG offset;
    };
    const Case cases[] = {
        // Visible span 0..30 in 0..100: (0 + 100) / 2 - (0 + 30) / 2 = 35.
        {{0, 0, 100, 10}, {{{0, 0, 10, 10}, true}, {{10, 0, 30, 10}, true}, {{30, 0, 90, 10}, false}}, 35},
        // Odd sums truncate toward zero: (-5 + 10) / 2 = 2, (-3 + 0) / 2 = -1.
        {{-5, 0, 10, 10}, {{{-3, 0, 0, 10}, true}}, 3},
        // No visible entry: the span is the content's own, the offset 0.
        {{4, 0, 50, 10}, {{{0, 0, 10, 10}, false}}, 0},
    };
    for (const Case& c : cases) {
        Composite composite("c", log);
        composite.content = c.content;
        for (const auto& [rect, visible] : c.entries) {
            composite.Add(std::make_shared<SpyControl>("e", log), 1);
            composite.Entries().back().rect = rect;
            composite.Entries().back().visible = visible;
        }
        // Hidden entries do not count towards the span but still move with the rest. In the first
        // case the hidden one goes from 30..90 to 65..125, past the content's right edge at 100.
        composite.CenterChildrenHorizontally();
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            // The expected edges come from the untouched case data, since the composite changes
            // its own copy of the rectangles. In the second case the offset is 2 - (-1) = 3, so
            // -3..0 becomes 0..3.
            EXPECT_EQ(composite.Entries()[i].rect.left, c.entries[i].first.left + c.offset);
            EXPECT_EQ(composite.Entries()[i].rect.right, c.entries[i].first.right + c.offset);
            EXPECT_EQ(composite.Entries()[i].rect.top, c.entries[i].first.top);
        }
    }
}

}  // namespace
