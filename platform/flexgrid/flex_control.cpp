/*
 * Runs a grid control whose cells are drawn by its event sinks. Creation reads the init data,
 * sizes the layout and passes the object to its window, which files it in a table keyed by window
 * handle. The window procedure looks the object up there and turns messages into events, and
 * property setters change the layout and invalidate the window, which leads back to painting.
 * Sinks run in the middle of these steps and may destroy the window, so window_ must be tested
 * again after each event before it is used.
 */
#include "platform/flexgrid/flex_control.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/gdi/gdi.h"
#include "platform/window/dialogs.h"
#include "platform/window/window.h"

namespace platform {
namespace {

constexpr int kTwipsPerInch = 1440;

// The shift mask of the events: 1 Shift, 2 Ctrl, 4 Alt.
short ShiftMask()
{
    // GetKeyState sets the high bit of its short while a key is down, which makes the value
    // negative.
    return static_cast<short>((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                              (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}

// The buttons of a mouse message's key state: 1 left, 2 right, 4 middle.
short HeldButtons(WPARAM keys)
{
    // The values add up, so left and right held together give 3.
    return static_cast<short>(((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) |
                              ((keys & MK_MBUTTON) ? 4 : 0));
}

// A VARIANT of a scalar: every member of the union starts at its start.
template <VARTYPE type, class T>
VARIANT Scalar(T value)
{
    // The type tag and T must agree, and T may take at most the 8 bytes of llVal. The result owns
    // nothing, so nobody has to clear it.
    VARIANT v;
    VariantInit(&v);
    v.vt = type;
    std::memcpy(&v.llVal, &value, sizeof value);
    return v;
}

VARIANT Long(LONG value) { return Scalar<VT_I4>(value); }
VARIANT Short(short value) { return Scalar<VT_I2>(value); }
VARIANT Float(float value) { return Scalar<VT_R4>(value); }

int ScreenCaps(int caps)
{
    const HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, caps);
    ReleaseDC(nullptr, screen);
    return value;
}

// At 96 dpi this is 1440 / 96 = 15, which is also the answer for an unusable dpi. The lower bound
// of 1 keeps resolutions above 1440 dpi from giving 0.
int TwipsPerPixel(int dpi) { return dpi > 0 ? std::max(kTwipsPerInch / dpi, 1) : 15; }

}  // namespace

FlexGridControl::FlexGridControl() = default;

FlexGridControl::~FlexGridControl()
{
    // Only the font made in Create is deleted. font_ may by now be one that WM_SETFONT brought,
    // and that one stays with its sender.
    if (ownFont_)
        DeleteObject(ownFont_);
}

bool FlexGridControl::RegisterWindowClass()
{
    // Without CS_DBLCLKS the second press of a double click would arrive as a plain button-down
    // message and raise a second MouseDown.
    return RegisterSystemClass(kWindowClass, CS_DBLCLKS, &FlexGridControl::FlexGridProc) != 0;
}

bool FlexGridControl::Create(HWND host, std::span<const std::uint8_t> initData, CComPtr<IUnknown>& object)
{
    const std::optional<FlexGridInit> init = ParseFlexGridInit(initData);
    if (!init)
        return false;
    CComObject<FlexGridControl>* created = nullptr;
    if (FAILED(CComObject<FlexGridControl>::CreateInstance(&created)))
        return false;
    // Holds the object through the steps that can still fail, so an early return releases it. The
    // caller's pointer is set only on success.
    CComPtr<IUnknown> kept(created->GetUnknown());
    const int dpiY = ScreenCaps(LOGPIXELSY);
    created->layout_ = FlexLayout(TwipsPerPixel(ScreenCaps(LOGPIXELSX)), TwipsPerPixel(dpiY));
    created->layout_.SetRows(init->rows);
    created->layout_.SetCols(init->cols);
    // The control's font: 8 points of the face the init data names.
    LOGFONTW font{};
    // A negative height asks for the character height rather than the cell height. At 96 dpi, 8
    // points come to 10.67 pixels, rounded to -11.
    font.lfHeight = -MulDiv(8, dpiY, 72);
    font.lfWeight = FW_NORMAL;
    // wcsncpy writes no terminator when it cuts a long name. The last element stays zero from the
    // initialisation of font and ends the text.
    std::wcsncpy(font.lfFaceName, init->fontName.c_str(), LF_FACESIZE - 1);
    created->ownFont_ = created->font_ = CreateFontIndirectW(&font);
    RECT client{};
    GetClientRect(host, &client);
    // The object travels as a void pointer and OnNcCreate casts it back to FlexGridControl*, so it
    // has to be converted to exactly that type here.
    if (!CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, host, nullptr,
                         nullptr, static_cast<FlexGridControl*>(created)))
        return false;
    object = kept;
    return true;
}

namespace {

// The state of a control's window: its object, with the reference the window holds on it.
struct FlexGridWindow {
    // A plain pointer, valid for as long as the reference beside it is held.
    FlexGridControl* control = nullptr;
    CComPtr<IUnknown> reference;
};

controls::StateTable<FlexGridWindow>& Windows()
{
    static controls::StateTable<FlexGridWindow> table;
    return table;
}

}  // namespace

LRESULT CALLBACK FlexGridControl::FlexGridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The table has no entry for the window until this message makes one, so it is handled before
    // the lookup. Messages that come earlier, or after WM_NCDESTROY, get the default processing
    // below.
    if (message == WM_NCCREATE)
        return OnNcCreate(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
    FlexGridWindow* state = Windows().Find(hwnd);
    if (!state)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // A handler of an event may destroy the window, and with it the window's reference.
    const CComPtr<IUnknown> alive = state->reference;
    FlexGridControl& control = *state->control;
    // The coordinates are signed: while the mouse is captured it can be left of or above the
    // client area. Only the mouse messages give this point a meaning.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    // The handler erases the table entry, so state must not be used after it. The local reference
    // keeps the object until this call returns.
    case WM_NCDESTROY:
        OnNcDestroy(hwnd);
        break;
    case WM_PAINT:
        control.OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint covers the whole client area
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_SETFONT:
        control.OnSetFont(reinterpret_cast<HFONT>(wParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(control.OnGetFont());
    case WM_KEYDOWN:
        control.OnKey(DISPID_KEYDOWN, wParam);
        return 0;
    case WM_KEYUP:
        control.OnKey(DISPID_KEYUP, wParam);
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return control.OnSysKey(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The button numbers 1, 2 and 4 are the same values that HeldButtons combines.
        control.OnButtonDown(1, message == WM_LBUTTONDBLCLK, wParam, point);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        control.OnButtonDown(2, message == WM_RBUTTONDBLCLK, wParam, point);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        control.OnButtonDown(4, message == WM_MBUTTONDBLCLK, wParam, point);
        return 0;
    case WM_LBUTTONUP:
        control.OnButtonUp(1, wParam, point);
        return 0;
    case WM_RBUTTONUP:
        control.OnButtonUp(2, wParam, point);
        return 0;
    case WM_MBUTTONUP:
        control.OnButtonUp(4, wParam, point);
        return 0;
    case WM_MOUSEMOVE:
        control.OnMouseMove(wParam, point);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FlexGridControl::OnNcCreate(HWND hwnd, const CREATESTRUCTW& create)
{
    auto* control = static_cast<FlexGridControl*>(create.lpCreateParams);
    // Answering FALSE to WM_NCCREATE makes the window creation fail, so no window exists without
    // an object.
    if (!control)
        return FALSE;
    FlexGridWindow& state = Windows().Create(hwnd);
    state.control = control;
    state.reference = control->GetUnknown();
    control->window_ = hwnd;
    return DefWindowProcW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
}

void FlexGridControl::OnNcDestroy(HWND hwnd)
{
    FlexGridWindow* state = Windows().Find(hwnd);
    // window_ is cleared first, so an event loop still running further up the stack stops before
    // its next sink. The entry goes last because erasing it drops the window's reference on the
    // object.
    state->control->window_ = nullptr;
    state->control->events_.UnadviseAll();
    Windows().Erase(hwnd);
}

// Claims Tab, the arrows and the other keys that a dialog would otherwise use for its own
// navigation, so they reach the sinks as key events.
LRESULT FlexGridControl::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; }

LRESULT FlexGridControl::OnSysKey(HWND hwnd, UINT message, WPARAM key, LPARAM flags)
{
    // The event comes first because its handlers decide whether the default processing happens.
    // They may also have destroyed the window, hence the check on the handle.
    if (RaiseKey(message == WM_SYSKEYDOWN ? DISPID_KEYDOWN : DISPID_KEYUP, key) == 0 || !IsWindow(hwnd))
        return 0;
    return DefWindowProcW(hwnd, message, key, flags);
}

void FlexGridControl::OnButtonDown(short button, bool doubleClick, WPARAM keys, POINT point)
{
    if (GetFocus() != window_)
        SetFocus(window_);
    // SetFocus sends its messages before it returns, and code that answers them may destroy this
    // window.
    if (!window_)
        return;
    SetCapture(window_);
    // The container sees the double click itself.
    if (!doubleClick)
        RaiseMouse(DISPID_MOUSEDOWN, button, keys, point);
}

void FlexGridControl::OnButtonUp(short button, WPARAM keys, POINT point)
{
    // The key state of a button-up message no longer includes the released button. If left goes up
    // while right is held, the mask is 2 and the capture stays.
    if (HeldButtons(keys) == 0 && window_ && GetCapture() == window_)
        ReleaseCapture();
    RaiseMouse(DISPID_MOUSEUP, button, keys, point);
}

void FlexGridControl::OnMouseMove(WPARAM keys, POINT point)
{
    RaiseMouse(DISPID_MOUSEMOVE, HeldButtons(keys), keys, point);
}

void FlexGridControl::Raise(DISPID id, std::span<VARIANT> arguments)
{
    // The sinks share one argument array, so what one writes through a by-reference argument is
    // seen by the next. Without a window no sink is called, and the result of a call is not looked
    // at.
    for (const CComPtr<IDispatch>& sink : events_.Sinks<IDispatch>()) {
        if (!window_)
            return;  // the window went during an earlier handler
        InvokeMethod(sink, id, arguments);
    }
}

short FlexGridControl::RaiseKey(DISPID id, WPARAM key)
{
    // The first argument points at this local, which is how a handler can change the code or set
    // it to 0.
    short code = static_cast<short>(key);
    VARIANT arguments[] = {VariantByRef(VT_I2, &code), Short(ShiftMask())};
    Raise(id, arguments);
    return code;
}

void FlexGridControl::RaiseMouse(DISPID id, short button, WPARAM keys, POINT point)
{
    // Mouse messages carry flags for Shift and Ctrl but none for Alt, so Alt is read from the
    // keyboard state.
    const short shift = static_cast<short>(((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) |
                                           (GetKeyState(VK_MENU) < 0 ? 4 : 0));
    // Sinks get positions in twips: pixel 10 at 15 twips per pixel is reported as 150.
    VARIANT arguments[] = {Short(button), Short(shift), Float(static_cast<float>(point.x * layout_.TwipsPerPixelX())),
                           Float(static_cast<float>(point.y * layout_.TwipsPerPixelY()))};
    Raise(id, arguments);
}

void FlexGridControl::OnPaint()
{
    // A handler may destroy the window during the loop and so clear window_, but EndPaint still
    // needs the handle that BeginPaint was given.
    const HWND hwnd = window_;
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(hwnd, &paint);
    if (!dc)
        return;
    const SIZE client = ClientSize();
    const LONG lastRow = layout_.LastRowStartingBefore(client.cy);
    const LONG lastCol = layout_.LastColStartingBefore(client.cx);
    // The right edge of the last column, or 0 without columns, in which case the background strip
    // on the right covers the whole client area.
    const int cellsRight = layout_.Cols() ? layout_.ColLeft(layout_.Cols() - 1) + layout_.ColPixels(layout_.Cols() - 1)
                                          : 0;
    const int cellsBottom = layout_.Rows() ? layout_.RowTop(layout_.Rows() - 1) + layout_.RowPixels(layout_.Rows() - 1)
                                           : 0;
    // What no cell covers.
    const HBRUSH background = GetSysColorBrush(COLOR_APPWORKSPACE);
    const RECT right{cellsRight, 0, client.cx, client.cy};
    // This strip stops where the right one begins, so the corner is not filled twice.
    const RECT below{0, cellsBottom, std::min<LONG>(cellsRight, client.cx), client.cy};
    FillRect(dc, &right, background);
    FillRect(dc, &below, background);
    for (LONG row = 0; row <= lastRow && window_; ++row) {
        for (LONG col = 0; col <= lastCol && window_; ++col) {
            const RECT cell = layout_.CellRect(row, col);
            // Cells without area or outside the region being painted raise no event, which spares
            // the sinks needless calls.
            if (IsRectEmpty(&cell) || !RectVisible(dc, &cell))
                continue;
            // Starts as false for each cell; a handler that has drawn the cell sets it to suppress
            // the plain drawing below.
            VARIANT_BOOL done = VARIANT_FALSE;
            VARIANT arguments[] = {Long(static_cast<LONG>(HandleValue(dc))),
                                   Long(row),
                                   Long(col),
                                   Long(cell.left),
                                   Long(cell.top),
                                   Long(cell.right),
                                   Long(cell.bottom),
                                   VariantByRef(VT_BOOL, &done)};
            Raise(DISPID_FLEXGRID_DRAWCELL, arguments);
            if (done == VARIANT_FALSE && window_) {
                // A plain cell: the window colour with its right and bottom grid lines.
                FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
                // RECT excludes its right and bottom edges, so the lines lie inside the cell: one
                // that ends at 64 has its line on pixel 63.
                const RECT rightLine{cell.right - 1, cell.top, cell.right, cell.bottom};
                const RECT bottomLine{cell.left, cell.bottom - 1, cell.right, cell.bottom};
                FillRect(dc, &rightLine, GetSysColorBrush(COLOR_BTNSHADOW));
                FillRect(dc, &bottomLine, GetSysColorBrush(COLOR_BTNSHADOW));
            }
        }
    }
    EndPaint(hwnd, &paint);
}

SIZE FlexGridControl::ClientSize() const
{
    RECT client{};
    if (window_)
        GetClientRect(window_, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return SIZE{client.right, client.bottom};
}

std::pair<LONG, LONG> FlexGridControl::MouseCell() const
{
    LONG row = -1, col = -1;
    POINT cursor{};
    if (!window_ || !GetCursorPos(&cursor) || !ScreenToClient(window_, &cursor))
        return {row, col};
    const SIZE client = ClientSize();
    // CellAt is not told the window's size, so a cursor outside the client area is ruled out here
    // and keeps the answer -1, -1.
    if (cursor.x >= 0 && cursor.y >= 0 && cursor.x < client.cx && cursor.y < client.cy)
        layout_.CellAt(cursor, row, col);
    return {row, col};
}

HRESULT FlexGridControl::Applied(bool changed)
{
    if (!changed)
        return E_INVALIDARG;
    // The whole client area is invalidated because one changed size can move the cells after it.
    // No erase is asked for, as painting fills the background itself.
    if (window_)
        InvalidateRect(window_, nullptr, FALSE);
    return S_OK;
}

HRESULT FlexGridControl::get_Rows(LONG* rows)
{
    return Answer(rows, true, [&] { return layout_.Rows(); });
}

HRESULT FlexGridControl::put_Rows(LONG rows) { return Applied(layout_.SetRows(rows)); }

HRESULT FlexGridControl::get_Cols(LONG* cols)
{
    return Answer(cols, true, [&] { return layout_.Cols(); });
}

HRESULT FlexGridControl::put_Cols(LONG cols) { return Applied(layout_.SetCols(cols)); }

HRESULT FlexGridControl::get_RowHeight(LONG row, LONG* twips)
{
    // Answer calls the lambda only after its checks, so the layout is never asked for the height
    // of a row it lacks.
    return Answer(twips, layout_.HasRow(row), [&] { return layout_.RowHeight(row); });
}

HRESULT FlexGridControl::put_RowHeight(LONG row, LONG twips) { return Applied(layout_.SetRowHeight(row, twips)); }

HRESULT FlexGridControl::get_ColWidth(LONG col, LONG* twips)
{
    return Answer(twips, layout_.HasCol(col), [&] { return layout_.ColWidth(col); });
}

HRESULT FlexGridControl::put_ColWidth(LONG col, LONG twips)
{
    // A failure code set in the switches is answered before the layout is touched, even for a
    // column that does not exist.
    if (FAILED(FlexGridSwitches().colWidthFailure))
        return FlexGridSwitches().colWidthFailure;
    return Applied(layout_.SetColWidth(col, twips));
}

HRESULT FlexGridControl::get_ColHidden(LONG col, VARIANT_BOOL* hidden)
{
    return Answer(hidden, layout_.HasCol(col), [&] { return layout_.ColHidden(col) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT FlexGridControl::put_ColHidden(LONG col, VARIANT_BOOL hidden)
{
    if (layout_.HasCol(col))
        layout_.SetColHidden(col, hidden != VARIANT_FALSE);
    // Success depends on the column existing, not on a change, so hiding a hidden column again
    // answers S_OK and repaints.
    return Applied(layout_.HasCol(col));
}

HRESULT FlexGridControl::get_TopRow(LONG* row)
{
    // The first row is fixed at 0, and that is the answer even when the grid has no rows.
    return Answer(row, true, [] { return LONG{0}; });
}

HRESULT FlexGridControl::get_BottomRow(LONG* row)
{
    // Worked out from the current client height on each call, which counts as 0 without a window.
    return Answer(row, true, [&] { return layout_.LastRowStartingBefore(ClientSize().cy); });
}

HRESULT FlexGridControl::get_LeftCol(LONG* col)
{
    return Answer(col, true, [] { return LONG{0}; });
}

HRESULT FlexGridControl::get_RightCol(LONG* col)
{
    return Answer(col, true, [&] { return layout_.LastColStartingBefore(ClientSize().cx); });
}

HRESULT FlexGridControl::get_MouseRow(LONG* row)
{
    return Answer(row, true, [&] { return MouseCell().first; });
}

HRESULT FlexGridControl::get_MouseCol(LONG* col)
{
    return Answer(col, true, [&] { return MouseCell().second; });
}

HRESULT FlexGridControl::get_Cell(CellPropertySettings setting, LONG row, LONG col, VARIANT* value)
{
    if (!value)
        return E_POINTER;
    if (!layout_.HasRow(row) || !layout_.HasCol(col))
        return E_INVALIDARG;
    // The layout gives pixels, so answers are whole multiples of the twips per pixel: a cell 17
    // pixels high at 15 answers 255.
    const RECT cell = layout_.CellRect(row, col);
    const int x = layout_.TwipsPerPixelX(), y = layout_.TwipsPerPixelY();
    LONG twips = 0;
    switch (setting) {
    case cellLeft:
        twips = cell.left * x;
        break;
    case cellTop:
        twips = cell.top * y;
        break;
    case cellWidth:
        twips = (cell.right - cell.left) * x;
        break;
    case cellHeight:
        twips = (cell.bottom - cell.top) * y;
        break;
    default:
        return E_INVALIDARG;
    }
    // Releases what the caller's VARIANT held, so it must come in initialised. The failure paths
    // above leave it untouched.
    VariantClear(value);
    *value = Long(twips);
    return S_OK;
}

HRESULT FlexGridControl::put_Cell(CellPropertySettings setting, LONG row1, LONG col1, LONG row2, LONG col2, VARIANT)
{
    if (setting != cellRefresh)
        return E_INVALIDARG;
    // An empty range succeeds with nothing to do. It is tested before the bounds, so rows 0 to -1
    // of an empty grid are no error.
    if (row1 > row2 || col1 > col2)
        return S_OK;
    if (!layout_.HasRow(row1) || !layout_.HasRow(row2) || !layout_.HasCol(col1) || !layout_.HasCol(col2))
        return E_INVALIDARG;
    if (window_) {
        // The top left of the first cell and the bottom right of the last span the whole block.
        const RECT first = layout_.CellRect(row1, col1), last = layout_.CellRect(row2, col2);
        const RECT cells{first.left, first.top, last.right, last.bottom};
        InvalidateRect(window_, &cells, FALSE);
    }
    return S_OK;
}

HRESULT FlexGridControl::get_hWnd(LONG* hwnd)
{
    return Answer(hwnd, true, [&] { return static_cast<LONG>(HandleValue(window_)); });
}

HRESULT FlexGridControl::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (riid != DIID__IVSFlexGridEvents || FlexGridSwitches().refuseEvents)
        return CONNECT_E_NOCONNECTION;
    *point = &events_;
    // The reference is taken for the caller, who has to release it.
    events_.AddRef();
    return S_OK;
}

}  // namespace platform
