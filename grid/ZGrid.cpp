/*
 * Runs the ladder's dialog window around a hosted VSFlexGrid control: it listens to the hub, keeps
 * row objects in step with the control's rows, paints cells and frame, and sends keys to the
 * symbol editor or the keyboard callback. The hub and the window may arrive in either order;
 * whichever comes second triggers ReplayHub, so the ladder starts with the current symbol and
 * data. Cell changes go through Invalidate into a batcher that exists once InitDialog has run.
 * Handlers that call the control catch _com_error themselves, so that it does not unwind into the
 * window procedure or the control.
 */
#include "grid/ZGrid.h"

#include <algorithm>
#include <cmath>

#include "grid/CCellRow.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxBalloon.h"
#include "grid/CStudyValueBoxProcessor.h"
#include "grid/GridTexts.h"
#include "grid/ScaleCompression.h"
#include "grid/ZGridCellLook.h"
#include "module/hub/ZFormatter.h"
#include "ordermodel/OrderPricing.h"
#include "platform/mfc/app.h"
#include "tools/CMenuCmdReceiver.h"
#include "tools/TextBalloon.h"

namespace {

constexpr int kTraceLevel = 4;

}  // namespace

ZGrid::TraceHook& ZGrid::Trace()
{
    // The default hook does nothing, so tracing needs no null test. The reference lets a caller
    // put its own hook in place.
    static TraceHook hook = [](int, const char*) {};
    return hook;
}

ZGrid::ZGrid(const ZColorScheme& colours, int initialModeId)
    : rows_([this] { return MakeRow(); }), colors_(colours), flat_(!CGradientControl::IsGradientMode()),
      initialModeId_(initialModeId)
{
    SetDefaultSchemeColors(defaultColors_);
    pens_.SetColors(colors_);
    brushes_.SetColors(colors_);
    BuildRowHeightTable(fonts_.GetBaseFont());
    CreateGreeksConsumer();
    modes_.OnSwitched([this] { hover_.OnModeSwitched(); });
}

ZGrid::~ZGrid()
{
    // The window goes while the members are still alive, because its destruction sends messages
    // that this object handles.
    ReleaseGreeksConsumer();
    if (IsWindow())
        DestroyWindow();
    if (source_)
        source_->Unsubscribe(this);
    // Before the members the modes read go.
    modes_.Clear();
    // Disconnected before the editor is destroyed, so that no signal it raises on its way out can
    // call into the half-destroyed grid.
    editorResized_.disconnect();
    editorClosed_.disconnect();
    editor_.reset();
    transactionBalloon_.reset();
    studyBalloon_.reset();
    tooltip_.reset();
    ReleaseDrawingSurface();
}

void ZGrid::InstallFlexInterceptors()
{
    if (!hostWindow_)
        return;
    // The handlers are registered before each Attach, so the first intercepted message already
    // finds them. Through the handled flag a handler can leave a message to the default
    // processing, as OnHostNcPaint does without a device context.
    hostInterceptor_.SetHandler(WM_NCPAINT,
                                [this](UINT, WPARAM, LPARAM, BOOL& handled) { return OnHostNcPaint(handled); });
    hostInterceptor_.SetHandler(WM_NCMOUSEMOVE, [this](UINT, WPARAM, LPARAM lParam, BOOL& handled) {
        return OnFlexNcMouseMove(lParam, handled);
    });
    hostInterceptor_.SetHandler(WM_NCLBUTTONDOWN, [this](UINT, WPARAM, LPARAM lParam, BOOL& handled) {
        return OnFlexNcLButtonDown(lParam, handled);
    });
    hostInterceptor_.Attach(hostWindow_, true);
    flexInterceptor_.SetHandler(WM_LBUTTONDBLCLK, [this](UINT, WPARAM, LPARAM lParam, BOOL& handled) {
        return OnFlexDblClick(lParam, handled);
    });
    flexInterceptor_.SetHandler(WM_MOUSEHOVER,
                                [this](UINT, WPARAM, LPARAM, BOOL& handled) { return OnFlexMouseHover(handled); });
    flexInterceptor_.SetHandler(WM_MOUSELEAVE, [this](UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
        return OnMouseLeave(message, wParam, lParam, handled);
    });
    flexInterceptor_.SetHandler(WM_KILLFOCUS, [this](UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) {
        return OnKillFocus(message, wParam, lParam, handled);
    });
    if (const HWND flex = GetFlexWindow())
        flexInterceptor_.Attach(flex, false);
}

