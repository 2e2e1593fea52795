/*
 * Connects the grid to the ATL event and control host machinery. The event table gives the
 * argument types for each event id a sink may receive, and registration hands the host the factory
 * that makes the control. The test switches are one shared object, so a test must set unregistered
 * before it calls RegisterFlexGrid.
 */
#include "platform/flexgrid/flexgrid.h"

#include "platform/atl/atl_ax_host.h"
#include "platform/flexgrid/flex_control.h"

namespace {

using ATL::_ATL_FUNC_INFO;

constexpr VARTYPE kShortByRef = VT_I2 | VT_BYREF;
constexpr VARTYPE kBoolByRef = VT_BOOL | VT_BYREF;

const _ATL_FUNC_INFO kKeyEvent{ATL::CC_STDCALL, VT_EMPTY, 2, {kShortByRef, VT_I2}};
const _ATL_FUNC_INFO kMouseEvent{ATL::CC_STDCALL, VT_EMPTY, 4, {VT_I2, VT_I2, VT_R4, VT_R4}};
const _ATL_FUNC_INFO kDrawCell{
    ATL::CC_STDCALL, VT_EMPTY, 8, {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, kBoolByRef}};

}  // namespace

const _ATL_FUNC_INFO* ATL::DispEventTypes<&DIID__IVSFlexGridEvents>::Find(DISPID id)
{
    switch (id) {
    case DISPID_KEYDOWN:
    case DISPID_KEYUP:
        return &kKeyEvent;
    case DISPID_MOUSEDOWN:
    case DISPID_MOUSEMOVE:
    case DISPID_MOUSEUP:
        return &kMouseEvent;
    case DISPID_FLEXGRID_DRAWCELL:
        return &kDrawCell;
    default:
        return nullptr;
    }
}

namespace platform {

FlexGridTestSwitches& FlexGridSwitches()
{
    static FlexGridTestSwitches switches;
    return switches;
}

void RegisterFlexGrid()
{
    // Leaves without undoing an earlier registration; UnregisterFlexGrid does that.
    if (FlexGridSwitches().unregistered)
        return;
    ATL::AtlAxWinInit();
    FlexGridControl::RegisterWindowClass();
    ATL::AtlAxRegisterControl(CLSID_VSFlexGrid, &FlexGridControl::Create);
}

void UnregisterFlexGrid() { ATL::AtlAxRegisterControl(CLSID_VSFlexGrid, {}); }

}  // namespace platform
