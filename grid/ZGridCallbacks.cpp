/*
 * Supplies what the callback record falls back on: the stub answers that need a body, the reading
 * of the live pointer, and the filling of an owner's gaps. The stubs that answer through
 * references overwrite them, so a caller that goes on after a false result reads -1, 0 or default
 * order types rather than its own old values.
 */
#include "grid/ZGridCallbacks.h"

#include <memory>

#include "platform/window/keyboard.h"
#include "platform/window/mouse.h"

ZGridPointer ZGridPointer::Now()
{
    ZGridPointer now;
    // GetKeyState is negative while a key is down; its low bit holds the toggle state, so the sign
    // is tested. Shift with Alt gives 1 | 4 = 5.
    now.shift = (GetKeyState(VK_SHIFT) < 0 ? kShift : 0) | (GetKeyState(VK_CONTROL) < 0 ? kCtrl : 0) |
                (GetKeyState(VK_MENU) < 0 ? kAlt : 0);
    ::GetCursorPos(&now.screen);
    return now;
}

ZCellLayoutSettingsPtr ZGridUIOperationsStub::GetCellLayoutSettings(FontHeightSource)
{
    return std::make_unique<ZCellLayoutDefSettings>();
}

bool ZGridUIOperationsStub::FindDropTarget(int& column, int& row, bool)
{
    column = row = -1;
    return false;
}

void ZGridUIOperationsStub::GetClickOrderTypes(double&, double&, double&, double&, ZOrderType& buy, ZOrderType& sell)
{
    buy = sell = ZOrderType();
}

bool ZGridDraggingOperationsStub::CanStartDrag(EColumnType, ZOrderType& first, ZOrderType& second, int& quantity)
{
    first = second = ZOrderType();
    quantity = 0;
    return false;
}

ZGridCallbacks ZGridCallbacks::WithStubs() const
{
    ZGridCallbacks installed;
    installed.keyboard = keyboard ? keyboard : &ZGridStub<ZGridKeyboardEventsStub>();
    installed.mouse = mouse ? mouse : &ZGridStub<ZGridMouseEventsStub>();
    installed.ui = ui ? ui : &ZGridStub<ZGridUIOperationsStub>();
    installed.dragging = dragging ? dragging : &ZGridStub<ZGridDraggingOperationsStub>();
    installed.trading = trading ? trading : &ZGridStub<ZGridTradingOperationsStub>();
    return installed;
}
