/*
 * Checks the rules that turn a press on the ladder, or a key, into a decision; they are called
 * without an object. ClassifyMainGridPress takes a filled ZLadderPress and answers with an action
 * and whether the market mode is to be restored. IsFastClickCell decides about a cell from its
 * mode, position, column type and settings, and asks a callback last. The remaining rules map
 * columns to keys and sides, and tell which keys may trade or go to quantity entry.
 */
#include "shell/ZLadderPressRules.h"

#include <gtest/gtest.h>

#include "grid/ZGridColumn.h"
#include "grid/ZGridModeId.h"
#include "module/typelib/VexaAxEnums.h"

namespace {
constexpr int kLeft = 1;
constexpr int kRight = 2;
using A = EZPressAction;
}  // namespace

TEST(ZLadderPressRules, PressesBecomeTheirActions)
{
    // A left press in the market mode on an enabled cell that is no fast-click cell, unless a row says
    // otherwise.
    struct Case {
        const char* name;
        int column;
        int button = kLeft;
        int mode = eMarketMode;
        // Matters for order cells, where a right press on a disabled one does not cancel and asks
        // for the restore; a new-order drag from the price starts even on a disabled cell.
        bool enabled = true;
        bool fastClick = false;
        // False turns the fast click off: the press then ends like a plain left press on an
        // enabled order cell, with no action and no restore.
        bool notHover = true;
        // Steers a right press on the price: consulted with the radial menu available opens that
        // menu, consulted without it does nothing, and the browsing row that was not consulted
        // recentres.
        bool consulted = false;
        // Comes before the price rules: even with the radial menu available, a right press on the
        // marker opens the context menu.
        bool marker = false;
        bool headsUp = false;
        // The action, then whether to restore the market mode. A fast click gives true there in
        // the market mode and false while browsing prices.
        ZPressOutcome expected;
    };
    // One row a line, wider than the formatter's lines.
    // clang-format off
    const Case cases[] = {
        {.name = "fast click in market mode", .column = eBuy, .fastClick = true, .expected = {A::eFastClick, true}},
        {.name = "fast click while browsing", .column = eSell, .mode = eBrowsePricesMode, .fastClick = true, .expected = {A::eFastClick, false}},
        {.name = "hover click is no fast click", .column = eBuy, .fastClick = true, .notHover = false, .expected = {A::eNothing, false}},
        {.name = "right on an order cell cancels", .column = eSell, .button = kRight, .mode = eBrowseBuyOrdersMode, .expected = {A::eCancelOrders, false}},
        {.name = "right on a disabled order cell", .column = eSell, .button = kRight, .mode = eDynamicMarketMode, .enabled = false, .expected = {A::eNothing, true}},
        {.name = "right on the marker", .column = ePrice, .button = kRight, .marker = true, .headsUp = true, .expected = {A::eContextMenu, true}},
        {.name = "right on the price: radial menu", .column = ePrice, .button = kRight, .mode = eDynamicMarketMode, .consulted = true, .headsUp = true, .expected = {A::eHeadsUpMenu, true}},
        {.name = "right on the price: recentre", .column = ePrice, .button = kRight, .mode = eBrowsePricesMode, .expected = {A::eRecentre, false}},
        {.name = "right on the price, mode consulted", .column = ePrice, .button = kRight, .consulted = true, .expected = {A::eNothing, true}},
        {.name = "right on the volume", .column = eVolume, .button = kRight, .expected = {A::eNothing, true}},
        {.name = "left on the price drags", .column = ePrice, .enabled = false, .expected = {A::eDragNewOrder, false}},
        {.name = "left on the depth drags", .column = eDOM, .mode = eDynamicMarketMode, .expected = {A::eDragNewOrder, false}},
        {.name = "left on the volume drags", .column = eVolume, .mode = eBrowsePricesMode, .expected = {A::eDragNewOrder, false}},
        {.name = "left on an enabled order cell", .column = eBuy, .expected = {A::eNothing, false}},
        {.name = "left on a disabled order cell", .column = eBuy, .enabled = false, .expected = {A::eNothing, true}},
        {.name = "left on the average price", .column = eAvgPrice, .mode = eDynamicMarketMode, .expected = {A::eNothing, true}},
        {.name = "middle button", .column = ePrice, .button = 4, .expected = {A::eNothing, true}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh press for each row; row 3 of 20 is inside the ladder, so the outcome depends on
        // the case's fields.
        ZLadderPress press;
        press.row = 3;
        press.rowCount = 20;
        press.columnType = c.column;
        press.button = c.button;
        press.modeAtMouseDown = c.mode;
        press.cellEnabled = c.enabled;
        press.fastClickCell = c.fastClick;
        press.notHoverClick = c.notHover;
        press.modeConsulted = c.consulted;
        press.cursorOnMarker = c.marker;
        press.headsUpAvailable = c.headsUp;
        const ZPressOutcome outcome = ZLadderPressRules::ClassifyMainGridPress(press);
        // The two parts are compared apart, so a failure tells which one is wrong.
        EXPECT_EQ(outcome.action, c.expected.action) << c.name;
        EXPECT_EQ(outcome.restoreMarketMode, c.expected.restoreMarketMode) << c.name;
    }
    // Rows outside the ladder end the press at once, without the restore.
    for (int row : {-1, 20}) {
        ZLadderPress press;
        press.row = row;
        press.rowCount = 20;
        // Set so that the row check has to win over the fast-click rule; row -1 lies before the
        // first row and 20 just past the last, 19.
        press.fastClickCell = true;
        const ZPressOutcome outcome = ZLadderPressRules::ClassifyMainGridPress(press);
        EXPECT_EQ(outcome.action, A::eNothing);
        EXPECT_FALSE(outcome.restoreMarketMode);
    }
}

TEST(ZLadderPressRules, FastClickCellsAreFreeOrderCellsWithTheOrderColumnsBit)
{
    // With both bits set the price column is still refused, and the price bit alone does not open
    // the buy column: this rule goes by the order columns' bit.
    constexpr int kBoth = Z_FASTCLICK_ON_BUYSELL | Z_FASTCLICK_ON_PRICE;
    // A cell of the buy column inside the ladder, in the market mode, with the order columns' bit.
    struct Case {
        int mode = eMarketMode;
        int row = 3;
        int column = 5;
        int type = eBuy;
        int fastClickMode = Z_FASTCLICK_ON_BUYSELL;
        // Whether the callback must have been called. It is reached once mode, row, column and bit
        // have passed, so the refused rows here never run it.
        bool asked = false;
        bool fast = false;
    } cases[] = {
        {.asked = true, .fast = true},
        {.mode = eBrowsePricesMode, .column = 0, .type = eSell, .fastClickMode = kBoth, .asked = true, .fast = true},
        {.mode = eDragNewOrderMode},
        {.mode = eModifyMode},
        {.row = -1},
        {.row = 20},
        {.column = -1},
        {.column = 12, .type = Z_NO_COLUMN},
        {.column = 2, .type = ePrice, .fastClickMode = kBoth},
        {.fastClickMode = Z_FASTCLICK_ON_PRICE},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The callback is the last condition and records that it was called; it returns true, so a
        // false result comes from the checks before it.
        const bool fast = ZLadderPressRules::IsFastClickCell(c.mode, c.row, 20, c.column, c.type, c.fastClickMode, [&] {
            asked = true;
            return true;
        });
        EXPECT_EQ(fast, c.fast) << c.mode << " " << c.row << " " << c.type;
        EXPECT_EQ(asked, c.asked) << c.mode << " " << c.row << " " << c.type;
    }
    // The callback's false is final, even for a buy cell inside the ladder with the right bit set.
    EXPECT_FALSE(ZLadderPressRules::IsFastClickCell(0, 3, 20, 5, eBuy, Z_FASTCLICK_ON_BUYSELL, [] { return false; }));
}

TEST(ZLadderPressRules, DropsKeysAndSidesFollowTheColumns)
{
    // 37 and 39 are the key codes of the left and right arrows. True means buys on the left, so
    // turning the flag swaps the keys; a column without orders gives 0.
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eBuy, true), 37);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eSell, true), 39);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eBuy, false), 39);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eSell, false), 37);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(ePrice, true), 0);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(Z_NO_COLUMN, true), 0);

    // Buy is side 1 and sell side 2; the price column has no side and gives 0.
    EXPECT_EQ(ZLadderPressRules::GetPopupSide(eBuy), 1);
    EXPECT_EQ(ZLadderPressRules::GetPopupSide(eSell), 2);
    EXPECT_EQ(ZLadderPressRules::GetPopupSide(ePrice), 0);

    // (ctrl, shift, alt, keypad 0) -> the key held alone.
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(true, false, false, false), 17);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, true, false, false), 16);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, false, true, false), 18);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, false, false, true), 96);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, false, false, false), 0);
    // Two keys held together give 0, the same answer as none, so a caller cannot tell these apart.
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(true, false, true, false), 0);
}

