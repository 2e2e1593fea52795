// The rules by which the shell reads a press, a drop or a key on its main ladder: what a mouse press
// becomes, which cells take fast clicks, which column key a drop trades, and which keys keyboard
// trading and the stacked-orders grid take. They read only what they are given; the shell asks the
// ladder and acts on the answer.
#pragma once

#include <functional>

#include "grid/ZGridColumn.h"

// What a mouse press on the main ladder does.
enum class EZPressAction {
    eNothing,
    eFastClick,
    eCancelOrders,  // the working orders of the cell, cancelled as by a right click
    eContextMenu,   // the ladder's menu of the study marker under the cursor
    eHeadsUpMenu,   // the radial menu at the cursor
    eRecentre,      // the main ladder recentred without scrolling
    eDragNewOrder,  // the pressed column becomes the pending column of eDragNewOrderMode
};

// One press as the ladder reports it, with the shell's answers it depends on.
struct ZLadderPress {
    int row = -1;
    int rowCount = 0;
    int columnType = Z_NO_COLUMN;  // EColumnType of the pressed column
    int button = 0;                // 1 left, 2 right
    bool cellEnabled = false;
    bool modeConsulted = false;
    bool notHoverClick = true;
    int modeAtMouseDown = 0;        // EZGridModeId
    bool fastClickCell = false;     // the shell's IsFastClickCell for the cell and button
    bool cursorOnMarker = false;    // the cursor lies on the cell's study marker
    bool headsUpAvailable = false;  // the radial menu is enabled and a router attached
};

struct ZPressOutcome {
    EZPressAction action = EZPressAction::eNothing;
    // The ladder returns to its market mode afterwards.
    bool restoreMarketMode = false;
};

struct ZLadderPressRules {
    // The main ladder's mouse-down.
    static ZPressOutcome ClassifyMainGridPress(const ZLadderPress& press);
    // Whether a press on the cell is a fast click: not while a new order is dragged or orders are
    // modified (eDragNewOrderMode, eModifyMode), only inside the ladder, only on the order columns and
    // only with the order columns' fast-click bit; then the ladder's word (asked last) decides.
    static bool IsFastClickCell(int modeId, int row, int rowCount, int column, int columnType, int fastClickMode,
                                const std::function<bool()>& cellFreeForDrop);
    // The column key of a drop of a new order: 37 on the left and 39 on the right order column; 0
    // on any other column.
    static int GetDropColumnKey(int targetColumnType, bool buyFirst);
    // The modifier key held alone, of CTRL 17, SHIFT 16, ALT 18 and keypad 0 96; 0 for none or several.
    static int GetSingleModifierKey(bool ctrl, bool shift, bool alt, bool numpad0);
    // The keyboard-trading flag; an instrument of no valid contract type trades from the keyboard only
    // in the market modes (eMarketMode, eDynamicMarketMode).
    static bool IsKeyboardTradingAllowed(bool enabled, bool invalidContract, int modeId);
    // The side the stacked-orders window lists for the current column: 1 buy, 2 sell, 0 neither.
    static int GetPopupSide(int columnType);
    // Whether the stacked-orders grid keeps a key: in the modify mode what the modify quantity parser
    // takes, else digits and Backspace; always the editing and closing keys.
    static bool IsQuantityEntryKey(unsigned key, int modeId, bool modifyParserAccepts);
};
