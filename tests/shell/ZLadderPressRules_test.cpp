#include "shell/ZLadderPressRules.h"

#include <gtest/gtest.h>

#include "module/typelib/VexaAxEnums.h"

namespace {
constexpr int kLeft = 1;
constexpr int kRight = 2;
using A = EZPressAction;
}  // namespace

TEST(ZLadderPressRules, PressesBecomeTheirActions)
{
    struct Case {
        const char* name;
        int column;
        int button;
        int mode;
        bool enabled;
        bool fastClick;
        bool notHover;
        bool consulted;
        bool marker;
        bool headsUp;
        ZPressOutcome expected;
    } cases[] = {
        {"fast click in market mode", eBuy, kLeft, 0, true, true, true, false, false, false, {A::eFastClick, true}},
        {"fast click while browsing", eSell, kLeft, 1, true, true, true, false, false, false, {A::eFastClick, false}},
        {"hover click is no fast click", eBuy, kLeft, 0, true, true, false, false, false, false, {A::eNothing, false}},
        {"right on an order cell cancels",
         eSell,
         kRight,
         2,
         true,
         false,
         true,
         false,
         false,
         false,
         {A::eCancelOrders, false}},
        {"right on a disabled order cell",
         eSell,
         kRight,
         7,
         false,
         false,
         true,
         false,
         false,
         false,
         {A::eNothing, true}},
        {"right on the marker", ePrice, kRight, 0, true, false, true, false, true, true, {A::eContextMenu, true}},
        {"right on the price: radial menu",
         ePrice,
         kRight,
         7,
         true,
         false,
         true,
         true,
         false,
         true,
         {A::eHeadsUpMenu, true}},
        {"right on the price: recentre",
         ePrice,
         kRight,
         1,
         true,
         false,
         true,
         false,
         false,
         false,
         {A::eRecentre, false}},
        {"right on the price, mode consulted",
         ePrice,
         kRight,
         0,
         true,
         false,
         true,
         true,
         false,
         false,
         {A::eNothing, true}},
        {"right on the volume", eVolume, kRight, 0, true, false, true, false, false, false, {A::eNothing, true}},
        {"left on the price drags",
         ePrice,
         kLeft,
         0,
         false,
         false,
         true,
         false,
         false,
         false,
         {A::eDragNewOrder, false}},
        {"left on the depth drags", eDOM, kLeft, 7, true, false, true, false, false, false, {A::eDragNewOrder, false}},
        {"left on the volume drags",
         eVolume,
         kLeft,
         1,
         true,
         false,
         true,
         false,
         false,
         false,
         {A::eDragNewOrder, false}},
        {"left on an enabled order cell", eBuy, kLeft, 0, true, false, true, false, false, false, {A::eNothing, false}},
        {"left on a disabled order cell", eBuy, kLeft, 0, false, false, true, false, false, false, {A::eNothing, true}},
        {"left on the average price", eAvgPrice, kLeft, 7, true, false, true, false, false, false, {A::eNothing, true}},
        {"middle button", ePrice, 4, 0, true, false, true, false, false, false, {A::eNothing, true}},
    };
    for (const Case& c : cases) {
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
        EXPECT_EQ(outcome.action, c.expected.action) << c.name;
        EXPECT_EQ(outcome.restoreMarketMode, c.expected.restoreMarketMode) << c.name;
    }
    // Rows outside the ladder end the press at once, without the restore.
    for (int row : {-1, 20}) {
        ZLadderPress press;
        press.row = row;
        press.rowCount = 20;
        press.fastClickCell = true;
        const ZPressOutcome outcome = ZLadderPressRules::ClassifyMainGridPress(press);
        EXPECT_EQ(outcome.action, A::eNothing);
        EXPECT_FALSE(outcome.restoreMarketMode);
    }
}

