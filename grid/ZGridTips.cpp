// The tips over the ladder's cells (the depth tip balloon over depth cells, the host's transaction
// balloon over order cells, the study value box over price cells), the hot-spot marks of the price
// under an order cell's hot spot, and the forwarders of the hover.
#include <set>

#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxBalloon.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"
#include "platform/window/mouse.h"
#include "tools/TextBalloon.h"

namespace {

// Works in screen coordinates. PtInRect leaves out the right and bottom edges, so an empty
// rectangle never contains the cursor.
bool CursorIn(const RECT& rect)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return ::PtInRect(&rect, cursor) != FALSE;
}

}  // namespace

bool ZGrid::IsCursorInCell(int column, int row) const
{
    RECT rect{};
    GetCellScreenRect(rect, column, row);
    return CursorIn(rect);
}

bool ZGrid::HasStudyValues(int row) const
{
    const auto* cell = IsRow(row) ? rows_.As<CCellRow>(row).GetCellAs<CPriceCell>(ePrice) : nullptr;
    return cell && cell->HasStudyMarks() && !cell->GetStudyMarks().empty();
}

// The cell keeps its mark rectangle relative to its own corner. With the cell at (200, 300), a
// mark of (2, 3, 10, 11) becomes (202, 303, 210, 311). On false, rect is left as it was.
bool ZGrid::GetStudyMarkScreenRect(RECT& rect, int row) const
{
    if (!HasStudyValues(row))
        return false;
    const RECT& mark = rows_.As<CCellRow>(row).GetCellAs<CPriceCell>(ePrice)->GetStudyMarkRect();
    GetCellScreenRect(rect, GetColumnIndex(ePrice), row);
    rect = RECT{rect.left + mark.left, rect.top + mark.top, rect.left + mark.right, rect.top + mark.bottom};
    return true;
}

bool ZGrid::IsCursorOnCellMarker(int column, int row) const
{
    // The column test is needed because GetStudyMarkScreenRect takes only a row and measures the
    // price column whatever column the caller means.
    RECT mark{};
    return GetColumnType(column) == ePrice && GetStudyMarkScreenRect(mark, row) && CursorIn(mark);
}

// The depth tip.

bool ZGrid::IsDomTipShown() const { return tooltip_ && tooltip_->IsShown(); }

void ZGrid::HideHover() { TrackHover(true); }

void ZGrid::HideDomTip()
{
    TrackHover(false);
    if (IsDomTipShown())
        tooltip_->Hide();
    // Forgetting the cell keeps UpdateDomTip from bringing the tip back.
    domTipRow_ = domTipColumn_ = -1;
}

void ZGrid::ShowDomTip(int column, int row)
{
    if (GetColumnType(column) != eDOM || !IsRow(row))
        return;
    // The cell is recorded before it is known whether a tip will appear, so a set position does
    // not mean a visible tip; UpdateDomTip therefore asks IsDomTipShown as well.
    domTipRow_ = row;
    domTipColumn_ = column;
    const auto* cell = RowAt(row).GetCellAs<CDomCell>(eDOM);
    const std::wstring text = cell ? cell->GetTipText() : std::wstring();
    if (text.empty()) {
        HideDomTip();
        return;
    }
    if (!tooltip_)
        return;
    // A visible tip gets its new text without a cursor test. Only a tip that is not yet shown
    // needs the cursor over the cell's icon.
    if (tooltip_->IsShown()) {
        tooltip_->text = text;
        tooltip_->ShowNow();
        return;
    }
    RECT icon{};
    GetCellIconScreenRect(icon, column, row);
    if (!CursorIn(icon))
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    tooltip_->text = text;
    // The anchor is an empty rectangle at the cursor, while the icon's rectangle is passed
    // separately.
    tooltip_->ShowAt(RECT{cursor.x, cursor.y, cursor.x, cursor.y}, icon, 0, 0);
}

void ZGrid::UpdateDomTip()
{
    // Showing the tip again rereads the cell's text, and a text that has become empty hides the
    // tip.
    if (domTipRow_ >= 0 && domTipColumn_ >= 0 && IsDomTipShown())
        ShowDomTip(domTipColumn_, domTipRow_);
}

// The order tip.

bool ZGrid::IsOrderTipShown() const { return transactionBalloon_ && transactionBalloon_->IsVisible(); }

void ZGrid::HideOrderTip()
{
    TrackHover(false);
    if (transactionBalloon_)
        transactionBalloon_->Hide();
    orderTipId_.clear();
}

void ZGrid::ShowOrderTip(int column, int row, bool hideInstead)
{
    if (hideInstead)
        HideHover();
    else
        ShowOrderTipAt(column, row, false);
}

