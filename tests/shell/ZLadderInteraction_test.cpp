/*
 * Feeds a ladder interaction object with key, drag, drop and press events and checks what it
 * answers and what it remembers between them. The state covers whether CTRL served something else,
 * the column a drag came from with its CTRL and sweep flags, and whether the last press inside the
 * ladder was a fast click. A drag runs from StartDrag to Drop or CancelDrag, and a new-order drop
 * also needs EndNewOrderDrop before the drag's state is gone.
 */
#include "shell/ZLadderInteraction.h"

#include <gtest/gtest.h>

#include "grid/ZGridModeId.h"
#include "platform/window/keyboard.h"

namespace {
constexpr ZModifierKeys kNoKeys{};
constexpr ZModifierKeys kCtrl{.shift = false, .ctrl = true, .alt = false};
}  // namespace

TEST(ZLadderInteraction, ACtrlTapBrowsesByModeUnlessCtrlServedAnotherKey)
{
    struct Case {
        int mode;
        EZCtrlTap tap;
    } cases[] = {
        {eMarketMode, EZCtrlTap::eFirstOrders},
        {eDynamicMarketMode, EZCtrlTap::eFirstOrders},
        {eBrowsePricesMode, EZCtrlTap::eFirstOrders},
        {eDynamicBrowsePricesMode, EZCtrlTap::eFirstOrders},
        {eBrowseBuyOrdersMode, EZCtrlTap::eNextOrder},
        {eBrowseSellOrdersMode, EZCtrlTap::eNextOrder},
        {eDragNewOrderMode, EZCtrlTap::eNothing},
        {eModifyMode, EZCtrlTap::eNothing},
        {eTrelvoMode, EZCtrlTap::eNothing},
    };
    for (const Case& c : cases) {
        // A new object for each mode, so that no CTRL use carries over from the row before.
        ZLadderInteraction interaction;
        EXPECT_EQ(interaction.CtrlReleased(c.mode), c.tap) << c.mode;
        // CTRL itself, or another key without CTRL, leaves the tap as it is.
        interaction.KeyDown({VK_CONTROL, kCtrl});
        // The modifiers come with the event itself, so the CTRL press just before does not turn
        // this key into a CTRL combination.
        interaction.KeyDown({VK_UP, kNoKeys});
        EXPECT_EQ(interaction.CtrlReleased(c.mode), c.tap) << c.mode;
        // Another key while CTRL is down spends the next release only.
        interaction.KeyDown({VK_UP, kCtrl});
        EXPECT_EQ(interaction.CtrlReleased(c.mode), EZCtrlTap::eNothing) << c.mode;
        // The release above used up the mark, so this one gives the mode's tap again: while
        // browsing buy orders the releases read next order, nothing, next order.
        EXPECT_EQ(interaction.CtrlReleased(c.mode), c.tap) << c.mode;
        // So does a fast click while CTRL is down.
        interaction.SetCtrlUsed(true);
        EXPECT_EQ(interaction.CtrlReleased(c.mode), EZCtrlTap::eNothing) << c.mode;
    }
    // True puts the buy orders on the left and false the sell orders; OtherOrdersMode swaps the
    // two modes and needs no flag.
    EXPECT_EQ(ZLadderInteraction::LeftOrdersMode(true), eBrowseBuyOrdersMode);
    EXPECT_EQ(ZLadderInteraction::RightOrdersMode(true), eBrowseSellOrdersMode);
    EXPECT_EQ(ZLadderInteraction::LeftOrdersMode(false), eBrowseSellOrdersMode);
    EXPECT_EQ(ZLadderInteraction::OtherOrdersMode(eBrowseSellOrdersMode), eBrowseBuyOrdersMode);
    EXPECT_EQ(ZLadderInteraction::OtherOrdersMode(eBrowseBuyOrdersMode), eBrowseSellOrdersMode);
}