TEST(ZLadderPressRules, KeyboardTradingAndTheStackedGridsKeys)
{
    // The first flag is required. The third argument counts once the second flag is set: 0 and 7
    // are then allowed and 1 is refused.
    EXPECT_TRUE(ZLadderPressRules::IsKeyboardTradingAllowed(true, false, 2));
    EXPECT_FALSE(ZLadderPressRules::IsKeyboardTradingAllowed(false, false, 0));
    EXPECT_TRUE(ZLadderPressRules::IsKeyboardTradingAllowed(true, true, 0));
    EXPECT_TRUE(ZLadderPressRules::IsKeyboardTradingAllowed(true, true, 7));
    EXPECT_FALSE(ZLadderPressRules::IsKeyboardTradingAllowed(true, true, 1));
    EXPECT_FALSE(ZLadderPressRules::IsKeyboardTradingAllowed(false, true, 0));

    EXPECT_TRUE(ZLadderPressRules::IsQuantityEntryKey('7', 2, false));
    EXPECT_FALSE(ZLadderPressRules::IsQuantityEntryKey('K', 2, true));  // the parser is asked in mode 5 only
    EXPECT_TRUE(ZLadderPressRules::IsQuantityEntryKey('K', 5, true));
    // In mode 5 the parser's answer decides even for digits: the 7 that mode 2 accepts is refused
    // here.
    EXPECT_FALSE(ZLadderPressRules::IsQuantityEntryKey('7', 5, false));
    // Editing keys pass in mode 5 although the parser says no: Backspace, Enter, Delete, Escape,
    // Left, Right, Home and keypad minus.
    for (unsigned key : {0x08u, 0x0Du, 0x2Eu, 0x1Bu, 0x25u, 0x27u, 0x24u, 0x6Du})
        EXPECT_TRUE(ZLadderPressRules::IsQuantityEntryKey(key, 5, false)) << key;
    for (unsigned key : {0x21u, 0x6Bu, 0x26u})  // Page Up, keypad plus, Up go to the ladder
        EXPECT_FALSE(ZLadderPressRules::IsQuantityEntryKey(key, 0, false)) << key;
}
