// The ladder's rows filled with content: prices from the scale, the depth columns with their best-price
// marks and frame, the traded volumes, the orders in the order columns and the watermarks of empty order
// cells.
#include <algorithm>
#include <memory>
#include <utility>

#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/CheckedQuantity.h"
#include "grid/GridTexts.h"
#include "grid/ScaleCompression.h"
#include "grid/ZGrid.h"
#include "grid/ZGridCellLook.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/QuantityFormatting.h"
#include "platform/core/clock.h"

namespace {

// Both best-row marks in one mask, so that ApplyDom can test for either and clear the two
// together.
constexpr std::uint32_t kBestRowFlags = CCell::kBestAskRow | CCell::kBestBidRow;
// The shades a finished order's cell fades from.
constexpr int kRejectedShade = 4;
constexpr int kFinishedShade = 2;
// The icons of finished orders.
constexpr int kCancelledIcon = 25;
constexpr int kFilledIcon = 28;

// An entry can be there with a null level and only a flow weight, so a map that is not empty does
// not yet mean there is depth to show.
bool HasLevels(const ZDOMDataEx& snapshot)
{
    return std::any_of(snapshot.levels.begin(), snapshot.levels.end(),
                       [](const auto& entry) { return entry.second.level != nullptr; });
}

// A quantity as the order cells show it: the overflow text for an overflow or a negative value.
std::wstring QuantityText(std::int64_t value, bool overflow, bool emptyForZero)
{
    if (overflow || value < 0)
        return GetOverflowVolumeText();
    // The filled text asks for a blank at zero; the working text does not, so a working size of
    // zero is still formatted.
    if (value == 0 && emptyForZero)
        return {};
    std::wstring text;
    FormatQuantityAbbreviated(static_cast<double>(value), 4, text);
    return text;
}

bool IsInTransit(eOMOrderStat stat)
{
    return stat == OM_O_STAT_IN_CLIENT || stat == OM_O_STAT_IN_TRANSIT || stat == OM_O_STAT_IN_CANCEL ||
           stat == OM_O_STAT_IN_MODIFY;
}

// Size less filled, in 64 bits since the host may send any two sizes; a fill that is not known (negative)
// counts as nothing filled.
std::int64_t WorkingSize(const OMOrderStatus& status)
{
    // A size of 10 with 3 filled gives 7, and with a fill of -1 gives 10. A size of 5 with 8
    // filled gives -3, which a single order shows as the overflow text and the sum over a cell
    // counts as 0.
    return status.PlaceOrder ? std::int64_t{status.PlaceOrder->Size} - std::max(status.FillSize, 0) : 0;
}

}  // namespace

// Notes the looks of every cell and holds back the repaints of the work that follows; Finish repaints
// the cells whose look changed. Nested, only the outermost compares.
class ZGrid::LookComparison {
public:
    explicit LookComparison(ZGrid& grid) : grid_(grid)
    {
        if (grid.comparingLooks_)
            return;
        // The looks object stays with the grid and is only captured anew on later comparisons.
        if (grid.cellLooks_)
            grid.cellLooks_->Capture();
        else
            grid.cellLooks_ = std::make_unique<ZGridCellLooks>(grid.rows_);
        // The grid's flag tells nested comparisons to stay passive, and outermost_ remembers which
        // one has to lower it again.
        grid.comparingLooks_ = outermost_ = true;
    }
    LookComparison(const LookComparison&) = delete;
    LookComparison& operator=(const LookComparison&) = delete;
    // Leaving without Finish ends the comparison but repaints nothing, so each return path of a
    // function that changed cells must call Finish first.
    ~LookComparison()
    {
        if (outermost_)
            grid_.comparingLooks_ = false;
    }
    void Finish()
    {
        if (!outermost_)
            return;
        // The flag goes down before the loop, as repaints are held back while it is set and the
        // ones requested here must get through.
        grid_.comparingLooks_ = outermost_ = false;
        for (const auto& [row, column] : grid_.cellLooks_->Changed())
            grid_.Invalidate(row, column, 1, 1);
    }

private:
    ZGrid& grid_;
    bool outermost_ = false;
};

void ZGrid::Invalidate(int row, EColumnType type)
{
    const int column = GetColumnIndex(type);
    if (IsRow(row) && column >= 0)
        Invalidate(row, column, 1, 1);
}

void ZGrid::InvalidateColumn(EColumnType type)
{
    const int column = GetColumnIndex(type);
    if (column >= 0)
        Invalidate(0, column, rowCount_, 1);
}

// Changes only the bits of the mask and leaves the cell's other indicators alone. It requests no
// repaint; ApplyDom relies on its look comparison for that.
void ZGrid::SetRowCellFlags(int row, std::uint32_t mask, bool on)
{
    if (!IsRow(row))
        return;
    CCellRow& cells = RowAt(row);
    for (int column = 0; column < cells.GetCellCount(); ++column) {
        CCell& cell = *cells.GetCellAt(column);
        cell.SetIndicatorFlags(on ? cell.GetIndicatorFlags() | mask : cell.GetIndicatorFlags() & ~mask);
    }
}

