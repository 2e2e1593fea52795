#include "grid/ZGridCallbacks.h"

#include <memory>

ZGridKeyboardEventsStub& ZGridKeyboardEventsStub::Instance()
{
    static ZGridKeyboardEventsStub stub;
    return stub;
}

ZGridMouseEventsStub& ZGridMouseEventsStub::Instance()
{
    static ZGridMouseEventsStub stub;
    return stub;
}

ZGridUIOperationsStub& ZGridUIOperationsStub::Instance()
{
    static ZGridUIOperationsStub stub;
    return stub;
}

ZGridDraggingOperationsStub& ZGridDraggingOperationsStub::Instance()
{
    static ZGridDraggingOperationsStub stub;
    return stub;
}

ZGridTradingOperationsStub& ZGridTradingOperationsStub::Instance()
{
    static ZGridTradingOperationsStub stub;
    return stub;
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
    installed.keyboard = keyboard ? keyboard : &ZGridKeyboardEventsStub::Instance();
    installed.mouse = mouse ? mouse : &ZGridMouseEventsStub::Instance();
    installed.ui = ui ? ui : &ZGridUIOperationsStub::Instance();
    installed.dragging = dragging ? dragging : &ZGridDraggingOperationsStub::Instance();
    installed.trading = trading ? trading : &ZGridTradingOperationsStub::Instance();
    return installed;
}
