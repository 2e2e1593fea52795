/*
 * Keeps a cursor on the cells that hold one side's orders and moves the ladder when the next order
 * lies off its rows. StepOrder is the core: it asks the hub for an order, turns the display price
 * into a row, takes the highlight off the old cell and puts it on the new one. Highlight can
 * itself start a step through JumpToNearestOrder when the current cell is empty, and stepping_
 * cuts that recursion. Since a highlight can end with the ladder installing another mode, callers
 * compare the ladder's mode before and after and then work with locals.
 */
#include "grid/CZGridBrowseOrdersMode.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <list>
#include <set>

#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/ZGrid.h"
#include "module/hub/ZOrderStatus.h"
#include "ordermodel/OrderPricing.h"

CZGridBrowseOrdersMode::~CZGridBrowseOrdersMode() { Ladder().GetCancelledChainOrders().clear(); }

void CZGridBrowseOrdersMode::Enter()
{
    // The ladder and the column go into locals first, because RecheckHighlight may replace this
    // mode and move the current column.
    ZGrid& ladder = Ladder();
    const int column = ladder.CurrentColumn();
    RecheckHighlight();
    // The column as it was before the highlight, which may have replaced this mode.
    if (column >= 0 && column < ladder.ColumnCount())
        ladder.Invalidate(0, column, ladder.GetRows().Count(), 1);
}

IZGridMode* CZGridBrowseOrdersMode::Stay() { return RecheckHighlight() ? this : nullptr; }

int CZGridBrowseOrdersMode::Side() const { return modeId_ == eBrowseBuyOrdersMode ? 1 : 2; }

COrderCell* CZGridBrowseOrdersMode::CurrentOrderCell() const
{
    const EColumnType type = CurrentColumnType();
    if (type != eBuy && type != eSell)
        return nullptr;
    // The cast also turns a null current cell into null, so callers need one test for both cases.
    return dynamic_cast<COrderCell*>(CurrentCell());
}

bool CZGridBrowseOrdersMode::RecheckHighlight()
{
    // Both locals are taken before the highlight, so the comparison afterwards reads no member of
    // this object.
    ZGrid& ladder = Ladder();
    const IZGridMode* before = ladder.GetMode();
    Highlight(true);
    return ladder.GetMode() == before;
}

void CZGridBrowseOrdersMode::Highlight(bool on)
{
    if (!on) {
        UnhighlightOrderCell();
        return;
    }
    // Without an order cell under the cursor, as in the price column, switching on changes
    // nothing.
    const COrderCell* cell = CurrentOrderCell();
    if (!cell)
        return;
    // A step highlights the row it found; only a highlight outside a step looks for the nearest order,
    // so an order the hub lists but no cell shows cannot send the steps round the orders for ever.
    if (cell->GetOrderIds().empty() && !stepping_) {
        // JumpToNearestOrder runs a whole step with its own highlight. If the ladder's mode is
        // another one afterwards, HighlightOrderCell must not run on this object.
        ZGrid& ladder = Ladder();
        const IZGridMode* before = ladder.GetMode();
        JumpToNearestOrder();
        if (ladder.GetMode() != before)
            return;
    }
    // Reached also when the jump found no order of this side; HighlightOrderCell then tries the
    // other column.
    HighlightOrderCell();
}