// Clamps the rows on screen to the rows in the store. The outputs may be used only when the result
// is true, since they can be unset or crossed otherwise.
bool ZGrid::VisibleRows(int& first, int& last) const
{
    if (!grid_ || rows_.Count() == 0)
        return false;
    first = std::max(0, static_cast<int>(grid_.GetTopRow()));
    last = std::min(rows_.Count() - 1, static_cast<int>(grid_.GetBottomRow()));
    return first <= last;
}

// Filling rows.

void ZGrid::FillRows()
{
    RefreshBatch batch(*this);
    InitialiseMode();
    LookComparison looks(*this);
    const PriceScale* scale = GetPriceScale();
    // The price already in the top row is the anchor, so a refill keeps the ladder where it
    // stands. Without that price the rows are left as they are and only the modes highlight again.
    if (scale && scale->IsUsable() && rows_.Count() > 0 && IsPrice(rows_.At(0).GetPrice())) {
        FillRowsFromPrice(0, rows_.Count() - 1, rows_.At(0).GetPrice(), true);
        // The fill has just reset the cells, so depth, volumes and orders have to come from the
        // hub again.
        RefreshFromHub();
    }
    modes_.Call([](IZGridMode& mode) { mode.Highlight(true); });
    looks.Finish();
}

void ZGrid::FillRowsFromPrice(int first, int last, double topPrice, bool keepTexts)
{
    first = std::max(first, 0);
    last = std::min(last, rows_.Count() - 1);
    // Even with nothing to fill, the market may have moved, so the positions are still brought up
    // to date.
    if (!IsPrice(topPrice) || first > last) {
        UpdateMarketPositions();
        return;
    }
    RefreshBatch batch(*this);
    const PriceScale* scale = GetPriceScale();
    // The point starts invalid, so without a usable scale the loop below blanks the price of the
    // rows it visits.
    ScalePoint point;
    if (scale && scale->IsUsable())
        point = scale->PointOfPrice(topPrice);
    // The top price belongs to row first, and each row after it lies one scale position lower.
    // From 100 on a step of 5 the rows become 100, 95, 90.
    for (int row = first; row <= last; ++row) {
        CCellRow& cells = RowAt(row);
        for (int column = 0; column < cells.GetCellCount(); ++column)
            cells.GetCellAt(column)->Reset();
        auto* price = cells.GetCellAs<CPriceCell>(ePrice);
        if (!price)
            continue;
        // With keepTexts, a cell that already holds this price and a text is spared the
        // formatting.
        const bool shown = keepTexts && price->GetPrice() == point.price && !price->GetPriceText().empty();
        price->SetPrice(point.price);
        // Once the point is no longer valid it is not moved any more, so this row and the ones
        // after it carry no price and an empty text.
        if (point.IsValid() && IsPrice(point.price)) {
            if (!shown)
                price->SetPriceText(FormatPrice(point.price));
            scale->Offset(point, -1);
        } else {
            price->SetPrice(OM_NO_PRICE);
            price->SetPriceText(L"");
        }
        price->SetBold(false);
        price->SetMarketPosition(CCell::kInMarket);
    }
    // The best-price marks belong to prices and not to rows, so after a refill they go to the rows
    // that now show the best ask and bid. This is skipped while the blink timer is running.
    if (!IsTimerRunning(kBestPriceBlinkTimer)) {
        const auto blink = [this](bool mark, int row) {
            auto* cell = CellOf<ePrice>(row);
            if (!mark || !cell)
                return;
            cell->SetBlink(true);
            Invalidate(row, ePrice);
        };
        blink(askMark_, mapping_.RowOfPriceAtOrAbove(market_.bestAsk));
        blink(bidMark_, mapping_.RowOfPriceAtOrBelow(market_.bestBid));
    }
    Invalidate(first, 0, last - first + 1, ColumnCount());
    if (rowSettings_.watermarkMode != Z_WM_DISABLED)
        UpdateWatermarks();
    // Read back from the store, not taken from the arguments, since a partial fill may leave the
    // first or last row untouched. Either price may be OM_NO_PRICE.
    double bottomPrice = rows_.At(rows_.Count() - 1).GetPrice(), topRowPrice = rows_.At(0).GetPrice();
    callbacks_.ui->OnRowsRefilled(bottomPrice, topRowPrice);
    // Has to follow the loop, which set the price cells to kInMarket as a neutral start.
    UpdateMarketPositions();
}

void ZGrid::UpdateMarketPositions()
{
    const ZGridMarketPrices& m = market_;
    for (int row = 0; row < rows_.Count(); ++row) {
        const int c = ClassifyPriceAgainstMarket(rows_.At(row).GetPrice(), m.lastTradePrice, m.bestBid, m.bestAsk);
        // Relies on the order of the classification's constants: those up to ePriceAtAsk count as
        // above the market, those from ePriceAtBid on as below it, and whatever lies between them
        // as in the market.
        const int position = c <= ePriceAtAsk   ? CCell::kAboveMarket
                             : c >= ePriceAtBid ? CCell::kBelowMarket
                                                : CCell::kInMarket;
        CCellRow& cells = RowAt(row);
        for (int column = 0; column < cells.GetCellCount(); ++column) {
            CCell& cell = *cells.GetCellAt(column);
            // This runs after each depth and order update, so cells whose position stays the same
            // are neither written nor repainted.
            if (cell.GetMarketPosition() == position)
                continue;
            cell.SetMarketPosition(position);
            Invalidate(row, column, 1, 1);
        }
    }
}

