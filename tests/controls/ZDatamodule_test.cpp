/*
 * Checks a document that holds an instrument, an order type and a quantity, together with the
 * views that watch it. Views form a tree of their own: attaching a parent attaches its
 * descendants, and a setter on the document then calls OnDatamoduleChanged on the attached views.
 * The tree and the attachment are separate links, and the tests cut one while checking that the
 * other holds. Views and documents can be destroyed in either order, each side dropping its
 * pointers to the other. A view without a document reads a default one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/ZDatamoduleUser.h"

namespace {

using Log = std::vector<std::string>;

// A control's view: logs its name on every change and reads the quantity it sees.
class View : public ZDatamoduleUser<ZDatamodule> {
public:
    // Keeps a reference to the log, so the log must outlive the view; the fixture owns it for that
    // reason.
    View(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    // Reads the document from inside the notification, which proves that the new value is already
    // stored when the views are told.
    void OnDatamoduleChanged() override
    {
        log_.push_back(name_);
        seenQuantity = GetDatamodule().GetQuantity();
    }
    // Starts at -1, a value the tests never set, so a view that was not notified can be told from
    // one that saw 0.
    int seenQuantity = -1;

private:
    std::string name_;
    Log& log_;
};

class ZDatamoduleTest : public ::testing::Test {
protected:
    Log log;
};

TEST_F(ZDatamoduleTest, StartsWithoutAnInstrument)
{
    const ZDatamodule module;
    EXPECT_EQ(module.GetSymbolInfo().contractType, Z_NO_CONTRACT_TYPE);
    EXPECT_EQ(static_cast<int>(module.GetSymbolInfo().contractType), 6);
    EXPECT_TRUE(module.GetOrderType().IsUndefined());
    EXPECT_EQ(module.GetQuantity(), 0);
    EXPECT_EQ(module.GetSymbolInfo().TickSize, OM_NO_PRICE);
    EXPECT_FALSE(module.IsOption());
    EXPECT_FALSE(module.IsBond());
}

TEST_F(ZDatamoduleTest, AttachingUpdatesTheCompositeFirstThenEachChildOnce)
{
    ZDatamodule module;
    View panel("panel", log), row1("row1", log), row2("row2", log), indicator("indicator", log);
    row1.SetParentView(&panel);
    row2.SetParentView(&panel);
    indicator.SetParentView(&row1);
    EXPECT_TRUE(log.empty());  // a parent that is not attached only links its children

    // No view is attached yet, so this logs nothing, and the four entries counted below all come
    // from Attach.
    module.SetQuantity(5);
    panel.Attach(&module);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "panel");
    // The order of siblings is left open: only the count for each is checked, along with the rule
    // that a parent comes before its own children.
    EXPECT_EQ(std::count(log.begin(), log.end(), "row1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "indicator"), 1);
    // A grandchild comes after its own parent.
    EXPECT_LT(std::find(log.begin(), log.end(), "row1"), std::find(log.begin(), log.end(), "indicator"));
    EXPECT_EQ(indicator.seenQuantity, 5);
    EXPECT_EQ(module.GetViewCount(), 4u);

    // A child linked to an attached parent is attached at once.
    log.clear();
    View late("late", log);
    // Linking to an attached parent notifies the new view alone; the views already attached are
    // not told again.
    late.SetParentView(&panel);
    EXPECT_EQ(log, Log{"late"});
    EXPECT_EQ(late.GetDocument(), &module);
}

TEST_F(ZDatamoduleTest, SettersNotifyEveryViewExceptAnUnchangedOrderType)
{
    ZDatamodule module;
    View a("a", log), b("b", log);
    a.Attach(&module);
    b.Attach(&module);
    log.clear();

    module.SetQuantity(0);  // unchanged values still notify
    // Two views are attached, so each notification adds two entries: 2, 4 and 6, then still 6 for
    // the equal order type, then 8.
    EXPECT_EQ(log.size(), 2u);
    module.SetSymbolInfo(module.GetSymbolInfo());
    EXPECT_EQ(log.size(), 4u);

    const ZOrderType limit = ZOrderType::Limit(false, false, false);
    module.SetOrderType(limit);
    EXPECT_EQ(log.size(), 6u);
    module.SetOrderType(ZOrderType::Limit(false, false, false));  // equal in type, bits and flag
    EXPECT_EQ(log.size(), 6u);
    module.SetOrderType(ZOrderType::Limit(false, false, false, OM_AGG_FLG_AGGRESSIVE));  // the flag alone
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(module.GetOrderType().GetAggressiveFlag(), OM_AGG_FLG_AGGRESSIVE);
}

TEST_F(ZDatamoduleTest, AttachingElsewhereMovesTheView)
{
    ZDatamodule first, second;
    View view("v", log);
    view.Attach(&first);
    // Attaching takes the view off its former document first, so it is never counted by both.
    view.Attach(&second);
    EXPECT_EQ(first.GetViewCount(), 0u);
    EXPECT_EQ(second.GetViewCount(), 1u);
    log.clear();
    first.SetQuantity(3);
    EXPECT_TRUE(log.empty());
    second.SetQuantity(4);
    EXPECT_EQ(view.seenQuantity, 4);

    view.Detach();
    EXPECT_EQ(view.GetDocument(), nullptr);
    EXPECT_EQ(second.GetViewCount(), 0u);
}

TEST_F(ZDatamoduleTest, DestroyingTheDocumentLeavesItsViewsOnTheDefault)
{
    // Declared outside the block below so that both views outlive the document.
    View parent("parent", log), child("child", log);
    child.SetParentView(&parent);
    {
        ZDatamodule module;
        module.SetQuantity(9);
        parent.Attach(&module);
        EXPECT_EQ(child.GetDatamodule().GetQuantity(), 9);
        log.clear();
    }
    EXPECT_TRUE(log.empty());  // not notified of the destruction
    EXPECT_EQ(parent.GetDocument(), nullptr);
    EXPECT_EQ(child.GetDocument(), nullptr);
    // The quantity was 9 a moment ago. With the document gone, GetDatamodule falls back to the
    // default, whose quantity is 0, so callers always get a usable reference.
    EXPECT_EQ(child.GetDatamodule().GetQuantity(), 0);
    EXPECT_EQ(static_cast<int>(child.GetDatamodule().GetSymbolInfo().contractType), 6);
    EXPECT_EQ(child.GetParentView(), &parent);  // the tree stays
}

TEST_F(ZDatamoduleTest, DestroyingViewsUnlinksThemFromDocumentAndTree)
{
    ZDatamodule module;
    auto parent = std::make_unique<View>("parent", log);
    auto child = std::make_unique<View>("child", log);
    View grandchild("grandchild", log);
    child->SetParentView(parent.get());
    // Builds a chain of three, so that removing the middle view tests the links on both sides of
    // it.
    grandchild.SetParentView(child.get());
    parent->Attach(&module);
    EXPECT_EQ(module.GetViewCount(), 3u);

    // The parent forgets the destroyed view and the grandchild is left without a parent; it is not
    // handed up to the view above.
    child.reset();
    EXPECT_EQ(module.GetViewCount(), 2u);
    EXPECT_TRUE(parent->GetChildViews().empty());
    EXPECT_EQ(grandchild.GetParentView(), nullptr);
    EXPECT_EQ(grandchild.GetDocument(), &module);  // stays attached

    log.clear();
    module.SetQuantity(1);
    // The parent and the grandchild, the two views still attached.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ZDatamoduleTest, RemovingFromTheParentKeepsTheDocument)
{
    ZDatamodule module;
    View parent("parent", log), child("child", log), other("other", log);
    child.SetParentView(&parent);
    parent.Attach(&module);
    // Cuts only the tree link. The child stays attached and has to be detached separately if it
    // should stop listening.
    child.RemoveFromParent();
    EXPECT_TRUE(parent.GetChildViews().empty());
    EXPECT_EQ(child.GetDocument(), &module);

    // A view given a second parent leaves the first, so the first never keeps it.
    child.SetParentView(&parent);
    // Setting a new parent removes the view from the old parent's set as well, so no explicit
    // RemoveFromParent is needed in between.
    child.SetParentView(&other);
    EXPECT_TRUE(parent.GetChildViews().empty());
    EXPECT_EQ(other.GetChildViews().count(&child), 1u);
    EXPECT_EQ(child.GetParentView(), &other);
}

TEST_F(ZDatamoduleTest, InstrumentQueries)
{
    // A call must be an option and its symbol must start with a capital C. An empty symbol, a
    // lower-case c, and a bond whose symbol is C are all answered with false.
    const struct {
        eZContractType type;
        const wchar_t* symbol;
        bool option, bond, call;
    } cases[] = {
        {eCTOption, L"C ES 1200", true, false, true}, {eCTOption, L"P ES 1200", true, false, false},
        {eCTOption, L"", true, false, false},         {eCTOption, L"c lower", true, false, false},
        {eCTBond, L"C", false, true, false},
    };
    for (const auto& c : cases) {
        ZDatamodule module;
        ZSymbolInfo info;
        info.contractType = c.type;
        info.Symbol = c.symbol;
        module.SetSymbolInfo(info);
        EXPECT_EQ(module.IsOption(), c.option) << c.symbol;
        EXPECT_EQ(module.IsBond(), c.bond) << c.symbol;
        EXPECT_EQ(module.IsCallOption(), c.call) << c.symbol;
    }
    ZDatamodule module;
    ZSymbolInfo info;
    info.ShortSymbol = L"ESZ";
    info.ShortSymbol2 = L"8";
    info.Symbol = L"ES";
    info.TickSize = 0.25;
    info.scaleLow = 2;
    info.scaleHigh = 3;
    module.SetSymbolInfo(info);
    // The two short symbols joined, ESZ and 8, while GetSymbol answers the separate Symbol field.
    EXPECT_EQ(module.GetDisplayName(), L"ESZ8");
    EXPECT_EQ(module.GetSymbol(), L"ES");
    EXPECT_EQ(module.GetTickSize(), 0.25);
    EXPECT_EQ(module.GetScaleLow(), 2);
    EXPECT_EQ(module.GetScaleHigh(), 3);
}

}  // namespace
