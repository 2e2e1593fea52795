/*
 * Shows dragged orders at a target row and moves that row as the cursor moves. Each change of row,
 * mode or data follows one pattern: remove the preview, raise the busy flag so that highlights
 * requested by nested calls are ignored, do the work, then show the preview again. drag_ keeps the
 * dragged keys, the start cell and the picture, while limitPriceRows_ remembers which price cells
 * this mode marked. DragOver turns a cursor position into a row distance and leaves the move
 * itself to MoveCurrentRow.
 */
#include "grid/CZGridModifyMode.h"

#include <cstdint>
#include <limits>

#include "grid/CCellRow.h"
#include "grid/CDragCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CheckedQuantity.h"
#include "grid/ZGrid.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/QuantityFormatting.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"

namespace {

// In milliseconds, as it is compared with a difference of GetTickCount values.
constexpr DWORD kDragOverRepeat = 250;

// The last drag-over that was processed, for every modify mode of the process.
struct DragOverRecord {
    int column = -1;
    int row = -1;
    DWORD tick = 0;
    // Needed because column and row -1 also stand for a real drag-over outside the cells; without
    // the flag, an empty record could pass for a repeat of one.
    bool valid = false;
};

DragOverRecord& LastDragOver()
{
    static DragOverRecord record;
    return record;
}

bool IsOrderColumn(EColumnType type) { return type == eSell || type == eBuy; }

}  // namespace

CZGridModifyMode::OrderCopy::OrderCopy(const ZOrderStatus& order)
    : status(order.status ? static_cast<OMOrderStatus*>(order.status->Clone()) : nullptr), record(order)
{
    // The copied record still points at the source's status; without this line, changes made
    // through the record would reach the original order.
    record.status = status.get();
}

CZGridModifyMode::OrderCopy::~OrderCopy() = default;

bool CZGridModifyMode::IsTrailingOrder(const ZOrderStatus& order)
{
    return order.status && order.status->PlaceOrder &&
           order.status->PlaceOrder->GetExecuteInstructions().IsSet(OMExecuteInstructions::kTrailing);
}

CZGridModifyMode::CZGridModifyMode(ZGrid& ladder) : CZGridMode(ladder), drag_(ladder, &OrderCellAt) {}

// Within a destructor the virtual call resolves to this class's EndDrag. It also runs after a drag
// that was already ended, so ending twice has to be harmless.
CZGridModifyMode::~CZGridModifyMode() { EndDrag(); }

void CZGridModifyMode::ResetDragOverThrottle() { LastDragOver() = DragOverRecord{}; }

void CZGridModifyMode::Enter()
{
    Highlight(true);
    InvalidateCurrentColumn();
}

IZGridMode* CZGridModifyMode::OnCellClick(EColumnType type, int row)
{
    // Has to come before the busy flag, since Highlight does nothing while the flag is set. The
    // base method's own Highlight(false) calls are then ignored, also those made after it has
    // moved the current row.
    Highlight(false);
    Busy busy(*this);
    return CZGridMode::OnCellClick(type, row);
}

IZGridMode* CZGridModifyMode::ChangeMode(int id)
{
    Highlight(false);
    Busy busy(*this);
    return CZGridMode::ChangeMode(id);
}

IZGridMode* CZGridModifyMode::Stay()
{
    // The closing highlight shows the preview again.
    const bool busy = busy_;
    // Stay is reached from inside a busy scope, where Highlight(true) would be dropped. For a
    // press: the flag is true on entry, false for this one highlight, true again, and finally
    // false when the caller's scope ends.
    busy_ = false;
    Highlight(true);
    busy_ = busy;
    return this;
}

IZGridMode* CZGridModifyMode::OnGridChanged()
{
    Highlight(false);
    {
        Busy busy(*this);
        std::vector<std::unique_ptr<ZOrderStatus>> orders;
        // Only the yes or no counts here; the list is dropped, and ShowMovePreview gets its orders
        // from drag_ again.
        if (!drag_.FindOrders(orders)) {
            drag_.GetImages().DragLeave();
            return ChangeMode(eBrowsePricesMode);
        }
    }
    Highlight(true);
    return this;
}