// The depth.

void ZGrid::ApplyDom(const ZDOMDataEx& snapshot, const ZDOMDataEx& uncompressed)
{
    // Old content is cleared first, then sizes, best-row marks, frame and market positions are
    // written. The steps build on one another: the bars need the scales that WriteSizes sets, and
    // marks written before the clearing loop would be wiped by it.
    RefreshBatch batch(*this);
    LookComparison looks(*this);
    // Whether the snapshot the best prices were last taken from moved them; this application uses it up.
    const bool askChanged = std::exchange(askChanged_, false), bidChanged = std::exchange(bidChanged_, false);
    // frameCells_ still names the cells of the last frame. If the snapshot turns out to have no
    // levels, the frame stays off.
    ClearBestPriceFrame();
    for (int row = 0; row < rows_.Count(); ++row) {
        const auto clear = [&](EColumnType type, auto* cell) {
            if (cell && !cell->IsEmpty()) {
                cell->Reset();
                Invalidate(row, type);
            }
        };
        clear(eDOM, CellOf<eDOM>(row));
        clear(eCumDOM, CellOf<eCumDOM>(row));
        clear(eDOMBar, CellOf<eDOMBar>(row));
        clear(eCumDOMBar, CellOf<eCumDOMBar>(row));
        clear(eAvgPrice, CellOf<eAvgPrice>(row));
        auto* price = CellOf<ePrice>(row);
        // A price cell with the plain circle, no ratio and no best-row flag has nothing to take
        // back, which spares the walk over the cells of its row.
        if (!price || (price->GetTradeMarkKind() == CPriceCell::kVolumeCircle && price->GetVolumeRatio() <= 0.0 &&
                       !(price->GetIndicatorFlags() & kBestRowFlags)))
            continue;
        SetRowCellFlags(row, kBestRowFlags | CCell::kMovedBestPrice, false);
        price->SetTradeMarkKind(CPriceCell::kVolumeCircle);
        price->SetVolumeRatio(0.0);
        price->SetLimitPrice(false);
        price->SetBold(false);
    }
    // An empty book leaves the depth columns cleared and sets no best-row marks; the last trade
    // price and the market positions do not depend on levels and are still updated.
    if (!HasLevels(snapshot)) {
        MarkTradePriceCell(snapshot);
        UpdateMarketPositions();
        looks.Finish();
        return;
    }
    // Noted before WriteSizes can change them, so that the end of this method can tell whether
    // bars were written with an outdated scale.
    const std::int32_t domScale = domBarScale_.Get(), cumScale = cumDomBarScale_.Get();
    WriteSizes(snapshot, uncompressed);
    // The flag goes on the whole row, not only on the price cell. The ask uses the row at or above
    // and the bid the row at or below, as in PriceToRow, so marks and price lookups agree under
    // compression.
    const auto markBestRow = [this](double price, int row, std::uint32_t flag) {
        if (!IsPrice(price) || !IsRow(row))
            return;
        SetRowCellFlags(row, flag, true);
        if (auto* cell = CellOf<ePrice>(row))
            cell->SetBold(false);
    };
    markBestRow(market_.bestAsk, mapping_.RowOfPriceAtOrAbove(market_.bestAsk), CCell::kBestAskRow);
    markBestRow(market_.bestBid, mapping_.RowOfPriceAtOrBelow(market_.bestBid), CCell::kBestBidRow);
    const int workUpState = workUp_.state & 7;
    if (workUpState == 1 || workUpState == 2)
        ApplyWorkUpMarks(false);
    // The changed flags were taken and cleared at the top, so a movement starts the blink for one
    // application of the depth only.
    if (rowSettings_.highlightLastTrade)
        UpdateBestPriceBlink(askChanged, bidChanged);
    MarkTradePriceCell(snapshot);
    if (IsPrice(market_.bestAsk) || IsPrice(market_.bestBid))
        UpdateBestPriceFrame();
    UpdateMarketPositions();
    // Of the watermark modes only this one depends on last price, bid and ask, through
    // GetClickOrderTypes, so only it must follow the depth.
    if (rowSettings_.watermarkMode == Z_WM_STOPLIMIT)
        UpdateWatermarks();
    UpdateMarketLine();
    UpdateBarScales();
    int first = 0, last = -1;
    if (VisibleRows(first, last))
        for (int row = first; row <= last; ++row) {
            // A bar written before a larger level raised the scale still has the older one. With
            // sizes 40 and then 900, the first bar was scaled for 40 and is corrected here.
            if (auto* bar = CellOf<eDOMBar>(row); bar && domBarScale_.Get() != domScale)
                bar->SetScale(domBarScale_.Get());
            if (auto* bar = CellOf<eCumDOMBar>(row); bar && cumDomBarScale_.Get() != cumScale)
                bar->SetScale(cumDomBarScale_.Get());
        }
    looks.Finish();
}