void ZGrid::SetCallbacks(IFontSizeMatcher<unsigned int>* matcher, IZShellObject* shell, ZGridCallbacks callbacks,
                         ScaleCompression* compression)
{
    matcher_ = matcher;
    shell_ = shell;
    // Other methods call through callbacks_.keyboard and callbacks_.trading without a null test
    // and rely on this step.
    callbacks_ = callbacks.WithStubs();
    compression_ = compression;
    mapping_.ResetScale(compression);
    // Hands over a hub that was set before the scale existed; SetMessageSender covers the opposite
    // order.
    GetPriceScale()->SetSource(source_);
    MakeTooltip();
}

void ZGrid::MakeTooltip()
{
    // Owned by the grid control's own window, which gets the presses on the balloon as presses on the
    // cells under it. The view hands over its callbacks before it makes the window, so the window's
    // creation makes the balloon too.
    const HWND flex = IsWindow() ? GetFlexWindow() : nullptr;
    if (tooltip_ || !::IsWindow(flex))
        return;
    // Kept only when its window could be made, so a later call can try again after a failure. Once
    // a balloon is stored, further calls return at the test above.
    auto tooltip = std::make_unique<TextBalloonW>();
    if (tooltip->Create(flex))
        tooltip_ = std::move(tooltip);
}

void ZGrid::SetMessageSender(IZShellMgr* hub)
{
    // Setting the same hub again skips the unsubscribing. A null hub still detaches the ladder
    // from the old one and clears the source of the scale before the method returns.
    if (source_ && source_ != hub) {
        source_->Unsubscribe(this);
        // The greeks come from the hub the ladder listens to.
        UnsubscribeGreeks();
    }
    source_ = hub;
    if (PriceScale* scale = GetPriceScale())
        scale->SetSource(hub);
    if (!hub)
        return;
    hub->Subscribe(this);
    UpdateOrderTypeTexts();
    // Without the control there is nothing to fill yet; InitDialog replays the hub once the grid
    // is ready.
    if (grid_)
        ReplayHub();
    transactionBalloon_.reset();
    studyBalloon_.reset();
}

void ZGrid::ReplayHub()
{
    // Needs a hub, which both callers have tested. The symbol goes first, so that the refresh
    // works on the current one.
    OnSymbolInfo(source_->GetSymbolInfo());
    RefreshFromHub();
}

void ZGrid::SetStudyValueBoxProcessor(CStudyValueBoxProcessor* processor)
{
    // The old connection goes first, so the ladder follows one processor at a time; null just
    // detaches it.
    studyConnection_.disconnect();
    studyProcessor_ = processor;
    if (processor)
        studyConnection_ = processor->ValuesChanged.connect([this] { OnStudyValuesChanged(); });
}

void ZGrid::MarkTradePriceCell(const ZDOMDataEx& snapshot)
{
    if (!snapshot.settlement || !IsPrice(snapshot.lastTradePrice))
        return;
    // A trade price between two rows marks the lower one. A price outside the loaded rows gives an
    // index that the next test drops.
    const int row = mapping_.RowOfPriceAtOrBelow(snapshot.lastTradePrice);
    if (row < 0 || row >= rows_.Count())
        return;
    if (auto* cell = rows_.As<CCellRow>(row).GetCellAs<CPriceCell>(ePrice)) {
        cell->SetTradeMarkKind(CPriceCell::kSymbolMark);
        Invalidate(row, GetColumnIndex(ePrice), 1, 1);
    }
}

void ZGrid::ResizeRows(int rows)
{
    if (rows < 0)
        return;
    // The control, the row objects and rowCount_ have to agree, since row indexes are used on all
    // of them. Row index -1 addresses all rows of the control, so rows just added get the height
    // of row 0.
    grid_.PutRows(rows);
    if (rows > 0)
        grid_.PutRowHeight(-1, grid_.GetRowHeight(0));
    rows_.Resize(rows, false);
    rowCount_ = rows;
}

bool ZGrid::IsColumnHidden(EColumnType type) const
{
    const int column = GetColumnIndex(type);
    return grid_ && column >= 0 && grid_.GetColHidden(column);
}

