// The ladder re-centred on the market and its rows rebuilt, the marks that run across whole rows (the
// day's range, the market line, the average-price marker) and the scales of the depth-bar columns.
#include <algorithm>
#include <limits>

#include "grid/CDomCell.h"
#include "grid/CPriceCell.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"
#include "platform/core/clock.h"

namespace {

// The open-position state of a position record.
constexpr int kOpenPosition = 2;

// Negative sizes count as zero, so a bid of -1 and an ask of 40 give 40. The sum is formed in 64
// bits and capped: 2,000,000,000 plus 500,000,000 gives 2,147,483,647 instead of overflowing.
std::int32_t SizeSum(const CDomCell* cell)
{
    if (!cell)
        return 0;
    const std::int64_t sum = std::int64_t{std::max(cell->GetBidSize(), 0)} + std::max(cell->GetAskSize(), 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Both paths rebuild all rows. With centre set they are refilled around the mapping's centre and
// the current cell moves there; otherwise they are refilled from the old top price, so the ladder
// stays where it was.
void ZGrid::RecenterOnMarket(bool centre)
{
    RefreshBatch batch(*this);
    InitialiseMode();
    // Must be read before the rebuild, which discards the row that holds it.
    const double top = rows_.Count() > 0 ? rows_.At(0).GetPrice() : OM_NO_PRICE;
    RebuildRowsFrom(0);
    const PriceScale* scale = GetPriceScale();
    const int last = rows_.Count() - 1;
    if (scale && scale->IsUsable() && last >= 0) {
        if (centre) {
            const ScalePoint point = mapping_.GetCenterPoint();
            if (point.IsValid()) {
                // Offset moves the point passed to it, so each bound needs its own copy. With a
                // centre of 100 and a step of 0.5 the bounds become 100.5 and 99.5.
                ScalePoint above = point, below = point;
                upperMarketBound_ = scale->Offset(above, 1).price;
                lowerMarketBound_ = scale->Offset(below, -1).price;
            }
            FillRowsFromPrice(0, last, mapping_.GetCenteredTopPrice());
            RefreshFromHub();
            // Searched after the refill, as the row depends on the new prices. If the centre is
            // invalid or not on the ladder, the middle row is used.
            int row = point.IsValid() ? rows_.FindRowByPrice(point.price) : -1;
            if (!IsRow(row))
                row = rows_.Count() / 2;
            // The cell is made current directly: selecting it would hand the mode a press on the price
            // column, which takes the market mode to browse prices on every re-centre.
            SetCurrentColumn(GetColumnIndex(ePrice));
            SetCurrentRow(row);
        } else if (IsPrice(top)) {
            FillRowsFromPrice(0, last, top);
            RefreshFromHub();
        }
    }
    modes_.Call([](IZGridMode& mode) { mode.Highlight(true); });
    InvalidateAll();
}

// Replaces this row and those below it and leaves the rows above untouched. The new rows still
// need prices, which the caller has to fill in.
void ZGrid::RebuildRowsFrom(int row)
{
    if (!IsRow(row))
        return;
    const double price = rows_.At(row).GetPrice();
    // Prices fall down the ladder, so this drops the blinks of the rows below. The tolerance keeps
    // a blink at the row's own price despite rounding in the doubles.
    std::erase_if(orderBlinks_, [price](double blink) { return blink < price - OM_PRICE_TOLERANCE; });
    const int count = rows_.Count();
    // Shrinking and then growing back forces fresh rows: for row 10 of 40, rows 0 to 9 survive and
    // 10 to 39 are created anew.
    rows_.Resize(row, false);
    rows_.Resize(count, false);
}

// Row marks.

void ZGrid::ClearPriceRangeMarks()
{
    for (int row = 0; row < rows_.Count(); ++row) {
        CCellRow& cells = RowAt(row);
        const CCell* first = cells.GetCellAt(0);
        // The first cell can speak for the row, because MarkPriceRange marks all cells of a row
        // together.
        if (!first || !(first->HasMarketUpMark() || first->HasMarketDownMark()))
            continue;
        for (int column = 0; column < cells.GetCellCount(); ++column) {
            cells.GetCellAt(column)->SetMarketUpMark(false);
            cells.GetCellAt(column)->SetMarketDownMark(false);
        }
        InvalidateRow(row);
    }
}

void ZGrid::MarkPriceRange(const std::pair<double, double>& range)
{
    const auto [low, high] = range;
    // The old marks go first, so a range with no valid price leaves the ladder unmarked.
    ClearPriceRangeMarks();
    const auto markRow = [this](int row, void (CCell::*mark)(bool)) {
        // A range end outside the ladder's rows is simply not drawn.
        if (!IsRow(row))
            return;
        CCellRow& cells = RowAt(row);
        for (int column = 0; column < cells.GetCellCount(); ++column)
            (cells.GetCellAt(column)->*mark)(true);
        InvalidateRow(row);
    };
    if (IsPrice(high))
        markRow(mapping_.RowOfPriceAtOrBelow(high), &CCell::SetMarketDownMark);
    // The up mark lies on the bottom line of the row above the low's.
    if (IsPrice(low))
        if (const int row = mapping_.RowOfPriceAtOrAbove(low); row > 0)
            markRow(row - 1, &CCell::SetMarketUpMark);
}

// The line is drawn only while the best bid and ask are one step apart. With a step of 0.25, a bid
// of 100.00 and an ask of 100.25 mark the ask's row; an ask of 100.50 marks none.
void ZGrid::UpdateMarketLine()
{
    int marked = -1;
    const PriceScale* scale = GetPriceScale();
    if (scale && scale->IsUsable() && IsPrice(market_.bestAsk) && IsPrice(market_.bestBid)) {
        const ScalePoint ask = scale->PointAtOrAbove(market_.bestAsk);
        ScalePoint aboveBid = scale->PointAtOrBelow(market_.bestBid);
        // Moves aboveBid itself one step up; the returned value is not needed.
        scale->Offset(aboveBid, 1);
        if (ask.IsValid() && aboveBid.IsValid() && ComparePrices(ask.price, aboveBid.price) == 0)
            marked = mapping_.RowOfPriceAtOrAbove(market_.bestAsk);
    }
    for (int row = 0; row < rows_.Count(); ++row) {
        CCellRow& cells = RowAt(row);
        const CCell* first = cells.GetCellAt(0);
        // Only the row to mark and rows still carrying the line go further, so one pass both
        // removes the old line and draws the new one.
        if (row != marked && !(first && first->HasMarketLineMark()))
            continue;
        for (int column = 0; column < cells.GetCellCount(); ++column)
            cells.GetCellAt(column)->SetMarketLineMark(row == marked);
        InvalidateRow(row);
    }
}

// Bar scales.

bool ZGrid::UpdateBarScales()
{
    std::int32_t largestDom = 0, largestCumulative = 0;
    int firstCounting = -1, lastCounting = -1, first = 0, last = -1;
    if (VisibleRows(first, last))
        for (int row = first; row <= last; ++row) {
            const std::int32_t dom = SizeSum(CellOf<eDOM>(row));
            const std::int32_t cumulative = SizeSum(CellOf<eCumDOM>(row));
            // A row counts only when both columns have a size: one with 500 in eDOM and nothing in
            // eCumDOM affects neither scale.
            if (dom == 0 || cumulative == 0)
                continue;
            largestDom = std::max(largestDom, dom);
            largestCumulative = std::max(largestCumulative, cumulative);
            if (firstCounting < 0)
                firstCounting = row;
            lastCounting = row;
        }
    // Both results are stored before they are combined, because calling the setters inside the &&
    // would skip the second whenever the first returned false.
    const bool domKept = SetDomBarScale(RoundBarScale(largestDom));
    const bool cumulativeKept = SetCumDomBarScale(RoundBarScale(largestCumulative));
    // The repainted span runs from the first to the last counting row, gaps included: rows 4 and 9
    // give 6 rows from row 4.
    if (firstCounting >= 0)
        for (EColumnType type : {eDOMBar, eCumDOMBar})
            if (const int column = GetColumnIndex(type); column >= 0)
                Invalidate(firstCounting, column, lastCounting - firstCounting + 1, 1);
    return domKept && cumulativeKept;
}

bool ZGrid::SetDomBarScale(std::int32_t scale)
{
    // True tells the caller that the column needs no repaint; otherwise the whole bar column is
    // invalidated, since the scale applies to all its rows.
    if (domBarScale_.Set(scale, GetTickCount()))
        return true;
    InvalidateColumn(eDOMBar);
    return false;
}

bool ZGrid::SetCumDomBarScale(std::int32_t scale)
{
    if (cumDomBarScale_.Set(scale, GetTickCount()))
        return true;
    InvalidateColumn(eCumDOMBar);
    return false;
}

void ZGrid::ResetBarScales()
{
    // One reading serves both scales, so they restart from the same moment.
    const DWORD now = GetTickCount();
    domBarScale_.Reset(now);
    cumDomBarScale_.Reset(now);
    largestDomSize_ = largestCumDomSize_ = 0;
}

// The average-price marker.

double ZGrid::DisplayPriceForMarker(double price, int kind) const
{
    const PriceScale* scale = GetPriceScale();
    if (!scale || !scale->IsUsable())
        return OM_NO_PRICE;
    // An average price can fall between two rows. With a step of 0.25, 100.10 is shown at 100.25
    // for a long marker and at 100.00 for a short one.
    if (kind == CCell::kLongMarker)
        return scale->PointAtOrAbove(price).price;
    if (kind == CCell::kShortMarker)
        return scale->PointAtOrBelow(price).price;
    return OM_NO_PRICE;
}

// Takes the old marker off before looking at the new position, so a position that is no longer
// open leaves none behind.
void ZGrid::UpdateAveragePriceMark(const AccountPositionDetails& position, bool redraw)
{
    if (IsRow(averagePriceRow_)) {
        CCellRow& cells = RowAt(averagePriceRow_);
        for (int column = 0; column < cells.GetCellCount(); ++column)
            cells.GetCellAt(column)->SetMarker(CCell::kNoMarker);
        if (redraw)
            InvalidateRow(averagePriceRow_);
    }
    // Reset here because MarkAveragePriceRow sets it only when it finds a row; the last test then
    // shows whether a marker was placed.
    averagePriceRow_ = kNoRow;
    if (position.state != kOpenPosition)
        return;
    MarkAveragePriceRow(position.averagePrice, position.quantity > 0 ? CCell::kLongMarker : CCell::kShortMarker);
    if (redraw && IsRow(averagePriceRow_))
        InvalidateRow(averagePriceRow_);
}

void ZGrid::MarkAveragePriceRow(double price, int kind)
{
    // The price is first rounded to a row's price according to the kind. If no row shows it,
    // nothing is marked and averagePriceRow_ keeps its value.
    const int row = rows_.FindRowByPrice(DisplayPriceForMarker(price, kind));
    const int priceColumn = GetColumnIndex(ePrice);
    if (!IsRow(row) || priceColumn < 0)
        return;
    CCellRow& cells = RowAt(row);
    cells.GetCellAt(priceColumn)->SetMarker(kind);
    averagePriceRow_ = row;
    // The marker runs over the visible cells on each side but leaves the outermost one.
    for (int step : {-1, 1}) {
        // Each visible cell is marked on the way out, and the last one reached is unmarked
        // afterwards, so hidden edge columns need no special case. With the price in column 3 of 0
        // to 6 and column 6 hidden, columns 1 to 4 keep the marker.
        CCell* outermost = nullptr;
        for (int column = priceColumn + step; column >= 0 && column < cells.GetCellCount(); column += step) {
            if (IsColumnHidden(GetColumnType(column)))
                continue;
            outermost = cells.GetCellAt(column);
            outermost->SetMarker(kind);
        }
        // Stays null when no visible column lies on this side.
        if (outermost)
            outermost->SetMarker(CCell::kNoMarker);
    }
}