void ZGrid::WriteSizes(const ZDOMDataEx& snapshot, const ZDOMDataEx& uncompressed)
{
    // The maxima start over with each snapshot, so the first level with a positive size sets the
    // scale again and a thinner book can bring it down.
    largestDomSize_ = largestCumDomSize_ = 0;
    // Flow comes from the uncompressed snapshot, while the sizes below come from the one the rows
    // show.
    WriteFlowMarks(uncompressed);
    // The average-price column's texts: each side's price value while that side is present.
    const auto priceText = [this](std::int32_t size, double price) {
        return size != 0 && IsPrice(price) ? FormatPrice(price) : std::wstring();
    };
    for (const auto& [price, entry] : snapshot.levels) {
        if (!entry.level)
            continue;
        const ZDOMLevel& level = *entry.level;
        // Unset sizes are negative and count as 0.
        const std::int32_t side = std::max({level.bidQuantity, level.askQuantity, 0});
        // The larger side counts, not the sum: a bid of 30 and an ask of 50 give 50. This happens
        // before the row lookup, so levels beyond the ladder's ends also take part in the scale.
        if (side > largestDomSize_) {
            largestDomSize_ = side;
            SetDomBarScale(RoundBarScale(side));
        }
        const std::int32_t cumulative = std::max({level.bidCount, level.askCount, 0});
        if (cumulative > largestCumDomSize_) {
            largestCumDomSize_ = cumulative;
            SetCumDomBarScale(RoundBarScale(cumulative));
        }
        const int row = rows_.FindRowByPrice(price);
        if (!IsRow(row))
            continue;
        if (auto* cell = CellOf<eDOM>(row))
            cell->SetSizes(level.bidQuantity, level.askQuantity);
        // Mind the argument order: the bar cells and the average-price cell take the ask first,
        // the size cells take the bid first.
        if (auto* cell = CellOf<eDOMBar>(row))
            cell->SetSizes(domBarScale_.Get(), level.askQuantity, level.bidQuantity);
        if (auto* cell = CellOf<eCumDOM>(row))
            cell->SetSizes(level.bidCount, level.askCount);
        if (auto* cell = CellOf<eCumDOMBar>(row))
            cell->SetSizes(cumDomBarScale_.Get(), level.askCount, level.bidCount);
        if (auto* cell = CellOf<eAvgPrice>(row))
            cell->SetTexts(priceText(level.askQuantity, level.askPrice), priceText(level.bidQuantity, level.bidPrice));
        for (EColumnType type : {eDOM, eDOMBar, eCumDOM, eCumDOMBar, eAvgPrice})
            Invalidate(row, type);
    }
    UpdateBarScales();
    UpdateDomTip();
}

void ZGrid::WriteFlowMarks(const ZDOMDataEx& uncompressed)
{
    // The prices of the largest and the second largest flow value; no price while there is none.
    double largest = 0.0, second = 0.0, largestPrice = OM_NO_PRICE, secondPrice = OM_NO_PRICE;
    const bool compressed = compression_ && compression_->IsActive();
    for (const auto& [price, entry] : uncompressed.levels) {
        const double flow = entry.weight;
        if (flow == 0.0)
            continue;
        // Keeps the two largest flows in one pass. Flows of 5 at 100, 8 at 101 and 3 at 102 leave
        // 8 at 101 as the largest and 5 at 100 as the second. On a tie the later entry becomes the
        // largest and the earlier one the second.
        if (!IsPrice(largestPrice) || flow >= largest) {
            second = largest;
            secondPrice = largestPrice;
            largest = flow;
            largestPrice = price;
        } else if (!IsPrice(secondPrice) || flow > second) {
            second = flow;
            secondPrice = price;
        }
        // The ranking above goes on in either case, because the triangle needs it; the ratios
        // reach the price cells only without compression and while the flow is visible.
        if (compressed || !rowSettings_.marketFlowVisible)
            continue;
        const int row = rows_.FindRowByPrice(price);
        if (auto* cell = CellOf<ePrice>(row)) {
            cell->SetVolumeRatio(flow);
            Invalidate(row, ePrice);
        }
    }
    const int row = mapping_.PriceToRow(market_.lastTradePrice);
    auto* cell = CellOf<ePrice>(row);
    // A triangle needs two flows at different prices. With a single flow secondPrice is still
    // unset and the cell keeps its circle.
    if (!cell || !IsPrice(largestPrice) || !IsPrice(secondPrice) || ComparePrices(largestPrice, secondPrice) == 0)
        return;
    // The triangle points from the second largest flow towards the largest: with the largest at
    // 101 and the second at 100 it points up.
    cell->SetTradeMarkKind(largestPrice > secondPrice ? CPriceCell::kUpTriangle : CPriceCell::kDownTriangle);
    Invalidate(row, ePrice);
}