void ZGrid::Invalidate(int row, int column, int rowCount, int columnCount)
{
    // Nothing is marked before InitDialog has made the batcher, or while comparingLooks_ is set.
    if (batcher_ && !comparingLooks_)
        batcher_->MarkDirty(row, column, rowCount, columnCount);
}

void ZGrid::InvalidateAll() { Invalidate(0, 0, rows_.Count(), ColumnCount()); }

void ZGrid::BeginBatch()
{
    if (batcher_)
        batcher_->Begin();
}

void ZGrid::EndBatch()
{
    if (batcher_)
        batcher_->End();
}

ZGrid::RefreshBatch::~RefreshBatch()
{
    // A destructor must not let an exception out: it would end the program, so a failed COM call
    // while the batch closes is swallowed.
    try {
        grid_.EndBatch();
    } catch (const _com_error&) {
    }
}

void ZGrid::OpenSymbolEditor()
{
    if (editor_ && !editor_->IsOpen())
        editor_->Show(L"");
}

void ZGrid::SetFlatButtons(bool flat)
{
    flatButtons_ = flat;
    InvalidateAll();
}

HWND ZGrid::OnGradientModeChanged(bool gradient)
{
    flat_ = !gradient;
    try {
        InvalidateAll();
    } catch (const _com_error&) {
    }
    return nullptr;
}

void ZGrid::Show(bool show)
{
    if (show == shown_)
        return;
    const int command = show ? SW_SHOW : SW_HIDE;
    ::ShowWindow(m_hWnd, command);
    ::ShowWindow(GetFlexWindow(), command);
    ::ShowWindow(hostWindow_, command);
    shown_ = show;
}

// The control's own window is the first child of its host. The answer is null until InitDialog has
// found the host.
HWND ZGrid::GetFlexWindow() const { return hostWindow_ ? ::GetWindow(hostWindow_, GW_CHILD) : nullptr; }

void ZGrid::SetPriceScaleParts(std::uint16_t low, std::uint16_t high)
{
    priceScaleLow_ = low;
    priceScaleHigh_ = high;
}

bool ZGrid::HasOrdersOnSide(int side) const
{
    if (!source_)
        return false;
    // A side filter lets the hub look at that side's orders only, and the highest priced one ends the
    // search. The two searches from the ends of the number line cover every price between them, the
    // infinities too, as each leaves out only its own start.
    const ZOrderSideFilter filter{static_cast<eOMOrderSide>(side),
                                  [](const ZOrderStatus& order) { return IsPrice(order.price); }};
    return source_->FindOrderBelow(HUGE_VAL, OM_NO_PRICE, filter) ||
           source_->FindOrderAbove(-HUGE_VAL, OM_NO_PRICE, filter);
}

bool ZGrid::IsOrderOnSide(int side, const ZOrderStatus& order)
{
    if (!IsPrice(order.price))
        return false;
    if (side == 0)
        return true;
    // An order without placing data counts as side 0, so it matches a request for side 0 alone.
    const OMPlaceOrder* placed = order.status ? order.status->PlaceOrder : nullptr;
    return static_cast<int>(placed ? placed->Side : 0) == side;
}

const ZVolumeMap& ZGrid::GetVolumeMap() const
{
    static const ZVolumeMap none;
    if (!source_)
        return none;
    // With compression active the merged copy is rebuilt on each call, and the reference holds
    // until the next call that changes the copies. The compression object can be shared with
    // another ladder, so the result should be used at once and not kept.
    const ZVolumeMap& volumes = source_->GetVolumeMap();
    return compression_ && compression_->IsActive() ? compression_->AggregateVolumes(volumes) : volumes;
}

bool ZGrid::IsPriceOnStep(double price) const
{
    const PriceScale* scale = GetPriceScale();
    if (!scale || !scale->IsUsable() || !IsPrice(price) || watermarkStep_ == 0)
        return false;
    // The price is first taken down to its row, then every watermarkStep_-th index counts: with a
    // step of 5, indexes -10, 0 and 10 match and 12 does not. The zero test above prevents a
    // division by zero.
    const ScalePoint point = scale->PointAtOrBelow(price);
    return point.IsValid() && point.index % watermarkStep_ == 0;
}

std::wstring ZGrid::FormatPrice(double price) const
{
    ZFormatter* formatter = source_ ? source_->GetFormatter() : nullptr;
    return formatter ? formatter->FormatPrice(price, priceScaleLow_, priceScaleHigh_) : std::wstring();
}