// Marks the current order cell and, for an order with a second price, the price cell of that row.
// An empty cell first sends it to the other order column of the same row, and if that is empty
// too, to browse prices.
void CZGridBrowseOrdersMode::HighlightOrderCell()
{
    COrderCell* cell = CurrentOrderCell();
    if (!cell)
        return;
    ZGrid& ladder = Ladder();
    const int row = ladder.CurrentRow();
    // The tip and the study box go away unless the cell holds exactly one order.
    if (cell->GetOrderIds().size() != 1) {
        ladder.HideOrderTip();
        ladder.HideStudyBox();
    }
    if (cell->GetOrderIds().empty()) {
        // During a step an empty cell stays unmarked and the mode stays as it is, so the step can
        // finish with its own state intact.
        if (stepping_)
            return;
        const EColumnType other = CurrentColumnType() == eBuy ? eSell : eBuy;
        COrderCell* otherCell = ladder.GetRows().As<CCellRow>(row).GetCellAs<COrderCell>(other);
        if (!otherCell || otherCell->GetOrderIds().empty()) {
            // While this mode is being made its maker takes the request, and browse prices keeps the
            // column it finds: it is to browse the price column, as from an installed browse-orders mode.
            if (ladder.GetMode() != this)
                SetCurrentColumnType(ePrice);
            // SetMode may replace this object, so the return has to follow at once.
            ladder.SetMode(eBrowsePricesMode);
            return;
        }
        // The id and the current column change together: Side() reads the id, while
        // CurrentOrderCell reads the column.
        modeId_ = modeId_ == eBrowseBuyOrdersMode ? eBrowseSellOrdersMode : eBrowseBuyOrdersMode;
        SetCurrentColumnType(other);
        cell = otherCell;
    }
    cell->SetActive();
    InvalidateRow(row);
    // Reset before the lookup, so an order that is not found, or has no status, does not keep the
    // row of the order highlighted before.
    secondPriceRow_ = -1;
    if (IZShellMgr* hub = ladder.GetDataSource()) {
        // Only the first order of the cell decides the limit-price mark, even when the cell holds
        // several.
        const std::unique_ptr<ZOrderStatus> order = hub->FindOrder(cell->GetOrderIds().front());
        if (order && order->status)
            secondPriceRow_ = ladder.GetRowMapping().RowOfStopLimitSecondPrice(*order);
    }
    if (!IsRowInside(secondPriceRow_))
        return;
    if (CPriceCell* price = ladder.GetRows().As<CCellRow>(secondPriceRow_).GetCellAs<CPriceCell>(ePrice)) {
        price->SetLimitPrice(true);
        ladder.Invalidate(secondPriceRow_, ladder.GetColumnIndex(ePrice), 1, 1);
    }
}

// Works on the cell that is current now, so it must run before the cursor moves; StepOrder and
// OnGridChanged keep that order.
void CZGridBrowseOrdersMode::UnhighlightOrderCell()
{
    COrderCell* cell = CurrentOrderCell();
    if (!cell)
        return;
    ZGrid& ladder = Ladder();
    if (!cell->GetOrderIds().empty()) {
        cell->TestAndClearActive();
        InvalidateRow(ladder.CurrentRow());
    }
    if (!IsRowInside(secondPriceRow_))
        return;
    if (CPriceCell* price = ladder.GetRows().As<CCellRow>(secondPriceRow_).GetCellAs<CPriceCell>(ePrice)) {
        price->SetLimitPrice(false);
        ladder.Invalidate(secondPriceRow_, ladder.GetColumnIndex(ePrice), 1, 1);
    }
}

// Compares the nearest order on either side of the current row by display price and steps towards
// the closer one. Both searches wrap, so either both find an order or the side has none to jump
// to.
void CZGridBrowseOrdersMode::JumpToNearestOrder()
{
    const std::optional<ZOrderStatus> below = FindNextOrderBelow(true);
    const std::optional<ZOrderStatus> above = FindNextOrderAbove(true);
    if (!below || !above)
        return;
    const double price = CurrentRowPrice();
    const double belowPrice = DisplayPriceOf(*below);
    const double abovePrice = DisplayPriceOf(*above);
    bool down = false;
    // A lone order is found by both searches. At the current row's own price it is approached
    // downward; elsewhere its two distances are equal and the test below picks up.
    if (OrderGuidKey(*below) == OrderGuidKey(*above) && ComparePrices(belowPrice, price) == 0)
        down = true;
    else
        down = std::abs(price - abovePrice) - std::abs(price - belowPrice) >= OM_PRICE_TOLERANCE;
    ZGrid& ladder = Ladder();
    // The step may replace this mode, which is why the ladder was fetched before it.
    StepOrder(down ? 1 : -1, true);
    ladder.GetCallbacks().ui->OnGridStateChanged(true);
}

template <class Iterator>
std::optional<ZOrderStatus> CZGridBrowseOrdersMode::FirstOrderOffTheCurrentRow(Iterator first, Iterator last) const
{
    const int current = Ladder().CurrentRow();
    // The hub's range includes the current row's price, so its orders come first in the walk.
    // Without this skip a step would find the order it stands on.
    while (first != last && RowOfOrder(*first) == current)
        ++first;
    for (; first != last; ++first)
        if (IsOrderOfSide(*first))
            return *first;
    return std::nullopt;
}