void ZGrid::UpdateBestPriceFrame()
{
    const double ask = market_.bestAsk, bid = market_.bestBid;
    if (rows_.Count() == 0)
        return;
    int first = -1, last = -1;
    if (IsPrice(ask) && IsPrice(bid)) {
        // The row prices decide whether an end of the spread lies off the ladder. With rows from
        // 110 down to 101 in steps of 1, an ask of 112 and a bid of 105 frame rows 0 to 5.
        const double top = rows_.At(0).GetPrice(), bottom = rows_.At(rows_.Count() - 1).GetPrice();
        if (!IsPrice(top) || !IsPrice(bottom))
            return;
        // Sorting the two prices keeps first above last even in a crossed book.
        const double high = std::max(ask, bid), low = std::min(ask, bid);
        first = high > top ? 0 : mapping_.RowOfPriceAtOrAbove(high);
        last = low < bottom ? rows_.Count() - 1 : mapping_.RowOfPriceAtOrBelow(low);
    } else if (IsPrice(ask)) {
        first = last = mapping_.RowOfPriceAtOrAbove(ask);
    } else if (IsPrice(bid)) {
        first = last = mapping_.RowOfPriceAtOrBelow(bid);
    }
    const int priceColumn = GetColumnIndex(ePrice);
    // A row that was not found leaves no frame at all, for instance when ask and bid both lie
    // above the top row.
    if (first < 0 || last < 0 || priceColumn < 0)
        return;
    // The frame's left edge is drawn by the nearest visible column to the left. When there is
    // none, left ends at -1 and mark ignores it.
    int left = priceColumn - 1;
    while (left >= 0 && IsColumnHidden(GetColumnType(left)))
        --left;
    // Flags are added to those already there, since one cell can carry two edges, as the last
    // price cell does. Each marked cell is noted for ClearBestPriceFrame, and being noted twice
    // does no harm there.
    const auto mark = [this](int row, int column, std::uint32_t flags) {
        if (column < 0 || !IsRow(row))
            return;
        CCell& cell = *RowAt(row).GetCellAt(column);
        cell.SetFrameFlags(cell.GetFrameFlags() | flags);
        frameCells_.emplace_back(row, column);
    };
    // The top edge is the bottom edge of the row above, so a frame that starts at row 0 has none.
    if (first > 0) {
        mark(first - 1, priceColumn, CCell::kFrameBottom);
        mark(first - 1, left, CCell::kFrameCorner);
    }
    for (int row = first; row <= last; ++row) {
        mark(row, priceColumn, CCell::kFrameRight);
        mark(row, left, CCell::kFrameRight);
    }
    mark(last, priceColumn, CCell::kFrameBottom);
    Invalidate(first, priceColumn, last - first + 1, 1);
}

void ZGrid::ClearBestPriceFrame()
{
    for (const auto& [row, column] : frameCells_) {
        // The number of rows may have changed since the frame was drawn, so the noted position is
        // checked again.
        CCell* cell = IsRow(row) ? RowAt(row).GetCellAt(column) : nullptr;
        if (!cell)
            continue;
        // Clears all frame flags of the cell, so nothing else may keep its own state in them.
        cell->SetFrameFlags(0);
        Invalidate(row, column, 1, 1);
    }
    frameCells_.clear();
}

void ZGrid::RedrawBestPriceFrame()
{
    RefreshBatch batch(*this);
    ClearBestPriceFrame();
    if (IsPrice(market_.bestAsk) || IsPrice(market_.bestBid))
        UpdateBestPriceFrame();
}

// Volumes.

void ZGrid::ApplyVolumes(const ZVolumeMap& volumes)
{
    // While the column is hidden or absent its cells are not even cleared.
    if (IsColumnHidden(eVolume) || GetColumnIndex(eVolume) < 0)
        return;
    RefreshBatch batch(*this);
    LookComparison looks(*this);
    for (int row = 0; row < rows_.Count(); ++row) {
        auto* cell = CellOf<eVolume>(row);
        if (!cell || (cell->GetText().empty() && cell->GetBarValue() == 0))
            continue;
        cell->SetVolume(0.0, CVolumeCell::kPlainVolume);
        cell->SetBarValue(0);
        Invalidate(row, eVolume);
    }
    const eZDisplayTradeVolumeMode mode = rowSettings_.tradeVolumeMode;
    const bool numeric = mode == Z_TV_NUMERIC || mode == Z_TV_ALL;
    const bool graphic = mode == Z_TV_GRAPHIC || mode == Z_TV_ALL;
    // With neither numbers nor bars wanted, clearing was the whole job.
    if (!numeric && !graphic) {
        looks.Finish();
        return;
    }
    // Rows whose text shows a trade volume. The loop over the volumes below must not replace that
    // text with the total at the price.
    std::vector<int> tradeRows;
    const auto showTrade = [&](int row, double value, int kind) {
        if (auto* cell = CellOf<eVolume>(row)) {
            cell->SetVolume(value, kind);
            Invalidate(row, eVolume);
            tradeRows.push_back(row);
        }
    };
    if (numeric && rowSettings_.lastTradeVolumeMode == Z_LTV_BID_ASK_TRADE_VOLUMES) {
        // A negative volume means there is none, so a bid or ask trade volume of 0 is shown,
        // whereas the last trade volume below needs to be above 0.
        if (volumes.bidTradeVolume >= 0.0)
            showTrade(mapping_.RowOfPriceAtOrBelow(volumes.bidPrice), volumes.bidTradeVolume,
                      CVolumeCell::kBidTradeVolume);
        if (volumes.askTradeVolume >= 0.0)
            showTrade(mapping_.RowOfPriceAtOrAbove(volumes.askPrice), volumes.askTradeVolume,
                      CVolumeCell::kAskTradeVolume);
    } else if (numeric && rowSettings_.lastTradeVolumeMode == Z_LTV_LAST_TRADE_VOLUME) {
        if (volumes.lastTradeVolume > 0)
            showTrade(mapping_.PriceToRow(volumes.lastPrice), volumes.lastTradeVolume, CVolumeCell::kPlainVolume);
    }
    std::int32_t largest = 0;
    for (const auto& [price, counts] : volumes.volumes) {
        const std::int32_t exchange = counts.second;
        if (exchange == Z_NO_QUANTITY)
            continue;
        // Counted before the row lookup, so bars stay in proportion to the busiest price even when
        // that price is scrolled out of the ladder.
        largest = std::max(largest, exchange);
        const int row = rows_.FindRowByPrice(price);
        auto* cell = CellOf<eVolume>(row);
        if (!cell)
            continue;
        // Text and bar are independent: with a last trade of 5 on a row whose total is 800, the
        // text stays 5 while the bar gets 800.
        if (numeric && std::find(tradeRows.begin(), tradeRows.end(), row) == tradeRows.end())
            cell->SetVolume(exchange, CVolumeCell::kPlainVolume);
        if (graphic)
            cell->SetBarValue(std::max(exchange, 0));
        Invalidate(row, eVolume);
    }
    // The scale is known only after the last volume, hence a second pass. Cells without a volume
    // get it too.
    for (int row = 0; row < rows_.Count(); ++row)
        if (auto* cell = CellOf<eVolume>(row))
            cell->SetBarScale(largest);
    FitVolumeFont(largest);
    looks.Finish();
}

