/*
 * Turns ladder input into outcomes for the caller to carry out, remembering a few flags between
 * events. KeyDown and SetCtrlUsed decide what the next CtrlReleased answers. A drag runs from
 * StartDrag to Drop or CancelDrag, and a new order's drop also needs EndNewOrderDrop to clear its
 * state.
 */
#include "shell/ZLadderInteraction.h"

#include "grid/ZGridModeId.h"
#include "platform/window/keyboard.h"

void ZLadderInteraction::KeyDown(const ZLadderKeyEvent& event)
{
    // CTRL's own key-down is left out because it repeats while held, and would otherwise spoil a
    // plain tap.
    if (event.key != VK_CONTROL && event.keys.ctrl)
        ctrlUsed_ = true;
}

EZCtrlTap ZLadderInteraction::CtrlReleased(int modeId)
{
    if (ctrlUsed_) {
        ctrlUsed_ = false;
        return EZCtrlTap::eNothing;
    }
    if (IsMarketModeId(modeId) || IsBrowsePricesModeId(modeId))
        return EZCtrlTap::eFirstOrders;
    return IsBrowseOrdersModeId(modeId) ? EZCtrlTap::eNextOrder : EZCtrlTap::eNothing;
}

int ZLadderInteraction::LeftOrdersMode(bool buyFirst)
{
    return buyFirst ? eBrowseBuyOrdersMode : eBrowseSellOrdersMode;
}

int ZLadderInteraction::RightOrdersMode(bool buyFirst) { return LeftOrdersMode(!buyFirst); }

int ZLadderInteraction::OtherOrdersMode(int browseOrdersModeId)
{
    return browseOrdersModeId == eBrowseBuyOrdersMode ? eBrowseSellOrdersMode : eBrowseBuyOrdersMode;
}

ZPressOutcome ZLadderInteraction::Press(const ZLadderPress& press)
{
    const ZPressOutcome outcome = ZLadderPressRules::ClassifyMainGridPress(press);
    // With 20 rows, a press at row -1 or 20 leaves the earlier press's answer standing.
    if (press.row >= 0 && press.row < press.rowCount)
        fastClickInProgress_ = outcome.action == EZPressAction::eFastClick;
    return outcome;
}

EZDragStart ZLadderInteraction::StartDrag(EColumnType column, const ZModifierKeys& keys, int modeId,
                                          bool invalidContract, bool sweepOption)
{
    if (invalidContract)
        return EZDragStart::eNoContract;
    // Stored before the checks because IsSweepDrag reads it; a refusal below takes it back.
    dragSourceColumn_ = column;
    if (IsSweepDrag(sweepOption)) {
        ctrlAtDragStart_ = keys.ctrl;
        return EZDragStart::eSweep;
    }
    if (column == eVolume || column == ePrice) {
        ctrlAtDragStart_ = keys.ctrl;
        return EZDragStart::eNewOrder;
    }
    if ((column == eSell || column == eBuy) && modeId != eModifyMode)
        return EZDragStart::eModifyOrders;
    // Reached too by the depth column without the sweep option, and by an order column already in
    // modify mode.
    dragSourceColumn_ = Z_NO_COLUMN;
    return EZDragStart::eRefused;
}

EZDropAction ZLadderInteraction::Drop(int modeId)
{
    // The source column stays set here, since placing the order still reads it.
    if (modeId == eDragNewOrderMode)
        return EZDropAction::ePlaceNewOrder;
    if (modeId != eModifyMode)
        return EZDropAction::eNothing;
    dragSourceColumn_ = Z_NO_COLUMN;
    return EZDropAction::eModifyOrders;
}

void ZLadderInteraction::EndNewOrderDrop()
{
    ctrlAtDragStart_ = false;
    sweepLimit_ = false;
    dragSourceColumn_ = Z_NO_COLUMN;
}