std::optional<ZOrderStatus> CZGridBrowseOrdersMode::FindNextOrder(bool below, bool wrap) const
{
    IZShellMgr* hub = Ladder().GetDataSource();
    if (!hub)
        return std::nullopt;
    // The orders up to the current row's price (walked downward from it) or from it upward.
    const double price = CurrentRowPrice();
    // OM_NO_PRICE leaves that end of the range open. The list is taken to run from the lowest
    // price up, so the search below walks it in reverse.
    const std::list<ZOrderStatus> orders = below ? hub->GetOrdersInPriceRange(OM_NO_PRICE, price)
                                                 : hub->GetOrdersInPriceRange(price, OM_NO_PRICE);
    std::optional<ZOrderStatus> found = below ? FirstOrderOffTheCurrentRow(orders.rbegin(), orders.rend())
                                              : FirstOrderOffTheCurrentRow(orders.begin(), orders.end());
    if (found || !wrap)
        return found;
    // Below wraps to the highest order, above to the lowest.
    return FindOuterOrder(below);
}

std::optional<ZOrderStatus> CZGridBrowseOrdersMode::FindOuterOrder(bool highest) const
{
    IZShellMgr* hub = Ladder().GetDataSource();
    if (!hub)
        return std::nullopt;
    std::list<ZOrderStatus> orders = hub->GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE);
    if (highest)
        orders.reverse();
    for (const ZOrderStatus& order : orders)
        if (IsOrderOfSide(order))
            return order;
    return std::nullopt;
}

int CZGridBrowseOrdersMode::RowOfOrder(const ZOrderStatus& order) const
{
    return Ladder().GetRowMapping().RowOfOrder(order, false);
}

bool CZGridBrowseOrdersMode::IsOrderOfSide(const ZOrderStatus& order) const
{
    return ZGrid::IsOrderOnSide(Side(), order);
}

double CZGridBrowseOrdersMode::DisplayPriceOf(const ZOrderStatus& order) const
{
    if (!order.status)
        return OM_NO_PRICE;
    return Ladder().GetRowMapping().GetDisplayPriceOfOrder(order.price, *order.status);
}

int CZGridBrowseOrdersMode::RowShowingPrice(double price, bool& refilled)
{
    const CCellRowStore& rows = Ladder().GetRows();
    int row = rows.FindRowByPrice(price);
    // Rows are searched again after the refill instead of assuming row 0, so a price that still
    // has no row gives -1 and the step fails.
    if (IsRowInside(row))
        return row;
    RefillFrom(price);
    refilled = true;
    row = rows.FindRowByPrice(price);
    return IsRowInside(row) ? row : -1;
}

// Finds the target order, brings its price into a row and moves the highlight there. Going down,
// an order below the rows is brought into the last row; the other directions refill from the
// order's price when no row shows it.
bool CZGridBrowseOrdersMode::StepOrder(int direction, bool wrap)
{
    // Direction 0 succeeds without searching, so MoveCurrentRow(0) and StepCurrentOrder(0) still
    // notify the owner.
    if (direction == 0)
        return true;
    if (direction != -1 && direction != 1 && direction != 2)
        return false;
    // Set until the step ends, so the highlight inside it does not start another search. Each exit
    // that keeps this mode must clear it, or later highlights would no longer look for the nearest
    // order.
    stepping_ = true;
    ZGrid& ladder = Ladder();
    int row = -1;
    // A refill or a scroll rebuilds the rows without their marks.
    bool refilled = false;
    if (direction == 1) {
        if (const std::optional<ZOrderStatus> order = FindNextOrderBelow(wrap)) {
            const double price = DisplayPriceOf(*order);
            row = ladder.GetRows().FindRowByPrice(price);
            if (!IsRowInside(row)) {
                refilled = true;
                const int side = ComparePrices(price, CurrentRowPrice());
                if (side == 0) {
                    ScrollBy(1);
                    row = LastRow();
                } else if (side > 0) {
                    // Above the current row after a wrap: it shows in row 0.
                    RefillFrom(price);
                    row = 0;
                } else {
                    // Below the rows: it shows in the last row.
                    RefillFrom(TopPriceShowingAtBottom(price));
                    row = LastRow();
                }
            }
        }
    } else {
        const std::optional<ZOrderStatus> order = direction == -1 ? FindNextOrderAbove(wrap) : FindOuterOrder(true);
        if (order)
            row = RowShowingPrice(DisplayPriceOf(*order), refilled);
    }
    if (!IsRowInside(row)) {
        stepping_ = false;
        return false;
    }
    // After a refill the order may come into the row that was current: it is highlighted all the same.
    if (row != ladder.CurrentRow() || refilled) {
        // The old cell is unmarked while it is still the current one; after SetCurrentRow its mark
        // could no longer be reached from here.
        Highlight(false);
        ladder.SetCurrentRow(row);
        // The mode has been replaced: the step counts as made, and stepping_ is left alone because
        // this object may be gone.
        if (!RecheckHighlight())
            return true;
    }
    stepping_ = false;
    return true;
}

