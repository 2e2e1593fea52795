/*
 * Writes a resource file with one dialog template and the init data of its grid item, loads it as
 * the module ATL takes resources from, and registers the grid so that the dialog can be created.
 * Open then creates the dialog, sizes it, fetches the grid and connects the sink, in that order.
 * From then on the handlers append events as plain numbers to one shared list, which the tests
 * read whole or filtered by dispatch id.
 */
#include "tests/platform/flexgrid/flexgrid_fixture.h"

#include "platform/resources/dialog_template.h"
#include "platform/resources/library.h"
#include "platform/text/realized_font.h"
#include "tests/platform/controls/dialog_items.h"

namespace vexa::test {

void FlexGridDialog::OnKeyDown(short* keyCode, short shift)
{
    // Recorded before the hook runs, so the list keeps the key code as it arrived even when the
    // hook changes it.
    events.push_back(FlexEvent{DISPID_KEYDOWN, {static_cast<double>(*keyCode), static_cast<double>(shift)}});
    if (onKeyDown)
        onKeyDown(*keyCode);
}

void FlexGridDialog::OnKeyUp(short* keyCode, short shift)
{
    events.push_back(FlexEvent{DISPID_KEYUP, {static_cast<double>(*keyCode), static_cast<double>(shift)}});
}

void FlexGridDialog::OnDrawCell(LONG hDC, LONG row, LONG col, LONG left, LONG top, LONG right, LONG bottom,
                                VARIANT_BOOL* done)
{
    // The device context is left out, so row and column are arguments 0 and 1, which DrawnCells
    // relies on, and the rectangle follows.
    events.push_back(FlexEvent{DISPID_FLEXGRID_DRAWCELL,
                               {static_cast<double>(row), static_cast<double>(col), static_cast<double>(left),
                                static_cast<double>(top), static_cast<double>(right), static_cast<double>(bottom)}});
    if (paint)
        paint(HandleFromValue<HDC>(static_cast<std::uint32_t>(hDC)), row, col, RECT{left, top, right, bottom}, done);
}

void FlexGridDialog::OnMouseDown(short button, short shift, float x, float y)
{
    events.push_back(FlexEvent{DISPID_MOUSEDOWN, {static_cast<double>(button), static_cast<double>(shift), x, y}});
}

void FlexGridDialog::OnMouseMove(short button, short shift, float x, float y)
{
    events.push_back(FlexEvent{DISPID_MOUSEMOVE, {static_cast<double>(button), static_cast<double>(shift), x, y}});
}

void FlexGridDialog::OnMouseUp(short button, short shift, float x, float y)
{
    events.push_back(FlexEvent{DISPID_MOUSEUP, {static_cast<double>(button), static_cast<double>(shift), x, y}});
}

std::vector<FlexEvent> FlexGridDialog::Of(DISPID id) const
{
    std::vector<FlexEvent> found;
    for (const FlexEvent& e : events)
        if (e.id == id)
            found.push_back(e);
    return found;
}

std::vector<std::string> FlexGridDialog::DrawnCells() const
{
    std::vector<std::string> cells;
    // The cast to int matters: std::to_string of the double 2 would give "2.000000" instead of
    // "2".
    for (const FlexEvent& e : Of(DISPID_FLEXGRID_DRAWCELL))
        cells.push_back(std::to_string(static_cast<int>(e.arguments[0])) + "," +
                        std::to_string(static_cast<int>(e.arguments[1])));
    return cells;
}

FlexGridTest::FlexGridTest(LONG rows, LONG cols)
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    dialog.cx = 100;
    dialog.cy = 60;
    dialog.pointSize = 8;
    dialog.faceName = platform::text::kSyntheticFaceName;
    const std::wstring clsid = L"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}";
    // These are dialog units; Open later replaces the resulting size with exact pixels.
    dialog.items = {DialogItem(0, clsid.c_str(), WS_TABSTOP, kFlexGridItem, 0, 0, 100, 60)};
    platform::FlexGridInit init;
    init.rows = rows;
    init.cols = cols;
    platform::ResourceFileWriter writer;
    writer.Add(platform::ResourceType::Dialog, kFlexDialog, platform::EncodeDialogTemplate(dialog));
    // Stored under the same id as the dialog, with the entry keyed by the control's item id, which
    // ties the row and column counts to this grid.
    writer.Add(
        platform::ResourceType::DialogInit, kFlexDialog,
        platform::EncodeDialogInit({{static_cast<std::uint32_t>(kFlexGridItem), platform::EncodeFlexGridInit(init)}}));
    EXPECT_TRUE(writer.WriteTo(dir_ / "flexgrid.res"));
    module_ = LoadLibraryW((dir_ / "flexgrid.res").wstring().c_str());
    previous_ = _AtlBaseModule.SetResourceInstance(module_);
    platform::RegisterFlexGrid();
    parent_ = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
}

FlexGridTest::~FlexGridTest()
{
    platform::UnregisterFlexGrid();
    // ATL gets its earlier module back before this one is freed, so it is not left with a handle
    // to an unloaded module.
    _AtlBaseModule.SetResourceInstance(previous_);
    FreeLibrary(module_);
}

bool FlexGridTest::Open(FlexGridDialog& dialog, int width, int height)
{
    if (!dialog.Create(parent_))
        return false;
    dialog.MoveWindow(0, 0, width, height);
    ::MoveWindow(dialog.Host(), 0, 0, width, height, TRUE);
    // Fetched before the sink is advised, so a dialog whose events are refused still holds its
    // grid although Open returns false.
    if (FAILED(dialog.GetDlgControl(kFlexGridItem, IID_IVSFlexGrid, reinterpret_cast<void**>(&dialog.grid))))
        return false;
    return SUCCEEDED(AtlAdviseSinkMap(&dialog, true));
}

POINT FlexGridTest::ScreenOf(const FlexGridDialog& dialog, int x, int y) const
{
    POINT p{x, y};
    ClientToScreen(dialog.Control(), &p);
    return p;
}

}  // namespace vexa::test
