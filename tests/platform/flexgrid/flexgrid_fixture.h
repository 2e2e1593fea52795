// A dialog that hosts one flex grid and records its events, in a resource module of the test's own:
// the grid's host fills the dialog and is given an exact size in pixels. The flex grid is registered
// for the fixture's life.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/atl/atl.h"
#include "platform/atl/atl_events.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_ptr.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/temp_dir.h"

namespace vexa::test {

constexpr UINT kFlexDialog = 601;
constexpr int kFlexGridItem = 26021;

// One event as the sink received it: the dispatch id and the arguments as numbers (X and Y in twips).
struct FlexEvent {
    DISPID id;
    std::vector<double> arguments;
};

class FlexGridDialog : public CAxDialogImpl<FlexGridDialog>,
                       public IDispEventImpl<kFlexGridItem, FlexGridDialog, &DIID__IVSFlexGridEvents, &LIBID_VSFlex7L,
                                             1, 0, CComTypeInfoHolder> {
public:
    enum { IDD = kFlexDialog };

    BEGIN_MSG_MAP(FlexGridDialog)
    END_MSG_MAP()

    BEGIN_SINK_MAP(FlexGridDialog)
    SINK_ENTRY_EX(kFlexGridItem, DIID__IVSFlexGridEvents, DISPID_KEYDOWN, OnKeyDown)
    SINK_ENTRY_EX(kFlexGridItem, DIID__IVSFlexGridEvents, DISPID_KEYUP, OnKeyUp)
    SINK_ENTRY_EX(kFlexGridItem, DIID__IVSFlexGridEvents, DISPID_FLEXGRID_DRAWCELL, OnDrawCell)
    SINK_ENTRY_EX(kFlexGridItem, DIID__IVSFlexGridEvents, DISPID_MOUSEDOWN, OnMouseDown)
    SINK_ENTRY_EX(kFlexGridItem, DIID__IVSFlexGridEvents, DISPID_MOUSEMOVE, OnMouseMove)
    SINK_ENTRY_EX(kFlexGridItem, DIID__IVSFlexGridEvents, DISPID_MOUSEUP, OnMouseUp)
    END_SINK_MAP()

    void OnKeyDown(short* keyCode, short shift);
    void OnKeyUp(short* keyCode, short shift);
    void OnDrawCell(LONG hDC, LONG row, LONG col, LONG left, LONG top, LONG right, LONG bottom, VARIANT_BOOL* done);
    void OnMouseDown(short button, short shift, float x, float y);
    void OnMouseMove(short button, short shift, float x, float y);
    void OnMouseUp(short button, short shift, float x, float y);

    // Paints a cell; left empty, the cells are left to the grid (Done stays 0).
    std::function<void(HDC dc, LONG row, LONG col, const RECT& cell, VARIANT_BOOL* done)> paint;
    // Runs for every key down; the grid then goes on with the key code it leaves.
    std::function<void(short& keyCode)> onKeyDown;

    std::vector<FlexEvent> events;
    // The events of one kind.
    std::vector<FlexEvent> Of(DISPID id) const;
    // The cells DrawCell was raised for, as "row,col", in order.
    std::vector<std::string> DrawnCells() const;
    void Clear() { events.clear(); }

    CComPtr<IVSFlexGrid> grid;
    HWND Host() const { return GetDlgItem(kFlexGridItem); }
    // The grid control's own window.
    HWND Control() const { return ::GetWindow(Host(), GW_CHILD); }
};

// A module with the flex grid dialog (rows and columns from the init data), a visible parent for it,
// and the grid registered.
class FlexGridTest : public WindowTest {
protected:
    explicit FlexGridTest(LONG rows = 6, LONG cols = 4);
    ~FlexGridTest() override;

    // Creates the dialog in the parent with its host at width x height pixels, queries the grid and
    // advises the sink; false when the dialog cannot be made.
    bool Open(FlexGridDialog& dialog, int width = 200, int height = 120);
    // Paints what is invalid now.
    void Paint(const FlexGridDialog& dialog) { UpdateWindow(dialog.Control()); }
    // The screen point of a client point of the grid control.
    POINT ScreenOf(const FlexGridDialog& dialog, int x, int y) const;

    HWND parent_ = nullptr;

private:
    TempDir dir_;
    HMODULE module_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

}  // namespace vexa::test