// Shifts row 0 by the distance on the scale between the wanted price and the last row. If the
// wanted index is 75 and the last row's is 80, the offset is -5, and the new top lies 5 points
// from the old one in the same direction.
double CZGridBrowseOrdersMode::TopPriceShowingAtBottom(double price) const
{
    const PriceScale* scale = Ladder().GetPriceScale();
    if (!scale || !scale->IsUsable())
        return OM_NO_PRICE;
    const ScalePoint target = scale->PointOfPrice(price);
    const ScalePoint bottom = scale->PointOfPrice(RowPrice(LastRow()));
    if (!target.IsValid() || !bottom.IsValid())
        return OM_NO_PRICE;
    // Computed in long long, since the difference of two indexes may not fit an int; such a
    // distance gives no price.
    const long long offset = static_cast<long long>(target.index) - bottom.index;
    if (offset < INT_MIN || offset > INT_MAX)
        return OM_NO_PRICE;
    return scale->PriceAtOffset(RowPrice(0), static_cast<int>(offset));
}

bool CZGridBrowseOrdersMode::MoveCurrentRow(int n)
{
    ZGrid& ladder = Ladder();
    const IZGridMode* before = ladder.GetMode();
    bool moved = false;
    if (n == 0) {
        moved = StepOrder(0, true);
    } else {
        const int direction = n < 0 ? -1 : 1;
        for (long long step = StepCount(n); step > 0; --step) {
            moved = StepOrder(direction, true) || moved;
            // Stops as soon as a step has changed the ladder's mode, because the next StepOrder
            // would run on a replaced object.
            if (ladder.GetMode() != before)
                break;
        }
    }
    if (moved)
        ladder.GetCallbacks().ui->OnGridStateChanged(true);
    return moved;
}

long long CZGridBrowseOrdersMode::StepCount(int n) const
{
    // Widened before taking the absolute value, as the magnitude of INT_MIN does not fit an int.
    const long long steps = std::llabs(static_cast<long long>(n));
    // With wrap the steps go round the side's display prices: past one round, only the remainder moves
    // the cursor elsewhere (a huge count would otherwise keep the ladder busy for hours).
    IZShellMgr* hub = Ladder().GetDataSource();
    if (!hub)
        return steps;
    // Orders sharing a display price count once, because a step passes over the orders of the row
    // it leaves.
    std::set<double> prices;
    for (const ZOrderStatus& order : hub->GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE))
        if (IsOrderOfSide(order))
            prices.insert(DisplayPriceOf(order));
    const long long round = static_cast<long long>(prices.size());
    if (round == 0 || steps <= round)
        return steps;
    // Keeps the count between 1 and round, so a multiple of the round does not become zero steps.
    // With 3 prices, 7 steps become 1 + 6 % 3 = 1 and 6 steps become 1 + 5 % 3 = 3.
    return 1 + (steps - 1) % round;
}

bool CZGridBrowseOrdersMode::StepCurrentOrder(int direction, bool wrap)
{
    ZGrid& ladder = Ladder();
    const bool stepped = StepOrder(direction, wrap);
    if (stepped)
        ladder.GetCallbacks().ui->OnGridStateChanged(true);
    return stepped;
}

IZGridMode* CZGridBrowseOrdersMode::OnGridChanged()
{
    // The old marks come off before the orders are looked at, since the branches below may leave
    // the mode or highlight another cell.
    Highlight(false);
    ZGrid& ladder = Ladder();
    std::set<std::wstring>& cancelled = ladder.GetCancelledChainOrders();
    const COrderCell* cell = CurrentOrderCell();
    if (!cancelled.empty() && cell && cell->GetOrderIds().empty()) {
        // The browsed order is gone after a cancel.
        cancelled.clear();
        return Leave();
    }
    // Orders of this side remain, perhaps in another row; the highlight then looks for the nearest
    // one.
    if (ladder.HasOrdersOnSide(Side()))
        return RecheckHighlight() ? this : nullptr;
    return Leave();
}

IZGridMode* CZGridBrowseOrdersMode::Leave()
{
    IZShellMgr* hub = Ladder().GetDataSource();
    // Without a hub the preference cannot be read and the plain market mode is chosen.
    const bool dynamic = hub && static_cast<IZVisualSettings*>(hub)->IsDynamicMode();
    return ChangeMode(dynamic ? eDynamicMarketMode : eMarketMode);
}