bool CZGridModifyMode::MoveCurrentRow(int n)
{
    Highlight(false);
    {
        Busy busy(*this);
        // Widened so that adding a large n cannot overflow an int.
        const long long row = static_cast<long long>(Ladder().CurrentRow()) + n;
        // When the target would leave the rows, the whole distance is scrolled and the row index
        // stays. With 20 rows, row 18 and n = 3, the sum 21 is past row 19, so the ladder scrolls
        // by 3 and row 18 shows the price three positions lower, the same price distance as a
        // plain move.
        if (row < 0 || row > LastRow())
            ScrollBy(n);
        else
            Ladder().SetCurrentRow(static_cast<int>(row));
    }
    Highlight(true);
    Ladder().GetCallbacks().ui->OnGridStateChanged(true);
    return true;
}

void CZGridModifyMode::Highlight(bool on)
{
    // A request made while busy is dropped, not kept for later, so code that sets the flag must
    // remove the preview before and show it after.
    if (busy_ || !IsRowInside(Ladder().CurrentRow()) || !IsOrderColumn(CurrentColumnType()))
        return;
    if (on)
        ShowMovePreview();
    else
        HideMovePreview();
}

COrderCell* CZGridModifyMode::OrderCellAt(ZGrid& ladder, int row, int column)
{
    if (!ladder.IsInside(column, row))
        return nullptr;
    // Gives null for a cell of another kind, so callers need no check of the column type.
    return dynamic_cast<COrderCell*>(ladder.GetRows().As<CCellRow>(row).GetCellAt(column));
}

void CZGridModifyMode::ShowMovePreview()
{
    const double price = CurrentRowPrice();
    const std::vector<std::unique_ptr<ZOrderStatus>> orders = drag_.ShowPreview(price);
    if (orders.empty())
        return;
    // This family also shows the target price bold and marks the orders' limit prices.
    const int row = Ladder().CurrentRow();
    if (CPriceCell* priceCell = drag_.PriceCellAt(row))
        priceCell->SetBold(true);
    InvalidateRow(row);
    MarkLimitPriceRows(orders, price);
}

void CZGridModifyMode::PreviewOrders(ZGrid& ladder, COrderCell& target,
                                     const std::vector<std::unique_ptr<ZOrderStatus>>& orders, double price)
{
    if (orders.empty())
        return;
    if (orders.size() == 1) {
        OrderCopy copy(*orders.front());
        if (!copy.status)
            return;
        MoveOrderCopy(copy.record, price);
        // copy.record points at this same clone, so the size and fill set here are what
        // UpdateOrderCell reads.
        if (copy.status->PlaceOrder)
            copy.status->PlaceOrder->Size = ladder.GetQuantity();
        copy.status->FillSize = 0;
        ladder.UpdateOrderCell(target, copy.record, ZGrid::kOwnQuantities, ZGrid::kNoHighlight,
                               ladder.GetQuantityText());
        return;
    }
    // Several orders: one entry of the first order's type with their summed quantities; a sum past the
    // largest quantity shows as the overflow text.
    CheckedQuantity sizes, fills;
    for (const std::unique_ptr<ZOrderStatus>& order : orders) {
        // One sum past its limit does not end the loop, because the other may still be valid and
        // is shown on its own.
        if (!sizes.IsValid() && !fills.IsValid())
            break;
        const OMOrderStatus* status = order->status;
        const std::int32_t size = status && status->PlaceOrder ? status->PlaceOrder->Size : 0;
        const std::int32_t fill = status ? status->FillSize : 0;
        // Negative sizes are left out instead of lowering the sum: 5, -1 and 7 give 12.
        if (size >= 0)
            sizes.Add(size);
        if (fill >= 0)
            fills.Add(fill);
    }
    OrderCopy first(*orders.front());
    if (!first.status)
        return;
    if (first.status->PlaceOrder)
        first.status->PlaceOrder->Size = sizes.IsValid() ? sizes.GetValue() : -1;
    first.status->FillSize = fills.IsValid() ? fills.GetValue() : -1;
    // A fresh record carries only the summed status, so the first order's own price and other
    // record fields do not reach the cell.
    ZOrderStatus record;
    record.status = first.status.get();
    ladder.UpdateOrderCell(target, record, ZGrid::kOwnQuantities, ZGrid::kHighlight, L"");
}