// Orders.

EColumnType ZGrid::OrderColumnOf(const ZOrderStatus& order)
{
    // Whatever is not known to be a buy, including an order without a status, goes to the sell
    // column.
    const OMPlaceOrder* placed = order.status ? order.status->PlaceOrder : nullptr;
    return placed && placed->Side == OM_ORDER_SIDE_BUY ? eBuy : eSell;
}

double ZGrid::DisplayPriceOf(const ZOrderStatus& order) const
{
    return order.status ? mapping_.GetDisplayPriceOfOrder(order.price, *order.status) : order.price;
}

void ZGrid::UpdateOrder(const ZOrderStatus& order)
{
    const std::wstring key = OrderGuidKey(order).str();
    const EColumnType column = OrderColumnOf(order);
    // The row of the previous price. The order has to leave that cell before it enters the new
    // one, or a moved order would be listed twice.
    const int oldRow = mapping_.RowOfOrder(order, true);
    if (auto* cell = CellOf<COrderCell>(oldRow, column)) {
        std::list<std::wstring>& ids = cell->GetOrderIds();
        // The old cell is rebuilt only if it did list the order, so a cell that belongs to other
        // orders is not disturbed.
        if (std::find(ids.begin(), ids.end(), key) != ids.end()) {
            ids.remove(key);
            RefreshOrderCell(*cell);
            Invalidate(oldRow, column);
        }
    }
    // May be the same row as before; the order is then taken out and put back, which draws the
    // cell with its new state.
    const int newRow = mapping_.RowOfOrder(order, false);
    if (auto* cell = CellOf<COrderCell>(newRow, column)) {
        PutOrder(*cell, order);
        Invalidate(newRow, column);
        if (auto* price = CellOf<ePrice>(newRow)) {
            price->SetBold(false);
            Invalidate(newRow, ePrice);
        }
    }
    FollowHover(order);
    UpdateHotSpotPrice();
    UpdateMarketPositions();
}

void ZGrid::PutOrder(COrderCell& cell, const ZOrderStatus& order)
{
    if (!order.status)
        return;
    const std::wstring key = OrderGuidKey(order).str();
    std::list<std::wstring>& ids = cell.GetOrderIds();
    // Removing first keeps a key in the list at most once. A live order is appended again below
    // and so ends up last.
    ids.remove(key);
    if (IsOrderInactive(*order.status)) {
        // The ended order leaves the list first, so a rebuild never finds it again.
        if (!ids.empty()) {
            RefreshOrderCell(cell);
            return;
        }
        // The tip belongs to the order being dragged, which has just ended and can no longer be
        // moved.
        if (!key.empty() && key == draggedOrderKey_)
            HideOrderTip();
        // Alone in its cell, an ended order shows its own quantities.
        UpdateOrderCell(cell, order, kOwnQuantities, kNoHighlight, L"");
        return;
    }
    // The key must be in the list before the cell is drawn, because the aggregate is summed over
    // the listed keys.
    ids.push_back(key);
    UpdateOrderCell(cell, order, kAggregate, kNoHighlight, L"");
}

// The market position follows from the row's price and not from the order, so it has to outlive
// the reset.
void ZGrid::ResetKeepingPosition(CCell& cell)
{
    const int position = cell.GetMarketPosition();
    cell.Reset();
    cell.SetMarketPosition(position);
}

void ZGrid::RefreshOrderCell(COrderCell& cell)
{
    // Without a hub no key can be resolved, so the cell is shown as empty.
    if (!source_) {
        ResetKeepingPosition(cell);
        return;
    }
    std::list<std::wstring>& ids = cell.GetOrderIds();
    while (!ids.empty()) {
        if (std::unique_ptr<ZOrderStatus> order = source_->FindOrder(ids.front())) {
            cell.SetInEdit(false);
            // PutOrder calls back here when this order has ended and others remain. The recursion
            // stops because the ended key has left the list: with A ended and B working, A is
            // dropped and the second round draws B.
            PutOrder(cell, *order);
            return;
        }
        // A key that the hub no longer knows is dropped for good, and the next one is tried.
        ids.pop_front();
    }
    ResetKeepingPosition(cell);
}