TEST(ZLadderInteraction, ADragStartKeepsItsColumnAndCtrlByColumnAndMode)
{
    // A drag from the column with CTRL down, in the market mode, of a valid contract without the sweep
    // option, unless a row says otherwise.
    struct Case {
        const char* name;
        EColumnType column;
        // The rows name their fields and must follow this declaration order; a field left out
        // takes the default given here.
        int mode = eMarketMode;
        bool invalidContract = false;
        bool sweepOption = false;
        EZDragStart start;
        // The column remembered after StartDrag: a refused start, or one without a valid contract,
        // leaves Z_NO_COLUMN.
        EColumnType kept;
        // CTRL is held in all the rows, yet it is kept just for new-order and sweep drags; a drag
        // that modifies orders does not keep it.
        bool ctrlKept;
    };
    // One row a line, wider than the formatter's lines.
    // clang-format off
    const Case cases[] = {
        {.name = "price", .column = ePrice, .start = EZDragStart::eNewOrder, .kept = ePrice, .ctrlKept = true},
        {.name = "volume", .column = eVolume, .start = EZDragStart::eNewOrder, .kept = eVolume, .ctrlKept = true},
        {.name = "depth with the sweep option", .column = eDOM, .sweepOption = true, .start = EZDragStart::eSweep, .kept = eDOM, .ctrlKept = true},
        {.name = "depth without it", .column = eDOM, .start = EZDragStart::eRefused, .kept = Z_NO_COLUMN, .ctrlKept = false},
        {.name = "buy orders", .column = eBuy, .start = EZDragStart::eModifyOrders, .kept = eBuy, .ctrlKept = false},
        {.name = "sell orders while modifying", .column = eSell, .mode = eModifyMode, .start = EZDragStart::eRefused, .kept = Z_NO_COLUMN, .ctrlKept = false},
        {.name = "average price", .column = eAvgPrice, .start = EZDragStart::eRefused, .kept = Z_NO_COLUMN, .ctrlKept = false},
        {.name = "no valid contract", .column = ePrice, .invalidContract = true, .start = EZDragStart::eNoContract, .kept = Z_NO_COLUMN, .ctrlKept = false},
    };
    // clang-format on
    for (const Case& c : cases) {
        ZLadderInteraction interaction;
        EXPECT_EQ(interaction.StartDrag(c.column, kCtrl, c.mode, c.invalidContract, c.sweepOption), c.start) << c.name;
        EXPECT_EQ(interaction.GetDragSourceColumn(), c.kept) << c.name;
        EXPECT_EQ(interaction.IsCtrlAtDragStart(), c.ctrlKept) << c.name;
    }
    ZLadderInteraction interaction;
    // The price column can keep CTRL, as the table shows, so the false below comes from the keys
    // passed in.
    interaction.StartDrag(ePrice, kNoKeys, eBrowsePricesMode, false, false);
    EXPECT_FALSE(interaction.IsCtrlAtDragStart());
}

TEST(ZLadderInteraction, ADropEndsTheDragByMode)
{
    ZLadderInteraction interaction;
    interaction.StartDrag(eDOM, kCtrl, eMarketMode, false, true);
    interaction.SetSweepLimit(true);
    // A drop in a browsing mode asks for nothing and does not end the drag: the depth column is
    // still remembered.
    EXPECT_EQ(interaction.Drop(eBrowsePricesMode), EZDropAction::eNothing);
    EXPECT_EQ(interaction.GetDragSourceColumn(), eDOM);
    // A new order's drop keeps the drag's state until the order is placed.
    EXPECT_EQ(interaction.Drop(eDragNewOrderMode), EZDropAction::ePlaceNewOrder);
    EXPECT_TRUE(interaction.IsSweepDrag(true));
    EXPECT_TRUE(interaction.IsCtrlAtDragStart());
    EXPECT_TRUE(interaction.IsSweepLimit());
    // Clears the column, CTRL and the sweep limit in one call, to be made once the order is placed
    // and these values are no longer needed.
    interaction.EndNewOrderDrop();
    EXPECT_EQ(interaction.GetDragSourceColumn(), Z_NO_COLUMN);
    EXPECT_FALSE(interaction.IsCtrlAtDragStart());
    EXPECT_FALSE(interaction.IsSweepLimit());

    interaction.StartDrag(eSell, kNoKeys, eBrowseSellOrdersMode, false, false);
    // Unlike a new order, a modification clears the column within Drop itself, so a caller that
    // needs the source column must read it beforehand.
    EXPECT_EQ(interaction.Drop(eModifyMode), EZDropAction::eModifyOrders);
    EXPECT_EQ(interaction.GetDragSourceColumn(), Z_NO_COLUMN);

    interaction.StartDrag(ePrice, kNoKeys, eMarketMode, false, false);
    interaction.CancelDrag();
    EXPECT_EQ(interaction.GetDragSourceColumn(), Z_NO_COLUMN);
}

TEST(ZLadderInteraction, APressInsideTheLadderRemembersWhetherItWasAFastClick)
{
    ZLadderInteraction interaction;
    ZLadderPress press;
    press.row = 3;
    // Rows count from 0, so these run from 0 to 19 and the row 20 used below is the first one
    // outside.
    press.rowCount = 20;
    press.columnType = eBuy;
    press.button = 1;
    press.cellEnabled = true;
    press.fastClickCell = true;
    EXPECT_EQ(interaction.Press(press).action, EZPressAction::eFastClick);
    EXPECT_TRUE(interaction.IsFastClickInProgress());
    // A press outside the rows leaves the memory as it is; another press inside replaces it.
    press.row = 20;
    // Cleared together with the row change: if the outside press were recorded, the memory would
    // turn false and the check below would fail.
    press.fastClickCell = false;
    EXPECT_EQ(interaction.Press(press).action, EZPressAction::eNothing);
    EXPECT_TRUE(interaction.IsFastClickInProgress());
    press.row = 4;
    // Called for its side effect: row 4 is inside and its cell is no fast-click cell, so the
    // remembered true is overwritten.
    interaction.Press(press);
    EXPECT_FALSE(interaction.IsFastClickInProgress());
}