TEST(ZLadderPressRules, FastClickCellsAreFreeOrderCellsWithTheOrderColumnsBit)
{
    struct Case {
        int mode;
        int row;
        int column;
        int type;
        int fastClickMode;
        bool asked;
        bool fast;
    } cases[] = {
        {0, 3, 5, eBuy, Z_FASTCLICK_ON_BUYSELL, true, true},
        {1, 3, 0, eSell, Z_FASTCLICK_ON_BUYSELL | Z_FASTCLICK_ON_PRICE, true, true},
        {4, 3, 5, eBuy, Z_FASTCLICK_ON_BUYSELL, false, false},
        {5, 3, 5, eBuy, Z_FASTCLICK_ON_BUYSELL, false, false},
        {0, -1, 5, eBuy, Z_FASTCLICK_ON_BUYSELL, false, false},
        {0, 20, 5, eBuy, Z_FASTCLICK_ON_BUYSELL, false, false},
        {0, 3, -1, eBuy, Z_FASTCLICK_ON_BUYSELL, false, false},
        {0, 3, 12, 10, Z_FASTCLICK_ON_BUYSELL, false, false},
        {0, 3, 2, ePrice, Z_FASTCLICK_ON_BUYSELL | Z_FASTCLICK_ON_PRICE, false, false},
        {0, 3, 5, eBuy, Z_FASTCLICK_ON_PRICE, false, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const bool fast = ZLadderPressRules::IsFastClickCell(c.mode, c.row, 20, c.column, c.type, c.fastClickMode, [&] {
            asked = true;
            return true;
        });
        EXPECT_EQ(fast, c.fast) << c.mode << " " << c.row << " " << c.type;
        EXPECT_EQ(asked, c.asked) << c.mode << " " << c.row << " " << c.type;
    }
    EXPECT_FALSE(ZLadderPressRules::IsFastClickCell(0, 3, 20, 5, eBuy, Z_FASTCLICK_ON_BUYSELL, [] { return false; }));
}

TEST(ZLadderPressRules, DropsKeysAndSidesFollowTheColumns)
{
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eBuy, true), 37);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eSell, true), 39);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eBuy, false), 39);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(eSell, false), 37);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(ePrice, true), 0);
    EXPECT_EQ(ZLadderPressRules::GetDropColumnKey(10, true), 0);

    EXPECT_EQ(ZLadderPressRules::GetPopupSide(eBuy), 1);
    EXPECT_EQ(ZLadderPressRules::GetPopupSide(eSell), 2);
    EXPECT_EQ(ZLadderPressRules::GetPopupSide(ePrice), 0);

    // (ctrl, shift, alt, keypad 0) -> the key held alone.
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(true, false, false, false), 17);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, true, false, false), 16);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, false, true, false), 18);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, false, false, true), 96);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(false, false, false, false), 0);
    EXPECT_EQ(ZLadderPressRules::GetSingleModifierKey(true, false, true, false), 0);
}

TEST(ZLadderPressRules, KeyboardTradingAndTheStackedGridsKeys)
{
    EXPECT_TRUE(ZLadderPressRules::IsKeyboardTradingAllowed(true, false, 2));
    EXPECT_FALSE(ZLadderPressRules::IsKeyboardTradingAllowed(false, false, 0));
    EXPECT_TRUE(ZLadderPressRules::IsKeyboardTradingAllowed(true, true, 0));
    EXPECT_TRUE(ZLadderPressRules::IsKeyboardTradingAllowed(true, true, 7));
    EXPECT_FALSE(ZLadderPressRules::IsKeyboardTradingAllowed(true, true, 1));
    EXPECT_FALSE(ZLadderPressRules::IsKeyboardTradingAllowed(false, true, 0));

    EXPECT_TRUE(ZLadderPressRules::IsQuantityEntryKey('7', 2, false));
    EXPECT_FALSE(ZLadderPressRules::IsQuantityEntryKey('K', 2, true));  // the parser is asked in mode 5 only
    EXPECT_TRUE(ZLadderPressRules::IsQuantityEntryKey('K', 5, true));
    EXPECT_FALSE(ZLadderPressRules::IsQuantityEntryKey('7', 5, false));
    for (unsigned key : {0x08u, 0x0Du, 0x2Eu, 0x1Bu, 0x25u, 0x27u, 0x24u, 0x6Du})
        EXPECT_TRUE(ZLadderPressRules::IsQuantityEntryKey(key, 5, false)) << key;
    for (unsigned key : {0x21u, 0x6Bu, 0x26u})  // Page Up, keypad plus, Up go to the ladder
        EXPECT_FALSE(ZLadderPressRules::IsQuantityEntryKey(key, 0, false)) << key;
}