void ZGrid::ShowOrderTipAt(int column, int row, bool underCursor)
{
    // A balloon already visible is left alone, even for another cell; it has to be hidden before a
    // different order can be shown.
    IZTransactionBalloon* balloon = GetTransactionBalloon();
    const EColumnType type = GetColumnType(column);
    if (!balloon || balloon->IsVisible() || (type != eBuy && type != eSell))
        return;
    std::list<std::wstring> ids;
    // For the cell the hover tracks, its own list of orders is used; other cells are asked
    // directly.
    if (hover_.IsTracked(row, column))
        ids = hover_.GetOrders(row, column);
    else
        GetCellOrders(ids, column, row);
    // The balloon describes one order, so repeated ids count once: A, A shows A, while A, B or an
    // empty list shows nothing.
    const std::set<std::wstring> distinct(ids.begin(), ids.end());
    if (distinct.size() != 1)
        return;
    // Set before the cursor test, so a filled orderTipId_ does not prove that the balloon is up;
    // IsOrderTipShown tells that.
    orderTipId_ = *distinct.begin();
    RECT rect{};
    GetCellIconScreenRect(rect, column, row);
    if (underCursor && !CursorIn(rect))
        return;
    balloon->Popup((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, orderTipId_);
}

// The study value box.

bool ZGrid::IsStudyBoxShown() const { return studyBalloon_ && studyBalloon_->IsShown(); }

void ZGrid::HideStudyBox()
{
    TrackHover(false);
    if (studyBalloon_)
        studyBalloon_->Hide();
}

void ZGrid::ShowStudyBox(int column, int row, bool hideInstead)
{
    if (hideInstead)
        HideHover();
    else
        ShowStudyBoxAt(column, row, false);
}

void ZGrid::ShowStudyBoxAt(int column, int row, bool onMark)
{
    if (IsStudyBoxShown() || GetColumnType(column) != ePrice)
        return;
    RECT mark{};
    // Success here also proves that the row has a price cell with marks, which the unchecked cell
    // access below relies on.
    if (!GetStudyMarkScreenRect(mark, row) || (onMark && !CursorIn(mark)))
        return;
    IStudyValueBoxBalloon* box = GetStudyValueBoxBalloon();
    if (!box)
        return;
    // The box is anchored at the middle of the mark, with the half rounded down: a size of 9 gives
    // an offset of 4.
    const int half = RowAt(row).GetCellAs<CPriceCell>(ePrice)->GetStudyMarkSize() / 2;
    box->Show(POINT{mark.left + half, mark.top + half}, RowAt(row).GetCellAs<CPriceCell>(ePrice)->GetStudyMarks());
}

void ZGrid::RefreshStudyBox()
{
    if (!IsStudyBoxShown())
        return;
    int column = -1, row = -1;
    // The values come from the cell now under the mouse, not from the one the box was opened for.
    // Over another marked price cell the box takes that cell's values; elsewhere it hides.
    GetMouseCell(column, row);
    if (column < 0 || row < 0 || GetColumnType(column) != ePrice || !HasStudyValues(row)) {
        studyBalloon_->Hide();
        return;
    }
    studyBalloon_->SetValues(RowAt(row).GetCellAs<CPriceCell>(ePrice)->GetStudyMarks());
}

// The hot-spot price.

void ZGrid::MarkHotSpotRow(double price, int side)
{
    const int row = rows_.FindRowByPrice(price);
    if (!IsRow(row))
        return;
    if (auto* cell = CellOf<ePrice>(row)) {
        // A side of 0 removes the mark, so the same method serves for setting and clearing.
        cell->SetFastClickUnderline(side);
        Invalidate(row, ePrice);
    }
    if (auto* cell = CellOf<eLastType>(row)) {
        cell->SetHotSpotSide(side);
        Invalidate(row, eLastType);
    }
}

void ZGrid::UpdateHotSpotPrice()
{
    if (GetModeId() == eMarketWindowMode || disabledClickPending_)
        return;
    int column = -1, row = -1;
    GetMouseCell(column, row);
    double price = OM_NO_PRICE;
    int side = 0;
    if (IsRow(row) && column >= 0 && callbacks_.trading->IsOrderHotSpot(row, column, 0)) {
        const EColumnType type = GetColumnType(column);
        // 1 stands for the buy column and 2 for the sell column. In other columns the side stays 0
        // and the price stays OM_NO_PRICE, which counts as no hot spot.
        side = type == eBuy ? 1 : type == eSell ? 2 : 0;
        if (side != 0)
            price = GetRowPrice(row);
    }
    // Leaving early when nothing changed avoids repainting on each call.
    if (side == hotSpotSide_ && (price == hotSpotPrice_ || ComparePrices(price, hotSpotPrice_) == 0))
        return;
    // The old mark must go first. When the mouse moves from the buy to the sell cell of one price,
    // both calls reach the same row, and clearing last would wipe the new mark.
    MarkHotSpotRow(hotSpotPrice_, 0);
    hotSpotPrice_ = price;
    hotSpotSide_ = side;
    hotSpotText_ = side != 0 ? FormatPrice(price) : std::wstring();
    MarkHotSpotRow(price, side);
}

// The hover forwarders.

void ZGrid::ResetHover() { hover_.Reset(); }

void ZGrid::SuspendHover(bool suspend) { hover_.SetSuspended(suspend); }

void ZGrid::ShiftHoverRow(int n)
{
    // The shift comes before the update so that the update works with the moved row.
    hover_.ShiftHotRow(n);
    hover_.Update();
}

void ZGrid::SetHoveredOrderPrice(double price, bool buyColumn, bool) { hover_.SetOrderPrice(price, buyColumn); }

// Row comes before column here and in GetHoveredCellOrders, the reverse of the tip methods above.
// Both are int, so the compiler does not catch a swap.
bool ZGrid::IsCellHovered(int row, int column) const { return hover_.IsTracked(row, column); }

void ZGrid::GetHoveredCellOrders(std::list<std::wstring>& orders, int row, int column) const
{
    orders = hover_.GetOrders(row, column);
}

void ZGrid::FollowHover(const ZOrderStatus& order) { hover_.OnOrderUpdate(order); }

void ZGrid::ReevaluateHover() { hover_.AfterMove(); }