double ZGrid::GetTickSize() const { return compression_ ? compression_->GetTickSize() : OM_NO_PRICE; }

double ZGrid::GetStep() const { return compression_ ? compression_->GetStep() : OM_NO_PRICE; }

// The dialog's messages.

LRESULT ZGrid::OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled)
{
    handled = TRUE;
    try {
        return InitDialog() ? TRUE : FALSE;
    } catch (const _com_error&) {
        // A COM failure at any point of the setup ends like a refused step: the hook gets a text
        // and the window is destroyed.
        Refuse("VSFlex grid call failed while the ladder was made.\n");
        return FALSE;
    }
}

bool ZGrid::InitDialog()
{
    hostWindow_ = GetDlgItem(kGridItem);
    CComPtr<IVSFlexGrid> grid;
    // A successful call that still yields no interface is treated as a failure too, because the
    // grid is used without further tests from here on.
    if (FAILED(GetDlgControl(kGridItem, IID_IVSFlexGrid, reinterpret_cast<void**>(&grid))) || !grid)
        return Refuse("VSFlex grid is not registered (QueryControl - failed)!\n");
    grid_ = IVSFlexGridPtr(grid);
    ::SetFocus(hostWindow_);
    if (FAILED(AtlAdviseSinkMap(this, true)))
        return Refuse("VSFlex grid is not registered! (AtlAdviseSinkMap - failed)\n");
    rowCount_ = grid_.GetRows();
    // Column indexes are computed from the ladder's own column list, so a control with another
    // number of columns would be addressed wrongly.
    if (grid_.GetCols() != ColumnCount())
        return Refuse("VSFlex contains wrong column's number.\n");
    batcher_ = std::make_unique<FlexRefreshBatcher>(grid_.GetInterfacePtr());
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);

    const HWND flex = grid_.GethWnd();
    const HDC flexDC = ::GetDC(flex);
    const int dpi = GetDeviceCaps(flexDC, LOGPIXELSY);
    ::ReleaseDC(flex, flexDC);
    // The control measures in twips, 1440 to the inch: 96 dpi gives 15 twips per pixel and 144 dpi
    // gives 10. The division is a whole-number one, and an unusable dpi falls back to 1.
    twipsPerPixel_ = dpi > 0 ? static_cast<double>(1440 / dpi) : 1.0;
    grid_.PutRowHeight(-1, static_cast<LONG>(twipsPerPixel_ * kInitialRowHeight));
    rows_.Resize(rowCount_, false);

    const LONG style = ::GetWindowLongW(hostWindow_, GWL_STYLE);
    // The border gives the host the non-client edge that OnHostNcPaint draws, and clipping keeps
    // the host from painting over the control. Windows applies a changed frame style only after a
    // SetWindowPos with SWP_FRAMECHANGED.
    if ((style & (WS_CLIPCHILDREN | WS_BORDER)) != (WS_CLIPCHILDREN | WS_BORDER)) {
        ::SetWindowLongW(hostWindow_, GWL_STYLE, style | WS_CLIPCHILDREN | WS_BORDER);
        ::SetWindowPos(hostWindow_, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // Runs after the row objects and the batcher exist, as the replayed data fills rows and marks
    // cells.
    if (source_)
        ReplayHub();

    editor_ = ZPopupEdit::CreateForSymbol(hostWindow_, GridTexts::SymbolEditorCaption());
    if (editor_) {
        editorResized_ = editor_->ResizeSignal().connect(
            [this](const RECT& oldRect, const RECT& newRect) { OnEditorResized(oldRect, newRect); });
        editorClosed_ = editor_->CloseSignal().connect(
            [this](const RECT& rect, const std::wstring& text, bool ctrl) { OnEditorClosed(rect, text, ctrl); });
    }
    ::SetWindowTextW(m_hWnd, kWindowText);

    const HDC hostDC = ::GetDC(hostWindow_);
    // The memory context takes over the properties of the host's context and does not depend on it
    // afterwards, so that one is released at once.
    memoryDC_ = CreateCompatibleDC(hostDC);
    ::ReleaseDC(hostWindow_, hostDC);
    MakeTooltip();
    return true;
}

bool ZGrid::Refuse(const char* text)
{
    Trace()(kTraceLevel, text);
    // The window is gone when this returns, so a caller has to leave without touching it. The
    // constant false lets InitDialog return the call directly.
    DestroyWindow();
    return false;
}

LRESULT ZGrid::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // The control may outlive the ladder: it calls no sink once the window is gone.
    AtlAdviseSinkMap(this, false);
    // Left unhandled so that the default processing of the message still takes place.
    handled = FALSE;
    return 0;
}