void CZGridModifyMode::MarkLimitPriceRows(const std::vector<std::unique_ptr<ZOrderStatus>>& orders, double price)
{
    ZGrid& ladder = Ladder();
    for (const std::unique_ptr<ZOrderStatus>& order : orders) {
        if (!order->status || !IsPrice(GetOrderSecondaryPrice(*order->status)))
            continue;
        int row = -1;
        // The target price is the current row's price, so an equal second price needs no lookup.
        if (ComparePrices(GetOrderSecondaryPrice(*order->status), price) == 0)
            row = ladder.CurrentRow();
        else
            row = ladder.GetRowMapping().RowOfStopLimitSecondPrice(*order);
        if (row == -1)
            continue;
        // Orders sharing a limit price add their row more than once; setting or clearing the mark
        // repeatedly changes nothing.
        limitPriceRows_.push_back(row);
        for (int marked : limitPriceRows_)
            if (CPriceCell* cell = drag_.PriceCellAt(marked)) {
                cell->SetLimitPrice(true);
                drag_.InvalidateCell(marked, ladder.GetColumnIndex(ePrice));
            }
    }
}

void CZGridModifyMode::HideMovePreview()
{
    ZGrid& ladder = Ladder();
    const int row = ladder.CurrentRow();
    drag_.ClearPreview();
    // Uses the remembered rows instead of looking them up from the orders, which may have changed
    // or gone by the time OnGridChanged removes the preview.
    for (int marked : limitPriceRows_)
        if (CPriceCell* cell = drag_.PriceCellAt(marked)) {
            cell->SetLimitPrice(false);
            drag_.InvalidateCell(marked, ladder.GetColumnIndex(ePrice));
        }
    // The rows are marked again by the next preview: after a scroll a kept row would show another price.
    limitPriceRows_.clear();
    InvalidateRow(row);
}

void CZGridModifyMode::MoveOrderCopy(ZOrderStatus& record, double price)
{
    if (!record.status || !record.status->PlaceOrder)
        return;
    OMPlaceOrder& order = *record.status->PlaceOrder;
    // Both prices are read before either is set, because order is the same object that
    // record.status leads to. A stop at 100.00 with a limit of 99.50, moved to 102.00, gets the
    // limit 102.00 - 0.50 = 101.50.
    const double primary = GetOrderPrimaryPrice(*record.status);
    const double secondary = GetOrderSecondaryPrice(*record.status);
    order.SetPrimaryPrice(price);
    order.SetSecondaryPrice(price - (primary - secondary));
    record.price = price;
    record.previousPrice = price;
}

void CZGridModifyMode::BeginDrag(int, int, int)
{
    // The three arguments are not used; the picture is built from the first dragged order and the
    // ladder's quantity.
    drag_.Begin([this] { Highlight(false); }, [this](const ZOrderStatus& first) { BuildDragImage(first); });
}

