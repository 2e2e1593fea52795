// The working-orders grid's rows, layout and styles; its input is in ZOrderGridInput.cpp.
#include "popups/ZOrderGrid.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "controls/ZFlatButtonControl.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZFormatter.h"
#include "module/site/DornSiteService.h"
#include "module/site/IZTransactionBalloon.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/OrderTexts.h"
#include "ordermodel/QuantityFormatting.h"
#include "ordermodel/ZOrderType.h"
#include "popups/CGXStaticEx.h"
#include "resources/library/Fonts.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "shell/faces/IZActionController.h"

namespace {

constexpr std::uint32_t kBuyText = 261;
constexpr std::uint32_t kSellText = 262;
constexpr std::uint32_t kWorkingText = 263;
// Both bounds of the reload: no price leaves each end open.
constexpr double kNoBound = OM_NO_PRICE;

CString ResText(std::uint32_t id) { return CString(LoadResString(id).c_str()); }

}  // namespace

bool ZOrderGrid::sorting_ = false;

BEGIN_MESSAGE_MAP(ZOrderGrid, ZColoredGrid)
    ON_WM_DESTROY()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

ZOrderGrid::ZOrderGrid(IZActionController* owner, IZShellMgr* hub, bool showStatusColumn, IZShellObject* shell)
    : ZColoredGrid(kColumnCount), owner_(owner), hub_(hub), shell_(shell), showStatusColumn_(showStatusColumn)
{
    LOGFONTW font{};
    m_gridFont = MakeFont(font, kFontPointSize);
}

ZOrderGrid::~ZOrderGrid()
{
    if (m_hWnd)
        DestroyWindow();
    Detach();
}

void ZOrderGrid::Detach()
{
    // The two flags make this repeatable: OnDestroy and the destructor both call it, and the
    // second call finds nothing left to undo.
    if (registered_ && owner_)
        owner_->ClearActiveAction(this);
    registered_ = false;
    if (subscribed_ && hub_)
        hub_->Unsubscribe(this);
    subscribed_ = false;
}

bool ZOrderGrid::HasWindow() const { return ::IsWindow(GetGridWindow()) != FALSE; }

HWND ZOrderGrid::ParentWindow() const { return HasWindow() ? ::GetParent(GetGridWindow()) : nullptr; }

void ZOrderGrid::SetFilter(std::unique_ptr<IZOrderFilter> filter)
{
    filter_ = std::move(filter);
    if (HasWindow())
        RefreshAll();
}

BOOL ZOrderGrid::Create(CWnd* parent, const RECT& rect, HWND owner)
{
    if (!ZColoredGrid::Create(parent, rect, owner))
        return FALSE;
    RefreshGrid();
    return TRUE;
}

