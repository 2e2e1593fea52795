// The callback stubs answer so that nothing happens, and an owner's record keeps its implementations
// with the stubs in place of the missing ones; the column layout maps types to grid columns.
#include <gtest/gtest.h>

#include "grid/ZGridColumn.h"
#include "tests/grid/GridFixtures.h"

namespace gridtest {
namespace {

TEST(ZGridCallbacksTest, TheStubsAnswerSoThatNothingHappens)
{
    // An empty record, so every member used below is a stub.
    const ZGridCallbacks stubs = ZGridCallbacks{}.WithStubs();
    EXPECT_FALSE(stubs.keyboard->OnTypedChar('Q', 0));
    EXPECT_FALSE(stubs.ui->IsActionCell(0, 0));
    EXPECT_FALSE(stubs.trading->IsOrderHotSpot(1, 0, 0));
    // The one question where true is the answer that blocks: a drag is disabled for the column.
    EXPECT_TRUE(stubs.dragging->IsDragDisabled(0));
    EXPECT_FALSE(stubs.dragging->CanDragNewOrder());
    EXPECT_FALSE(stubs.dragging->CanDragOrder());
    EXPECT_FALSE(stubs.dragging->IsOrderEntryActive());
    EXPECT_TRUE(stubs.dragging->GetDraggedOrderIds().empty());
    // Start values other than the expected ones, so that -1 and -1 can only come from the stub
    // writing both.
    int column = 3, row = 4;
    EXPECT_FALSE(stubs.ui->FindDropTarget(column, row, true));
    EXPECT_EQ(std::make_pair(column, row), std::make_pair(-1, -1));
    ZOrderType first = ZOrderType::Limit(false, false, false), second = ZOrderType::Market();
    int quantity = 5;
    // A refusal also clears what the caller passed in: both order types become undefined and the
    // quantity 0.
    EXPECT_FALSE(stubs.dragging->CanStartDrag(eSell, first, second, quantity));
    EXPECT_TRUE(first.IsUndefined() && second.IsUndefined());
    EXPECT_EQ(quantity, 0);
    double price = 1, last = 2, bid = 3, ask = 4;
    // The assignments inside the call set both types to Market again. Without them the check below
    // would pass on what CanStartDrag left behind.
    stubs.ui->GetClickOrderTypes(price, last, bid, ask, first = ZOrderType::Market(), second = ZOrderType::Market());
    EXPECT_TRUE(first.IsUndefined() && second.IsUndefined());
    // A new default settings object each time, owned by the caller.
    ZCellLayoutSettingsPtr a = stubs.ui->GetCellLayoutSettings({}), b = stubs.ui->GetCellLayoutSettings({});
    ASSERT_TRUE(a && b);
    // Both objects are alive at this point, so different addresses prove two objects.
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
    // A missing member is filled with the stub's single shared instance, which is why comparing
    // addresses is enough.
    EXPECT_EQ(installed.keyboard, &ZGridKeyboardEventsStub::Instance());
    EXPECT_EQ(installed.dragging, &ZGridDraggingOperationsStub::Instance());
    EXPECT_EQ(installed.trading, &ZGridTradingOperationsStub::Instance());
    // The click reaches the owner and is recorded. The key goes to the stub and leaves no trace,
    // so the list below holds one call.
    installed.mouse->OnCellDoubleClick(3, 2);
    installed.keyboard->OnKeyDown('A', 0);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnCellDoubleClick 3 2"}));
    const ZGridCallbacks all = owner.All().WithStubs();
    EXPECT_EQ(all.trading, &owner);
}

TEST(ZGridColumnLayoutTest, TypesMapToGridColumnsAndMovingRemapsThem)
{
    ZGridColumnLayout layout;
    // Columns are numbered in the order they are added: eSell is 0, eBuy 5 and eLastType 9.
    for (EColumnType type : {eSell, eVolume, ePrice, eDOM, eDOMBar, eBuy, eCumDOM, eCumDOMBar, eAvgPrice, eLastType})
        layout.Add(ZGridColumn{type, type == eSell, ZGridColumn::kNoAction});
    EXPECT_EQ(layout.Count(), 10);
    // One past the last column and one before the first: both give no type rather than reading
    // outside the list.
    EXPECT_EQ(layout.GetColumnType(10), Z_NO_COLUMN);
    EXPECT_EQ(layout.GetColumnType(-1), Z_NO_COLUMN);
    EXPECT_EQ(layout.GetColumnIndex(Z_NO_COLUMN), -1);
    EXPECT_EQ(layout.GetColumnIndex(static_cast<EColumnType>(-3)), -1);
    EXPECT_EQ(layout.GetColumnIndex(eBuy), 5);
    EXPECT_TRUE(layout.IsColumnEnabled(0));

    // The second argument is the place the column ends up in, and those between shift by one.
    // Moving 2 to 0 turns eSell, eVolume, ePrice into ePrice, eSell, eVolume; the lookup by type
    // must follow.
    EXPECT_TRUE(layout.MoveColumn(2, 0));
    EXPECT_EQ(layout.GetColumnType(0), ePrice);
    EXPECT_EQ(layout.GetColumnType(1), eSell);
    EXPECT_EQ(layout.GetColumnType(2), eVolume);
    EXPECT_EQ(layout.GetColumnIndex(ePrice), 0);
    EXPECT_EQ(layout.GetColumnIndex(eSell), 1);
    EXPECT_TRUE(layout.MoveColumn(0, 9));
    EXPECT_EQ(layout.GetColumnIndex(ePrice), 9);
    // A move to its own place counts as done, while an index outside 0 to 9 at either end is
    // refused.
    EXPECT_TRUE(layout.MoveColumn(4, 4));
    EXPECT_FALSE(layout.MoveColumn(-1, 2));
    EXPECT_FALSE(layout.MoveColumn(3, 10));

    // A type outside the enumeration takes a column but no mapping.
    layout.Add(ZGridColumn{static_cast<EColumnType>(42), false, ZGridColumn::kNoAction});
    EXPECT_EQ(layout.Count(), 11);
    EXPECT_EQ(layout.GetColumnType(10), static_cast<EColumnType>(42));
    // eSell has been column 0 since ePrice went to the end, so a column put before it makes it 1.
    // The unmapped type must not upset the mapping of the others.
    EXPECT_TRUE(layout.MoveColumn(10, 0));
    EXPECT_EQ(layout.GetColumnIndex(eSell), 1);
}

}  // namespace
}  // namespace gridtest