void CZGridModifyMode::BuildDragImage(const ZOrderStatus& first)
{
    ZGrid& ladder = Ladder();
    const IZCellLayoutSettingsItf& settings = ladder.GetCellLayoutSettings();
    const int iconSize = settings.IsSmallFont() ? 12 : 16;
    // The extra icon width leaves room for the marker: a 60-pixel column in the normal font gives
    // a picture 76 wide, with the cell drawn from x = 8 to 76.
    const SIZE size{ladder.GetColumnWidth(ladder.CurrentColumn()) + iconSize, ladder.GetRowHeight(ladder.CurrentRow())};
    const HWND flex = ladder.GetFlexWindow();
    // The drawing steps are nested in conditions instead of returning early, so that the release
    // at the end is always reached.
    HDC reference = ::GetDC(flex);
    const bool alpha = GetDeviceCaps(reference, BITSPIXEL) == 32;
    const COLORREF mask = alpha ? 0 : ladder.GetColorTable().colors[eMaskColor];
    if (IImageListInserter* inserter = drag_.GetImages().Create(1, size.cx, size.cy, ILC_MASK | ILC_COLORDDB, alpha,
                                                                mask)) {
        std::wstring text;
        FormatQuantityAbbreviated(ladder.GetQuantity(), 4, text);
        CDragCell cell(&settings);
        ladder.UpdateOrderCell(cell, first, ZGrid::kOwnQuantities, drag_.GetKeys().size() > 1, L"");
        // These setters follow UpdateOrderCell because they replace what it put into the cell,
        // such as the order's own quantity.
        cell.SetQuantityText(text + L" ");
        cell.SetFilledText(L"");
        cell.SetActive();
        cell.SetAlpha(alpha);
        cell.SetBackgroundColor(mask);
        cell.SetKindFlag(false);
        const POINT marker{0, 3};
        if (HBITMAP picture = cell.MakePicture(ladder, reference, size, RECT{iconSize / 2, 0, size.cx, size.cy},
                                               &marker)) {
            inserter->Add(picture);
            DeleteObject(picture);
        }
    }
    ::ReleaseDC(flex, reference);
}

void CZGridModifyMode::DragOver(int column, int row)
{
    CDragImages& images = drag_.GetImages();
    DragOverRecord& last = LastDragOver();
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: 0x10 - 0xFFFFFFF0 is 32 ms.
    // With the cursor resting above or below the ladder, this limits scrolling to about four rows
    // a second.
    if (last.valid && column == last.column && row == last.row && now - last.tick < kDragOverRepeat &&
        !images.IsShown())
        return;
    // Skipped calls do not get here, so they leave the tick alone; otherwise a steady stream of
    // them would hold off scrolling for good.
    last = DragOverRecord{column, row, now, true};

    ZGrid& ladder = Ladder();
    const bool outside = column == -1 || row == -1;
    // Looked up by price because scrolling may have moved the start to another row, or out of the
    // ladder, which gives -1.
    const int startRow = ladder.GetRows().FindRowByPrice(drag_.GetStartPrice());
    const int current = ladder.CurrentRow();
    bool show = false;
    long long delta = 0;
    if (!drag_.IsAllTrailing()) {
        if (outside) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(ladder.m_hWnd, &cursor);
            RECT client{};
            ::GetClientRect(ladder.m_hWnd, &client);
            if (cursor.x < client.left || cursor.x >= client.right) {
                // Beside the ladder the preview goes back to where it began.
                show = true;
                delta = startRow != -1 ? startRow - current : 0;
            } else {
                // Inside the window but on no cell, the distance is 0 and the target stays.
                delta = cursor.y < client.top ? -1 : cursor.y >= client.bottom ? 1 : 0;
            }
        } else {
            delta = static_cast<long long>(row) - current;
        }
    } else {
        // Trailing orders keep distance 0, so their target row never follows the cursor.
        show = !(!outside && startRow != -1 && startRow == row && drag_.GetStartColumn() == column);
    }
    if (images.IsShown() != show)
        images.Show(show, false);
    // A zero distance skips the move, which would otherwise remove and redraw the preview for
    // nothing.
    if (delta != 0) {
        MoveCurrentRow(static_cast<int>(delta));
        ::UpdateWindow(ladder.GetFlexWindow());
    }
    if (images.IsShown()) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // The picture takes screen coordinates, unlike the client coordinates used above to find
        // the side.
        images.DragMove(cursor.x, cursor.y);
    }
}

void CZGridModifyMode::EndDrag() { drag_.End(); }