OrderIcon ZGrid::ActiveOrderIcon(const ZOrderStatus& order, bool highlight)
{
    const bool sell = OrderColumnOf(order) == eSell;
    if (IsInTransit(order.status->OStat)) {
        // Requires a status, which UpdateOrderCell has checked. Greyed stands for a pending cancel
        // or state 1; the highlight is not applied to an order in transit.
        const bool greyed = order.state == 1 || order.status->OStat == OM_O_STAT_IN_CANCEL;
        return GetOrderTypeIcon(ZOrderType(*order.status), sell, greyed);
    }
    OrderIcon icon = GetOrderTypeIcon(ZOrderType(*order.status), sell, false);
    icon.highlighted = highlight;
    return icon;
}

void ZGrid::UpdateOrderCell(COrderCell& cell, const ZOrderStatus& order, bool aggregate, bool highlight,
                            const std::wstring& text)
{
    if (!order.status)
        return;
    const OMOrderStatus& status = *order.status;
    std::wstring filledText, workingText;
    // A text from the caller replaces the working quantity and leaves the filled text empty, so
    // nothing is summed then.
    if (text.empty()) {
        if (!aggregate) {
            filledText = QuantityText(status.FillSize, false, true);
            workingText = QuantityText(WorkingSize(status), false, false);
        } else {
            CheckedQuantity filled, working;
            for (const std::wstring& key : cell.GetOrderIds()) {
                // Once both sums have overflowed, further orders cannot change the result.
                if (!filled.IsValid() && !working.IsValid())
                    break;
                const std::unique_ptr<ZOrderStatus> listed = source_ ? source_->FindOrder(key) : nullptr;
                if (!listed || !listed->status)
                    continue;
                // An unknown fill is left out of the sum. Orders of 10 with 3 filled and 5 with 8
                // filled give 11 filled and 7 working, as the overfilled one adds no negative
                // remainder.
                if (listed->status->FillSize >= 0)
                    filled.Add(listed->status->FillSize);
                // A working size never passes 2147483647, as the fill it subtracts is never negative.
                working.Add(static_cast<std::int32_t>(std::max<std::int64_t>(WorkingSize(*listed->status), 0)));
            }
            filledText = QuantityText(filled.GetValue(), !filled.IsValid(), true);
            workingText = QuantityText(working.GetValue(), !working.IsValid(), false);
        }
    }
    // The blink set and the icon expiry are keyed by the displayed price, the one whose row holds
    // this cell, and not by the order's exact price.
    const double price = DisplayPriceOf(order);
    if (IsOrderInactive(status)) {
        // Icons of the live order go first; only the filled and the default case set a new one.
        cell.SetPrimaryIcon(OrderIcon());
        cell.SetSecondaryIcon(OrderIcon());
        switch (status.OStat) {
        case OM_O_STAT_REJECT_GW:
        case OM_O_STAT_REJECT_FCM:
        case OM_O_STAT_EXPIRED:
            cell.SetQuantityText(workingText);
            cell.SetOrderState(COrderCell::kRejected);
            cell.SetFilledText(L"");
            cell.SetCountdown(kRejectedShade);
            cell.SetStrikeOut(true);
            break;
        // A cancelled order leaves an empty cell, without quantity, icon or countdown.
        case OM_O_STAT_CANCELLED:
            ResetKeepingPosition(cell);
            break;
        // The filled quantity moves into the main text, since nothing is left working, and the
        // separate filled text is emptied.
        case OM_O_STAT_FILLED:
            cell.SetQuantityText(filledText);
            cell.SetOrderState(COrderCell::kFilled);
            cell.SetFilledText(L"");
            cell.SetCountdown(kFinishedShade);
            cell.SetPrimaryIcon(OrderIcon(kFilledIcon, false, false));
            break;
        case OM_O_STAT_PARKED:
            ResetKeepingPosition(cell);
            cell.SetOrderState(COrderCell::kParked);
            break;
        // Other ended states show the size that was still open, struck out.
        default:
            cell.SetQuantityText(workingText);
            cell.SetOrderState(COrderCell::kCancelled);
            cell.SetFilledText(L"");
            cell.SetCountdown(kFinishedShade);
            cell.SetStrikeOut(true);
            cell.SetPrimaryIcon(OrderIcon(kCancelledIcon, false, false));
            break;
        }
        AddOrderCellBlink(price);
        return;
    }
    if (IsInTransit(status.OStat)) {
        cell.SetOrderState(COrderCell::kInTransit);
        cell.SetPrimaryIcon(ActiveOrderIcon(order, false));
        // Notes when this icon was shown, per price and column, so that the expiry timer can tell
        // its age. Greyed icons are not tracked.
        if (order.state != 1 && status.OStat != OM_O_STAT_IN_CANCEL) {
            iconExpiries_[{price, OrderColumnOf(order)}] = GetTickCount();
            ArmTimer(kIconExpiryTimer, 1000);
        }
    } else {
        cell.SetOrderState(COrderCell::kWorking);
        // In an aggregated cell the highlight says that more than one order is listed; the
        // caller's highlight counts only for a single order's own quantities.
        cell.SetPrimaryIcon(ActiveOrderIcon(order, aggregate ? cell.GetOrderIds().size() > 1 : highlight));
    }
    cell.SetSecondaryIcon(OrderIcon(COrderCell::kWorkingMark, false, false));
    filter_.ApplyToCell(cell, order);
    cell.SetQuantityText(text.empty() ? workingText : text);
    cell.SetStrikeOut(false);
    cell.SetFilledText(filledText);
    // A working or pending order now occupies the price, so the blink left by an ended one must
    // stop. The set knows prices only, so this covers both order columns.
    orderBlinks_.erase(price);
}

