#include "grid/ZGridCallbacks.h"

#include <memory>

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