LRESULT ZGrid::OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (hostWindow_)
        ::MoveWindow(hostWindow_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    // The open editor is cancelled before the current mode hears of the new layout.
    if (editor_ && editor_->IsOpen())
        editor_->Cancel();
    try {
        modes_.Run([](IZGridMode& mode) { return mode.OnGridChanged(); });
    } catch (const _com_error&) {
    }
    return 0;
}

LRESULT ZGrid::OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // Window handles and device contexts carry 32 significant bits, so the narrowing keeps the
    // value intact on 64-bit Windows as well.
    const HDC dc = HandleFromValue<HDC>(static_cast<std::uint32_t>(wParam));
    if (!dc || !grid_)
        return 0;
    try {
        const LONG top = grid_.GetTopRow(), bottom = grid_.GetBottomRow();
        const LONG left = grid_.GetLeftCol(), right = grid_.GetRightCol();
        const HWND parent = GetParent();
        for (LONG row = top; row <= bottom; ++row)
            for (LONG column = left; column <= right; ++column) {
                RECT cell{};
                // The rectangle goes from screen to parent coordinates, so the cells are drawn
                // where they lie in the parent's client area. The loops cover the visible rows and
                // columns.
                GetCellScreenRect(cell, column, row);
                ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&cell), 2);
                PaintCell(dc, row, column, cell);
            }
    } catch (const _com_error&) {
    }
    return 0;
}

LRESULT ZGrid::OnHostNcPaint(BOOL& handled)
{
    const HDC dc = ::GetWindowDC(hostWindow_);
    if (!dc) {
        handled = FALSE;
        return 0;
    }
    RECT window{};
    ::GetWindowRect(hostWindow_, &window);
    // A window context has its origin at the window's top left corner, so the screen rectangle is
    // shifted to start at 0, 0.
    const RECT r{0, 0, window.right - window.left, window.bottom - window.top};
    const HGDIOBJ previous = SelectObject(dc, pens_.Get(eGridLine));
    // LineTo leaves out its end point, so the sides run down to the last pixel row. The top and
    // bottom lines are drawn after them and therefore own the corners.
    MoveToEx(dc, r.left, r.top + 1, nullptr);
    LineTo(dc, r.left, r.bottom);
    MoveToEx(dc, r.right - 1, r.top + 1, nullptr);
    LineTo(dc, r.right - 1, r.bottom);
    const COLORREF gridLine = colors_.colors[eGridLine];
    // CLR_INVALID stands for no separate frame colour and falls back to the grid line colour.
    const HPEN top = CreatePen(PS_SOLID, 0, frameTop_ == CLR_INVALID ? gridLine : frameTop_);
    const HPEN bottom = CreatePen(PS_SOLID, 0, frameBottom_ == CLR_INVALID ? gridLine : frameBottom_);
    SelectObject(dc, top);
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.right, r.top);
    SelectObject(dc, bottom);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right, r.bottom - 1);
    // The old pen goes back in first, because a pen must not be deleted while it is selected into
    // a context.
    SelectObject(dc, previous);
    DeleteObject(top);
    DeleteObject(bottom);
    ::ReleaseDC(hostWindow_, dc);
    handled = TRUE;
    return 0;
}

// The grid's events.

void ZGrid::OnKeyDownText(short* keyCode, short shift) { OnKeyEvent(keyCode, shift, &ZGrid::KeyDown); }

void ZGrid::OnFlexKeyUp(short* keyCode, short shift) { OnKeyEvent(keyCode, shift, &ZGrid::KeyUp); }

void ZGrid::OnKeyEvent(const short* keyCode, short shift, void (ZGrid::*work)(int key, int shift))
{
    // The call arrives from the control, so the module's own MFC state is set for the duration of
    // the handler.
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    if (!keyCode)
        return;
    try {
        (this->*work)(*keyCode, shift);
    } catch (const _com_error&) {
    }
}