void ZGrid::AddOrderCellBlink(double price)
{
    // Ended orders without a displayable price have no row to blink.
    if (!IsPrice(price))
        return;
    orderBlinks_.insert(price);
    ArmTimer(kOrderBlinkTimer, 500);
}

// Watermarks and order-type texts.

void ZGrid::UpdateWatermarks()
{
    RefreshBatch batch(*this);
    const std::wstring caption = filter_.GetCaption();
    const auto typeText = [this](const ZOrderType& type) -> std::wstring {
        switch (type.GetOrderType()) {
        case OM_ORDER_TYPE_STOP:
        case OM_ORDER_TYPE_STOP_LIMIT:
            return orderTypeTexts_.stop;
        case OM_ORDER_TYPE_LIMIT:
            // Only limit orders are told apart by their aggressive flag; a stop and a stop-limit
            // share the one stop text.
            switch (type.GetAggressiveFlag()) {
            case OM_AGG_FLG_UNDEFINED:
                return orderTypeTexts_.limit;
            case OM_AGG_FLG_AGGRESSIVE:
                return orderTypeTexts_.aggressive;
            case OM_AGG_FLG_PASSIVE:
                return orderTypeTexts_.passive;
            }
            return {};
        default:
            return {};
        }
    };
    for (int row = 0; row < rows_.Count(); ++row) {
        std::wstring buyText, sellText;
        double price = rows_.At(row).GetPrice();
        // Both texts start empty, so a row without a price on the step, or a mode without a case
        // below, has its old watermark removed.
        if (IsPriceOnStep(price)) {
            switch (rowSettings_.watermarkMode) {
            case Z_WM_BUYSELL:
                buyText = GridTexts::BuyWatermark();
                sellText = GridTexts::SellWatermark();
                break;
            case Z_WM_QUANTITY:
                // Without a hub the quantity is unknown and both columns stay blank.
                if (source_)
                    FormatQuantityAbbreviated(source_->GetQuantity(), 4, buyText);
                sellText = buyText;
                break;
            case Z_WM_STOPLIMIT:
                if (rowSettings_.stopLimitOverride) {
                    buyText = sellText = GridTexts::StopLimitWatermark();
                } else {
                    ZOrderType buy, sell;
                    double last = market_.lastTradePrice, bid = market_.bestBid, ask = market_.bestAsk;
                    // The host decides which order types a click at this price would give on each
                    // side, so the watermark announces what the click will do.
                    callbacks_.ui->GetClickOrderTypes(price, last, bid, ask, buy, sell);
                    buyText = typeText(buy);
                    sellText = typeText(sell);
                }
                break;
            default:
                break;
            }
        }
        for (const auto& [type, watermark] : {std::pair(eBuy, &buyText), std::pair(eSell, &sellText)}) {
            auto* cell = CellOf<COrderCell>(row, type);
            // The caption is compared as well, because a change of filter alters it while the
            // watermark text stays the same. Unchanged cells are neither written nor repainted.
            if (!cell || (cell->GetWatermark1() == *watermark && cell->GetWatermark2() == caption))
                continue;
            cell->SetWatermark(*watermark, caption);
            Invalidate(row, type);
        }
    }
}

void ZGrid::UpdateOrderTypeTexts()
{
    // Without a hub the enablements are unknown, and the texts from before stay.
    if (!source_)
        return;
    const IOrderOptionsEnablements& enablements = source_->GetOrderOptionsEnablements();
    // Starts from the configured stop action and follows the fallback table to one that is
    // enabled. The texts are only stored here; cells show them after the next UpdateWatermarks.
    const eZStopAction stop = FindEnabledStopAction(GetStopActionFallbackTable(), enablements,
                                                    rowSettings_.defaultStopAction);
    orderTypeTexts_.stop = ZOrderType(stop).GetDisplayName();
    if (orderTypeTexts_.stop.empty())
        orderTypeTexts_.stop = GridTexts::NotAvailableText();
    const ZOrderType limit = ZOrderType::Limit(false, false, false);
    // The aggressive and passive texts depend on the plain limit order being enabled, not on a
    // check of their own.
    if (limit.IsEnabled(enablements, true, nullptr)) {
        orderTypeTexts_.limit = limit.GetDisplayName();
        orderTypeTexts_.aggressive = GridTexts::AggressiveLimitText();
        orderTypeTexts_.passive = GridTexts::PassiveLimitText();
    } else {
        orderTypeTexts_.limit = orderTypeTexts_.aggressive = orderTypeTexts_.passive = GridTexts::NotAvailableText();
    }
}