void ZOrderGrid::InitializeGrid()
{
    ZColoredGrid::InitializeGrid();
    // The object can outlive its window and get another, so drag, pending and button state of the
    // last window is dropped here; -1 means no row.
    dragging_ = false;
    modifyPending_ = false;
    pressedButtonRow_ = -1;
    hoveredButtonRow_ = -1;
    dragStart_ = RECT{0, 0, 0, 0};
    // A new window has measured nothing yet: its first layout tells the parent whatever it finds, also
    // when the last window closed at the same size.
    m_contentSize = SIZE{0, 0};
    RegisterControl(kStaticControlId, new CGXStaticEx(this, eIconColumn));
    auto* button = new ZFlatButtonControl(this, kButtonControlId);
    if (button->CreateControl(0)) {
        button->SetWindowText(L"X");
        RegisterControl(kButtonControlId, button);
    } else {
        // A button whose window could not be made is not registered with the grid, so it has to be
        // deleted here.
        delete button;
    }
    buttonFont_ = LOGFONTW{};
    SetLogFontFaceName(buttonFont_, GetOrderGridFontFace());
    buttonFont_.lfWeight = FW_BOLD;
    HDC dc = ::GetDC(GetGridWindow());
    // Points to pixels, negative so that GDI takes it as character height: 9 points at 96 dpi give
    // -12.
    buttonFont_.lfHeight = -MulDiv(kButtonFontPointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ::ReleaseDC(GetGridWindow(), dc);
}

void ZOrderGrid::OnGridInitialized()
{
    // The result of Subscribe is kept, so a refused subscription is tried again at the next
    // initialisation, while a successful one is not repeated. Detach clears both flags, which lets
    // the next window register anew.
    if (hub_ && !subscribed_)
        subscribed_ = hub_->Subscribe(this);
    if (owner_ && !registered_) {
        owner_->SetActiveAction(this);
        registered_ = true;
    }
}

void ZOrderGrid::OnDestroy()
{
    // Hub and owner are left before the rest is torn down. The balloon was made for this window's
    // parent, so it goes too; GetBalloon makes another when asked.
    Detach();
    balloon_.reset();
    dragging_ = false;
    Default();
}

void ZOrderGrid::SetGridFont(const LOGFONTW& font)
{
    m_gridFont = font;
    if (HasWindow() && GetRowCount() >= 1) {
        CGXStyle style;
        style.SetFont(CGXFont(m_gridFont));
        SetStyleRange(CGXRange(1, eSideColumn, GetRowCount(), eStatusColumn), style);
    }
    UpdateLayout();
}

// ---- Loading ----

void ZOrderGrid::RefreshGrid()
{
    if (!HasWindow())
        return;
    // The former lock state is remembered and put back, so when a caller already holds the lock,
    // the redraw is left to that caller.
    const BOOL wasLocked = SetLockUpdate(TRUE);
    HideCols(eStatusColumn, eStatusColumn, showStatusColumn_ ? FALSE : TRUE);
    RefreshAll();
    SetLockUpdate(wasLocked);
    if (!HasWindow())
        return;
    if (!wasLocked)
        Redraw();
    UpdateLayout();
    HideBalloon();
}

void ZOrderGrid::RefreshAll()
{
    if (!hub_)
        return;
    // The records share the hub's statuses: only the list goes with this call.
    const std::list<ZOrderStatus> orders = hub_->GetOrdersInPriceRange(kNoBound, kNoBound);
    // ClearAll, ProcessOrder and FillRowValues would each lay out the grid. Switching that off
    // gives one layout for the whole reload, and the parent does not hear of passing sizes such as
    // that of the emptied grid.
    autoFit_ = false;
    ClearAll();
    if (!orders.empty())
        OnOrders(orders);
    autoFit_ = true;
    UpdateLayout();
}

void ZOrderGrid::ClearAll()
{
    orderTimes_.clear();
    if (GetRowCount() > 0)
        RemoveRows(1, GetRowCount());
    if (autoFit_)
        UpdateLayout();
}

void ZOrderGrid::OnOrders(const std::list<ZOrderStatus>& orders)
{
    if (!HasWindow())
        return;
    const BOOL wasLocked = SetLockUpdate(TRUE);
    bool changed = false;
    for (const ZOrderStatus& entry : orders) {
        if (!entry.status)
            continue;
        // ProcessOrder has to stand left of the ||: the other way round, the first change would
        // short-circuit the expression and the remaining orders would be skipped.
        changed = ProcessOrder(entry) || changed;
        // A layout may have closed the popup and the grid's window with it.
        if (!HasWindow())
            break;
    }
    // One sort after the whole batch is enough, since new rows are appended at the end and updated
    // rows stay in place until here.
    if (changed && HasWindow() && GetRowCount() > 1)
        SortRows();
    SetLockUpdate(wasLocked);
    if (!wasLocked && HasWindow())
        Redraw();
}

bool ZOrderGrid::ProcessOrder(const ZOrderStatus& entry)
{
    if (!entry.status)
        return false;
    const CString id = OrderGuidKey(entry);
    const bool known = orderTimes_.count(id) != 0;
    bool changed = false;
    // The filter is asked again at every update, so a listed order it no longer accepts loses its
    // row. An accepted but inactive order is removed as well; if it was not listed, RemoveOrder
    // answers false and nothing changes.
    if (!filter_ || filter_->Accept(entry)) {
        if (IsOrderInactive(*entry.status))
            changed = RemoveOrder(id);
        else if (known)
            changed = UpdateOrderRow(id, entry);
        else
            changed = AddOrder(id, entry);
    } else if (known) {
        changed = RemoveOrder(id);
    }
    if (changed && autoFit_)
        UpdateLayout();
    return changed;
}

COleDateTime ZOrderGrid::SortTimeOf(const OMOrderStatus& status)
{
    // Scans backwards, so the latest acknowledgement wins: with acknowledged modifications at
    // indices 1 and 3 of four transactions, index 3 gives the time. Null transactions are passed
    // over, and an empty list falls through to TimeFirst.
    for (Borvik::Index i = status.Transactions.GetCount(); i > 0; --i)
        if (const OMOrderTransaction* t = status.Transactions.GetAt(i - 1); t && t->TStat == OM_T_STAT_ACK_MODIFY)
            return t->When;
    return status.TimeFirst;
}

bool ZOrderGrid::AddOrder(const CString& id, const ZOrderStatus& entry)
{
    if (orderTimes_.count(id) != 0)
        return false;
    orderTimes_[id] = SortTimeOf(*entry.status);
    return AddRow(id, entry) != -1;
}

int ZOrderGrid::AddRow(const CString& id, const ZOrderStatus& entry)
{
    if (!HasWindow() || !InsertRows(GetRowCount() + 1, 1))
        return -1;
    const int row = static_cast<int>(GetRowCount());
    const ROWCOL r = static_cast<ROWCOL>(row);
    if (!ApplyRowStyle(row))
        return -1;
    CGXStyle iconStyle;
    iconStyle.SetControl(kStaticControlId);
    SetStyleRange(CGXRange(r, eIconColumn, r, eSideColumn), iconStyle);
    CGXStyle button;
    button.SetControl(kButtonControlId).SetFont(CGXFont(buttonFont_)).SetValue(CString(L"X"));
    SetStyleRange(CGXRange(r, eCancelColumn), button);

    const OMOrderStatus& status = *entry.status;
    const OMPlaceOrder* place = status.PlaceOrder;
    const int side = place ? static_cast<int>(place->Side) : 0;
    const CString sideText = side == OM_ORDER_SIDE_BUY    ? ResText(kBuyText)
                             : side == OM_ORDER_SIDE_SELL ? ResText(kSellText)
                                                          : CString();
    const ZOrderType type(status);
    unsigned icon = kNoIcon;
    CString working;
    // A market order keeps kNoIcon and an empty working text.
    if (type.GetOrderType() != OM_ORDER_TYPE_MARKET) {
        icon = static_cast<unsigned>(GetOrderTypeIcon(type, side == OM_ORDER_SIDE_SELL, false).index);
        working = ResText(kWorkingText);
    }
    const bool highlight = icon != kNoIcon && hub_ && hub_->IsOCOMode() && entry.state != 1;
    CString iconText;
    // One number carries two facts: the icon index plus 256 when highlighted. Icon 5 gives "5"
    // plain and "261" highlighted; a market order gives "31" and is not highlighted.
    iconText.Format(L"%u", icon + 256u * (highlight ? 1u : 0u));

    CGXStyle iconValue;
    iconValue.SetValue(iconText).SetValueType(GX_VT_NUMERIC);
    SetStyleRange(CGXRange(r, eIconColumn), iconValue);
    CGXStyle sideValue;
    // This attribute is the link from a row back to its order. It must be set before
    // FillRowValues, which reads it to decide whether the override text belongs to this row.
    sideValue.SetValue(sideText).SetUserAttribute(1, id);
    SetStyleRange(CGXRange(r, eSideColumn), sideValue);
    SetValueRange(CGXRange(r, eWorkingColumn), working);
    SetValueRange(CGXRange(r, eTypeColumn), CString(type.GetDisplayName().c_str()));
    // Quantity, price and status are written by the helper that updates use too; icon, side,
    // working text and type are written just in this method, when the row is added.
    FillRowValues(row, entry);
    return row;
}

bool ZOrderGrid::UpdateOrderRow(const CString& id, const ZOrderStatus& entry)
{
    const auto found = orderTimes_.find(id);
    if (found == orderTimes_.end())
        return false;
    // The row does not move here. The true answer below makes OnOrders sort, and the sort reads
    // this new time.
    found->second = SortTimeOf(*entry.status);
    const int row = FindRowById(id);
    if (row == -1)
        return false;
    FillRowValues(row, entry);
    if (row == GetSelectedRow())
        ClearSelection();
    return true;
}

bool ZOrderGrid::RemoveOrder(const CString& id)
{
    const auto found = orderTimes_.find(id);
    if (found == orderTimes_.end())
        return false;
    orderTimes_.erase(found);
    const int row = FindRowById(id);
    if (row == -1)
        return false;
    // Done while the row number still means this order: once row 3 is removed, the former row 4 is
    // row 3. A drag of the order is cancelled with it.
    if (row == GetSelectedRow()) {
        ClearSelection();
        EndDrag(true);
    }
    return RemoveRows(static_cast<ROWCOL>(row), static_cast<ROWCOL>(row)) != FALSE;
}

void ZOrderGrid::FillRowValues(int row, const ZOrderStatus& entry)
{
    if (row == -1)
        return;
    const OMOrderStatus& status = *entry.status;
    const int size = status.PlaceOrder ? status.PlaceOrder->Size : 0;
    const int filled = status.PlaceOrder ? status.FillSize : 0;
    // The text the owner set through UpdateOrder survives hub updates in this way, for that one
    // order. The empty check keeps a row without an id from matching an unset override.
    SetQuantityCell(row, size, filled, !overrideOrderId_.IsEmpty() && RowOrderId(row) == overrideOrderId_);

    // A filled order shows what it was filled at, others their primary price. Without a hub or
    // formatter the cell stays empty.
    const double price = status.OStat == OM_O_STAT_FILLED ? status.AverageFillPrice : GetOrderPrimaryPrice(status);
    std::wstring priceText;
    if (hub_)
        if (ZFormatter* formatter = hub_->GetFormatter()) {
            const ZSymbolInfo& symbol = hub_->GetSymbolInfo();
            priceText = formatter->FormatPrice(price, symbol.scaleLow, symbol.scaleHigh);
        }
    const ROWCOL r = static_cast<ROWCOL>(row);
    SetValueRange(CGXRange(r, ePriceColumn), CString(priceText.c_str()));
    RedrawCell(row, ePriceColumn);
    SetValueRange(CGXRange(r, eStatusColumn), GetOrderStatusText(status));
    RedrawCell(row, eStatusColumn);
    if (autoFit_)
        UpdateLayout();
}

std::wstring ZOrderGrid::FormatQuantityText(int size, int filled)
{
    // A fill that is not known (negative) shows as none.
    filled = std::max(filled, 0);
    std::wstring total;
    if (filled == 0) {
        FormatQuantityAbbreviated(size, 4, total);
        return total;
    }
    std::wstring remaining, fills;
    FormatQuantityAbbreviated(static_cast<double>(size) - filled, 4, remaining);
    FormatQuantityAbbreviated(filled, 4, fills);
    return remaining + L"(" + fills + L"F)";
}

void ZOrderGrid::SetQuantityCell(int row, int size, int filled, bool useOverride)
{
    if (row == -1)
        return;
    const std::wstring text = useOverride && !overrideText_.empty() ? overrideText_ : FormatQuantityText(size, filled);
    SetValueRange(CGXRange(static_cast<ROWCOL>(row), eQuantityColumn), CString(text.c_str()));
    RedrawCell(row, eQuantityColumn);
}

CString ZOrderGrid::RowOrderId(int row)
{
    // Callers pass GetSelectedRow() unchecked; -1 for no selection gives an empty id here.
    if (row < 1 || static_cast<ROWCOL>(row) > GetRowCount())
        return CString();
    CGXStyle style;
    ComposeStyleRowCol(static_cast<ROWCOL>(row), eSideColumn, style);
    return style.GetUserAttribute(1);
}

int ZOrderGrid::FindRowById(const CString& id)
{
    // Rows move with sorting and removal, so the number is searched afresh and should not be kept
    // across either. The search composes a style per row, so its cost grows with the row count.
    for (ROWCOL r = 1; r <= GetRowCount(); ++r)
        if (RowOrderId(static_cast<int>(r)) == id)
            return static_cast<int>(r);
    return -1;
}

void ZOrderGrid::RedrawCell(int row, ROWCOL col)
{
    if (row >= 1)
        RedrawRowCol(static_cast<ROWCOL>(row), col);
}

// ---- Sorting and layout ----

CString ZOrderGrid::GetSortKey(ROWCOL row, ROWCOL col)
{
    // The side column shows a word but sorts by the order's time, which is how SortRows gets its
    // time order from that column.
    if (col != eSideColumn)
        return ZColoredGrid::GetSortKey(row, col);
    const auto found = orderTimes_.find(RowOrderId(static_cast<int>(row)));
    CString key;
    if (found != orderTimes_.end())
        // Every digit of the date, so that times milliseconds apart (a day is 1.0) compare apart.
        key.Format(L"%.17g", static_cast<double>(found->second));
    return key;
}

void ZOrderGrid::SortRows()
{
    sorting_ = true;
    // The argument means release, so false takes the lock and true below gives it back. It is held
    // because focus may move during the sort, and that must not close the popup.
    LockAutoClose(false);
    // The order's id is kept rather than its row, as the sort may move the order from row 2 to row
    // 5.
    const CString selected = RowOrderId(GetSelectedRow());
    const HWND focus = ::GetFocus();

    CGXSortInfo key;
    key.col = eSideColumn;
    key.type = CGXSortInfo::date;
    key.order = CGXSortInfo::ascending;
    CGXGridCore::SortRows(1, GetRowCount(), {key});

    // Focus goes back before the lock is released, so this change of focus is still covered by it.
    if (::GetFocus() != focus && HasWindow() && ::IsWindow(focus))
        ::SetFocus(focus);
    LockAutoClose(true);
    if (!selected.IsEmpty() && HasWindow())
        if (const int row = FindRowById(selected); row != -1) {
            DeselectAll();
            SelectRows(static_cast<ROWCOL>(row), static_cast<ROWCOL>(row), TRUE);
        }
    sorting_ = false;
}

int ZOrderGrid::TextRowHeight()
{
    HWND hwnd = GetGridWindow();
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ old = ::SelectObject(dc, LookupFont(CGXFont(m_gridFont)));
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, L"#", 1, &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    return extent.cy;
}

void ZOrderGrid::UpdateLayout()
{
    if (!HasWindow())
        return;
    const BOOL wasLocked = SetLockUpdate(TRUE);
    // The order of the steps matters: text columns are fitted first, then the row heights are set,
    // and from the heights comes the side of the square icon and cancel columns. With a minimum
    // height of 20 and a current one of 17, both become 20 wide.
    ResizeColWidthsToFit(CGXRange().SetCols(eSideColumn, eStatusColumn));
    const ROWCOL rows = GetRowCount();
    if (rows >= 1)
        SetRowHeight(0, rows, TextRowHeight());
    EnsureMinRowHeight();
    const int square = std::max(GetMinRowHeight(), GetCurrentRowHeight());
    SetColWidth(eIconColumn, eIconColumn, square);
    SetColWidth(eCancelColumn, eCancelColumn, square);

    // Measured before FitColumnsToWidth hands out spare width, so the parent learns what the
    // contents need and not the width the grid happens to have.
    if (!NoteContentSize(SIZE{CalcSumOfColWidths(0, eCancelColumn), CalcSumOfRowHeights(1, rows)})) {
        // The parent closed the grid; a new window of this grid draws again.
        SetLockUpdate(wasLocked);
        return;
    }
    FitColumnsToWidth();
    SetLockUpdate(wasLocked);
    if (!wasLocked)
        Redraw();
}

void ZOrderGrid::FitColumnsToWidth() { FitColumnsGivingRest(eSideColumn, eStatusColumn, eTypeColumn); }

// ---- Styles ----

int ZOrderGrid::GetCellColorSet(ROWCOL row, ROWCOL col) const
{
    const int r = static_cast<int>(row);
    // The first match wins, button before row: with row 3 selected and its button hovered, the
    // button cell gets set 2 and the row's other cells set 1.
    if (col == eCancelColumn && r == pressedButtonRow_)
        return 3;
    if (col == eCancelColumn && r == hoveredButtonRow_)
        return 2;
    if (IsRowSelected(row))
        return modifyPending_ ? 4 : 1;
    return r == GetHoverRow() ? 2 : 0;
}

void ZOrderGrid::OnQueryCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style)
{
    ZColoredGrid::OnQueryCellStyle(row, col, style);
    if (row == 0 || col == 0)
        return;
    const int set = GetCellColorSet(row, col);
    const int pen = set == 0 ? PS_NULL : PS_SOLID;
    ApplyColorSet(style, set, pen);
    // The cancel button stands in a box of the set's border colour.
    if (col == eCancelColumn) {
        // Set after ApplyColorSet so that these side borders are the ones that stay; in set 0 the
        // pen is PS_NULL and no box shows.
        const CGXPen border(pen, 1, GetColorSet(set).borderColor);
        style.SetBorders(gxBorderLeft, border).SetBorders(gxBorderRight, border);
    }
}

