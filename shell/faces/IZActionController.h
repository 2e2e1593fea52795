// The shell's face toward the working-orders grid of the stacked-orders window: whatever the trader
// does in the grid runs as if it happened on the main ladder.
#pragma once

#include <string>

#include "platform/core/handles.h"
#include "platform/core/types.h"

class IZOrderGrid;

class IZActionController {
public:
    virtual ~IZActionController() = default;
    // The grid registers itself when its window is made and leaves when it is destroyed.
    virtual void SetActiveAction(IZOrderGrid* grid) = 0;
    virtual void ClearActiveAction(IZOrderGrid* grid) = 0;
    // Offered every key message of the grid before the grid handles it; true when the shell took it
    // (a trading key goes to the main ladder, which gets the keyboard focus).
    virtual bool PreTranslateKeyMessage(HWND sender, UINT message, UINT key, UINT repeatCount, UINT flags) = 0;
    // A key the grid passes on: Escape and the keypad minus close the popup, every other key trades.
    virtual void ExecuteKey(UINT key) = 0;
    // The grid's drag of an order, carried out on the main ladder.
    virtual void StartDragAtCurrentCell() = 0;
    virtual void DragOverMouseCell() = 0;
    virtual void DropAtMouseCell() = 0;
    virtual void CloseStackedPopup() = 0;
    // Centres the main ladder on its current row's price; the order id is not used.
    virtual void SelectCurrentRow(const std::wstring& orderId) = 0;
    // Marks the OCO chain of the order on both ladders.
    virtual void HighlightOrder(const std::wstring& orderId) = 0;
    // The main ladder is modifying orders.
    virtual bool IsModifyMode() const = 0;
};
