/*
 * Stateless decisions that turn facts about a press, a drop or a key into an action, a key code or
 * a yes or no. A mouse press runs through a fixed order of tests (row range, fast click, right
 * button, left button), and the first that matches decides. IsFastClickCell has to be asked
 * beforehand, because its answer enters through ZLadderPress::fastClickCell.
 */
#include "shell/ZLadderPressRules.h"

#include "grid/ZGridColumn.h"
#include "grid/ZGridModeId.h"
#include "module/typelib/VexaAxEnums.h"
#include "tools/quantity/CQuantityParser.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

bool IsOrderColumn(int columnType) { return columnType == eBuy || columnType == eSell; }

EZPressAction ClassifyRightPress(const ZLadderPress& press)
{
    if (IsOrderColumn(press.columnType))
        return EZPressAction::eCancelOrders;
    if (press.columnType != ePrice)
        return EZPressAction::eNothing;
    if (press.cursorOnMarker)
        return EZPressAction::eContextMenu;
    if (press.headsUpAvailable)
        return EZPressAction::eHeadsUpMenu;
    // modeConsulted suppresses only this last fallback; a marker or an available radial menu wins
    // regardless of it.
    return press.modeConsulted ? EZPressAction::eNothing : EZPressAction::eRecentre;
}

}  // namespace

ZPressOutcome ZLadderPressRules::ClassifyMainGridPress(const ZLadderPress& press)
{
    if (press.row < 0 || press.row >= press.rowCount)
        return {};
    // Fast clicks and right presses carry this flag even when their action is eNothing; the two
    // left-button cases below override it.
    const bool restore = IsMarketModeId(press.modeAtMouseDown);
    if (press.fastClickCell && press.notHoverClick)
        return {EZPressAction::eFastClick, restore};
    if (press.button == kRightButton && press.cellEnabled)
        return {ClassifyRightPress(press), restore};
    if (press.button == kLeftButton) {
        const int type = press.columnType;
        // These columns start a drag even on a disabled cell. Restoring the market mode here would
        // take the ladder out of eDragNewOrderMode as the drag begins.
        if (type == ePrice || type == eDOM || type == eVolume)
            return {EZPressAction::eDragNewOrder, false};
        if (press.cellEnabled && IsOrderColumn(type))
            return {EZPressAction::eNothing, false};
    }
    return {EZPressAction::eNothing, restore};
}

bool ZLadderPressRules::IsFastClickCell(int modeId, int row, int rowCount, int column, int columnType,
                                        int fastClickMode, const std::function<bool()>& cellFreeForDrop)
{
    if (modeId == eDragNewOrderMode || modeId == eModifyMode)
        return false;
    if (row < 0 || column < 0 || row >= rowCount || !IsColumnType(columnType))
        return false;
    if ((fastClickMode & Z_FASTCLICK_ON_BUYSELL) == 0 || !IsOrderColumn(columnType))
        return false;
    // Called only once every other test has passed; an empty function would throw here.
    return cellFreeForDrop();
}

int ZLadderPressRules::GetDropColumnKey(int targetColumnType, bool buyFirst)
{
    if (!IsOrderColumn(targetColumnType))
        return 0;
    // Equality covers both layouts: with buyFirst the buy column is left (37) and sell right (39);
    // without it sell gives false == false, so sell is left.
    const bool left = (targetColumnType == eBuy) == buyFirst;
    return left ? 37 : 39;
}

int ZLadderPressRules::GetSingleModifierKey(bool ctrl, bool shift, bool alt, bool numpad0)
{
    // The bools add up as integers, so CTRL with SHIFT makes 2 and yields 0. Past this test
    // exactly one is held, which is why the last line can take "not ALT" as keypad 0.
    if (ctrl + shift + alt + numpad0 != 1)
        return 0;
    if (ctrl)
        return 17;
    if (shift)
        return 16;
    return alt ? 18 : 96;
}

bool ZLadderPressRules::IsKeyboardTradingAllowed(bool enabled, bool invalidContract, int modeId)
{
    if (!invalidContract)
        return enabled;
    return enabled && IsMarketModeId(modeId);
}

int ZLadderPressRules::GetPopupSide(int columnType)
{
    if (columnType == eBuy)
        return 1;
    return columnType == eSell ? 2 : 0;
}

bool ZLadderPressRules::IsQuantityEntryKey(unsigned key, int modeId, bool modifyParserAccepts)
{
    // In the modify mode a digit the parser rejects is refused, while Backspace still passes
    // through the switch below.
    if (modeId == eModifyMode ? modifyParserAccepts : IsDigitOrBackspaceKey(key))
        return true;
    switch (key) {
    case 0x08:  // Backspace
    case 0x0D:  // Enter
    case 0x2E:  // Delete
    case 0x1B:  // Escape
    case 0x25:  // Left
    case 0x27:  // Right
    case 0x24:  // Home
    case 0x6D:  // keypad minus
        return true;
    default:
        return false;
    }
}
