// The flex grid: a hosted grid control of rows and columns that draws nothing of its own. Every
// visible cell is painted by the container on the control's DrawCell event, which the control raises
// for each cell its paint covers; keys and the mouse come out as events too. Sizes are in twips
// (1440 to the inch; a twip is 1/15 pixel at 96 dpi). The control has no header rows or columns, no
// scroll bars and does not scroll: row 0 and column 0 are always the first in view.
//
// The control is registered with the control host ("AtlAxWin") under CLSID_VSFlexGrid by
// platform::RegisterFlexGrid, which the control module's start-up and test fixtures call; a dialog item
// of that class then makes it from the item's init data (FlexGridInit). Its object answers IVSFlexGrid
// and IConnectionPointContainer, with one connection point for DIID__IVSFlexGridEvents.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/atl/atl_events.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

DEFINE_GUID_CONSTANT(CLSID_VSFlexGrid, "C0A63B86-4B21-11D3-BD95-D426EF2C7949");
DEFINE_GUID_CONSTANT(LIBID_VSFlex7L, "C0A63B80-4B21-11D3-BD95-D426EF2C7949");
DEFINE_GUID_CONSTANT(DIID__IVSFlexGridEvents, "C0A63B84-4B21-11D3-BD95-D426EF2C7949");

// The cell settings the control answers (reads) and takes (writes) through its Cell property.
enum CellPropertySettings : LONG {
    cellLeft = 22,     // read: the cell's left edge, twips in the control's client area
    cellTop = 23,      // read: its top edge
    cellWidth = 24,    // read: its width (0 for a hidden column)
    cellHeight = 25,   // read: its height
    cellRefresh = 27,  // write (any value): the cells are painted again at the next paint
};

// Every method answers E_POINTER for a null out pointer and E_INVALIDARG for a row or column outside
// the grid or a size out of range.
struct IVSFlexGrid : IUnknown {
    // At most 1000000 rows and 10000 columns. New rows and columns take the default sizes (240 and 960
    // twips); removing them drops their sizes.
    STDMETHOD(get_Rows)(LONG* rows) = 0;
    STDMETHOD(put_Rows)(LONG rows) = 0;
    STDMETHOD(get_Cols)(LONG* cols) = 0;
    STDMETHOD(put_Cols)(LONG cols) = 0;
    // Row -1 in put_RowHeight sets every row. Sizes from 0 to 1000000 twips.
    STDMETHOD(get_RowHeight)(LONG row, LONG* twips) = 0;
    STDMETHOD(put_RowHeight)(LONG row, LONG twips) = 0;
    STDMETHOD(get_ColWidth)(LONG col, LONG* twips) = 0;
    STDMETHOD(put_ColWidth)(LONG col, LONG twips) = 0;
    // A hidden column keeps its width but takes no room.
    STDMETHOD(get_ColHidden)(LONG col, VARIANT_BOOL* hidden) = 0;
    STDMETHOD(put_ColHidden)(LONG col, VARIANT_BOOL hidden) = 0;
    // The first and the last row (column) that starts inside the client area: 0 and -1 when none does.
    STDMETHOD(get_TopRow)(LONG* row) = 0;
    STDMETHOD(get_BottomRow)(LONG* row) = 0;
    STDMETHOD(get_LeftCol)(LONG* col) = 0;
    STDMETHOD(get_RightCol)(LONG* col) = 0;
    // The cell under the cursor; -1 when the cursor is outside the cells (also while the control holds
    // the capture) or the control has no window.
    STDMETHOD(get_MouseRow)(LONG* row) = 0;
    STDMETHOD(get_MouseCol)(LONG* col) = 0;
    // cellLeft .. cellHeight of one cell, as VT_I4 twips.
    STDMETHOD(get_Cell)(CellPropertySettings setting, LONG row, LONG col, VARIANT* value) = 0;
    // cellRefresh over rows row1..row2 and columns col1..col2; an inverted range does nothing.
    STDMETHOD(put_Cell)(CellPropertySettings setting, LONG row1, LONG col1, LONG row2, LONG col2, VARIANT value) = 0;
    // The control's window (its handle value); 0 once the window is gone.
    STDMETHOD(get_hWnd)(LONG* hwnd) = 0;

protected:
    ~IVSFlexGrid() = default;
};
DEFINE_INTERFACE_IID(IVSFlexGrid, "C0A63B83-4B21-11D3-BD95-D426EF2C7949");

// The events of DIID__IVSFlexGridEvents, raised through IDispatch::Invoke:
//   KeyDown, KeyUp (short* KeyCode, short Shift): the key's virtual-key code (a handler may change it;
//       0 eats a system key) and the shift mask: 1 Shift, 2 Ctrl, 4 Alt.
//   DrawCell (LONG hDC, LONG Row, LONG Col, LONG Left, LONG Top, LONG Right, LONG Bottom,
//       VARIANT_BOOL* Done): paint the cell into the device context (HandleValue of the HDC) at the
//       rectangle (pixels); Done left at 0 lets the control draw a plain cell.
//   MouseDown, MouseMove, MouseUp (short Button, short Shift, float X, float Y): the button (1 left,
//       2 right, 4 middle; for MouseMove the buttons held), the shift mask, and the point in twips in
//       the control's client area.
constexpr DISPID DISPID_FLEXGRID_DRAWCELL = 32;

template <>
struct ATL::DispEventTypes<&DIID__IVSFlexGridEvents> {
    static const _ATL_FUNC_INFO* Find(DISPID id);
};

namespace platform {

// What a dialog item of the control's class is made from: the item's init data, text lines of
// "Name value" (UTF-8): "Cols <n>", "Rows <n>", "FontName <face>". Missing lines keep the defaults.
struct FlexGridInit {
    LONG rows = 0;
    LONG cols = 0;
    std::wstring fontName = L"Tahoma";
};
// Nothing for a line of another name, a count out of range or a face of more than 31 characters.
std::optional<FlexGridInit> ParseFlexGridInit(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> EncodeFlexGridInit(const FlexGridInit& init);

// Registers the control's class with the control host (and the host class); nothing while the test
// switch keeps the control unregistered. UnregisterFlexGrid takes it away again.
void RegisterFlexGrid();
void UnregisterFlexGrid();

// Switches for tests of the callers' failure roads.
struct FlexGridTestSwitches {
    // RegisterFlexGrid registers nothing, as on a system without the control.
    bool unregistered = false;
    // The control has no connection point for its events, so sinks cannot be advised.
    bool refuseEvents = false;
    // ColWidth answers this failure instead of taking the width (S_OK: it takes it), for the callers'
    // roads when a layout call fails.
    HRESULT colWidthFailure = S_OK;
};
FlexGridTestSwitches& FlexGridSwitches();

}  // namespace platform