// ---- The owner's face ----

bool ZOrderGrid::IsWindow() const { return HasWindow(); }

bool ZOrderGrid::IsBusy() const { return dragging_ || executingKey_ || modifyPending_; }

CString ZOrderGrid::GetSelectedOrderId() const
{
    if (!HasWindow())
        return CString();
    auto* self = const_cast<ZOrderGrid*>(this);
    // A pressed cancel button outranks the selection: with row 2 selected and the button of row 4
    // pressed, the owner gets the order of row 4. The cast is needed because reading a row's id
    // composes a style, which is not const.
    return self->RowOrderId(pressedButtonRow_ != -1 ? pressedButtonRow_ : self->GetSelectedRow());
}

void ZOrderGrid::UpdateOrder(const CString& orderId, int size, int filled, const std::wstring& text)
{
    if (!HasWindow() || orderId.IsEmpty())
        return;
    const int row = FindRowById(orderId);
    if (row == -1)
        return;
    // Kept beyond this call so that FillRowValues shows the text again at the next hub update. An
    // empty text lets the plain size and fills show. An order without a row leaves the former
    // override untouched.
    overrideOrderId_ = orderId;
    overrideText_ = text;
    SetQuantityCell(row, size, filled, true);
    UpdateLayout();
}

void ZOrderGrid::CancelMode()
{
    // Sent, not posted: OnCancelMode has run by the time this returns.
    if (HasWindow())
        ::SendMessageW(GetGridWindow(), WM_CANCELMODE, 0, 0);
}

int ZOrderGrid::LockAutoClose(bool release)
{
    // Locks nest: two calls with false give 2 and one with true leaves 1. A surplus release stays
    // at 0, so it cannot cancel a lock taken later.
    if (!release)
        ++autoCloseLocks_;
    else if (autoCloseLocks_ > 0)
        --autoCloseLocks_;
    return autoCloseLocks_;
}

IZTransactionBalloon* ZOrderGrid::GetBalloon()
{
    // Made at the first request and kept until the window is destroyed; without a shell object the
    // answer is null.
    if (!balloon_ && shell_)
        balloon_ = MakeTransactionBalloon(shell_, ParentWindow());
    return balloon_.get();
}

void ZOrderGrid::HideBalloon()
{
    // Looks at the member directly, since GetBalloon would create a balloon just to hide it.
    if (balloon_ && balloon_->IsVisible())
        balloon_->Hide();
}