void ZGrid::KeyDown(int key, int shift)
{
    if (typingEnabled_ && editor_) {
        if (key >= 'A' && key <= 'Z') {
            // The keyboard callback sees a letter first. If it declines, the editor opens with
            // that letter and OnKeyDown is not called; if it accepts, the key goes on to OnKeyDown
            // as well.
            if (!callbacks_.keyboard->OnTypedChar(key, shift)) {
                editor_->Show(std::wstring(1, static_cast<wchar_t>(key)));
                return;
            }
        } else if (key == VK_F2) {
            editor_->Show(L"");
            // The keys that open the editor return early, so they neither set keyPending_ nor
            // reach the callback.
            return;
        } else if (key == '2' && shift == 1) {
            editor_->Show(L"@");
            return;
        }
    }
    if (key != VK_CONTROL)
        keyPending_ = true;
    callbacks_.keyboard->OnKeyDown(key, shift);
}

void ZGrid::KeyUp(int key, int shift)
{
    keyPending_ = false;
    callbacks_.keyboard->OnKeyUp(key, shift);
}

// The symbol editor.

void ZGrid::OnEditorResized(const RECT& oldRect, const RECT& newRect)
{
    // An editor that stayed within its old rectangle covers no new cells, so nothing is marked for
    // it.
    const bool inside = newRect.left >= oldRect.left && newRect.top >= oldRect.top && newRect.right <= oldRect.right &&
                        newRect.bottom <= oldRect.bottom;
    if (IsRectEmpty(&newRect) || inside || !grid_)
        return;
    try {
        const HWND flex = GetFlexWindow();
        // Right and bottom lie just outside the rectangle, so 1 is subtracted to hit the last
        // covered cell. If either corner is not over a visible cell, nothing is marked.
        POINT corners[2] = {{newRect.left, newRect.top}, {newRect.right - 1, newRect.bottom - 1}};
        ::MapWindowPoints(nullptr, flex, corners, 2);
        int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
        if (CellAt(corners[0], firstColumn, firstRow) && CellAt(corners[1], lastColumn, lastRow))
            Invalidate(firstRow, firstColumn, lastRow - firstRow + 1, lastColumn - firstColumn + 1);
    } catch (const _com_error&) {
    }
}

void ZGrid::OnEditorClosed(const RECT&, const std::wstring& text, bool)
{
    // An empty text changes no symbol. The focus returns to the ladder in both cases, so the next
    // keys arrive there.
    if (!text.empty())
        callbacks_.trading->ChangeSymbol(text);
    ::SetFocus(m_hWnd);
}

// Cell geometry.

RECT ZGrid::CellRect(int column, int row) const
{
    const LONG left = grid_.GetCell(cellLeft, row, column), top = grid_.GetCell(cellTop, row, column);
    const LONG width = grid_.GetCell(cellWidth, row, column), height = grid_.GetCell(cellHeight, row, column);
    // The right and bottom edges are converted from the sums and not from a rounded width or
    // height, so neighbouring cells share the same pixel edge without gaps.
    return RECT{Pixels(left), Pixels(top), Pixels(left + width), Pixels(top + height)};
}

void ZGrid::GetCellScreenRect(RECT& rect, int column, int row) const
{
    // A cell outside the ladder has no rectangle.
    if (!IsInside(column, row)) {
        rect = RECT{};
        return;
    }
    rect = CellRect(column, row);
    ::MapWindowPoints(GetFlexWindow(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
}

bool ZGrid::CellAt(POINT point, int& column, int& row) const
{
    const LONG top = grid_.GetTopRow(), bottom = grid_.GetBottomRow();
    const LONG left = grid_.GetLeftCol(), right = grid_.GetRightCol();
    if (bottom < top || right < left)
        return false;
    // Past this point -1 marks a direction without a hit; when nothing is visible the outputs keep
    // the caller's values.
    column = row = -1;
    for (LONG c = left; c <= right && column < 0; ++c) {
        const RECT cell = CellRect(c, top);
        // Columns are measured along the top visible row and rows along the left visible column.
        // The right and bottom edges are excluded, so a point on a shared edge belongs to the
        // following cell.
        if (point.x >= cell.left && point.x < cell.right)
            column = c;
    }
    for (LONG r = top; r <= bottom && row < 0; ++r) {
        const RECT cell = CellRect(left, r);
        if (point.y >= cell.top && point.y < cell.bottom)
            row = r;
    }
    return column >= 0 && row >= 0;
}
