// The callback stubs answer so that nothing happens, and an owner's record keeps its implementations
// with the stubs in place of the missing ones.
#include <gtest/gtest.h>

#include "tests/grid/GridFixtures.h"

namespace gridtest {
namespace {

TEST(ZGridCallbacksTest, TheStubsAnswerSoThatNothingHappens)
{
    // All members are missing here, so the record is filled with stubs throughout.
    const ZGridCallbacks stubs = ZGridCallbacks{}.WithStubs();
    EXPECT_FALSE(stubs.keyboard->OnTypedChar('Q', 0));
    EXPECT_FALSE(stubs.ui->IsActionCell(0, 0));
    EXPECT_FALSE(stubs.trading->IsOrderHotSpot(1, 0, 0));
    // True is the passive answer here, as it forbids the drag; the other questions are answered
    // with false or nothing.
    EXPECT_TRUE(stubs.dragging->IsDragDisabled(0));
    EXPECT_FALSE(stubs.dragging->CanDragNewOrder());
    EXPECT_FALSE(stubs.dragging->CanDragOrder());
    EXPECT_FALSE(stubs.dragging->IsOrderEntryActive());
    EXPECT_TRUE(stubs.dragging->GetDraggedOrderIds().empty());
    // Both are preset to a valid-looking cell to show that the stub overwrites them when it finds
    // no target.
    int column = 3, row = 4;
    EXPECT_FALSE(stubs.ui->FindDropTarget(column, row, true));
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(-1, -1));
    ZOrderType first = ZOrderType::Limit(false, false, false), second = ZOrderType::Market();
    int quantity = 5;
    EXPECT_FALSE(stubs.dragging->CanStartDrag(eSell, first, second, quantity));
    EXPECT_TRUE(first.IsUndefined() && second.IsUndefined());
    EXPECT_EQ(quantity, 0);
    double price = 1, last = 2, bid = 3, ask = 4;
    // Both types are set to Market within the argument list, since CanStartDrag has already made
    // them undefined and would hide a stub that writes nothing.
    stubs.ui->GetClickOrderTypes(price, last, bid, ask, first = ZOrderType::Market(), second = ZOrderType::Market());
    EXPECT_TRUE(first.IsUndefined() && second.IsUndefined());
    // A new default settings object each time, owned by the caller.
    ZCellLayoutSettingsPtr a = stubs.ui->GetCellLayoutSettings({}), b = stubs.ui->GetCellLayoutSettings({});
    ASSERT_TRUE(a && b);
    // The two pointers are held together, so an address cannot have been used twice.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetMargin4(), 2);
    EXPECT_FALSE(a->IsSmallFont());
}

TEST(ZGridCallbacksTest, TheOwnersImplementationsStayAndTheMissingOnesBecomeStubs)
{
    RecordingGridOwner owner;
    const ZGridCallbacks installed = ZGridCallbacks{nullptr, &owner, &owner, nullptr, nullptr}.WithStubs();
    EXPECT_EQ(installed.mouse, &owner);
    EXPECT_EQ(installed.ui, &owner);
    // ZGridStub gives the same object at each call for a stub type, so the address tells whether
    // the gap was filled with it.
    EXPECT_EQ(installed.keyboard, &ZGridStub<ZGridKeyboardEventsStub>());
    EXPECT_EQ(installed.dragging, &ZGridStub<ZGridDraggingOperationsStub>());
    EXPECT_EQ(installed.trading, &ZGridStub<ZGridTradingOperationsStub>());
    installed.mouse->OnCellDoubleClick(3, 2);
    // Goes to the stub, so the owner's list gains nothing from it.
    installed.keyboard->OnKeyDown('A', 0);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnCellDoubleClick 3 2"}));
    // With every member supplied, WithStubs leaves the owner in place.
    const ZGridCallbacks all = owner.All().WithStubs();
    EXPECT_EQ(all.trading, &owner);
}

}  // namespace
}  // namespace gridtest
