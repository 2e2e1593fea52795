// The trading view's interface of the ladder: highlight batches, the window's tracking limits, prices and
// cells, the quantity, fonts, the column order and visibility, the repaint, the window's place and size,
// the display settings, the scale distance and the drop test; and the ladder's face in the view's
// control tree.
#include <algorithm>

#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/GDIObjects.h"
#include "grid/ScaleCompression.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"
#include "platform/window/desktop.h"

// Highlight batches.

void ZGrid::BeginUpdate() { highlightDepth_ = std::max(highlightDepth_, 0) + 1; }

void ZGrid::EndUpdate()
{
    // Only the outermost EndUpdate highlights: two BeginUpdate calls raise the depth to 2, and the
    // two ends take it to 1 and then 0. A surplus call stays at 0 and highlights again, so the
    // depth cannot go negative.
    highlightDepth_ = std::max(highlightDepth_, 1) - 1;
    if (highlightDepth_ == 0)
        modes_.Call([](IZGridMode& mode) { mode.Highlight(true); });
}

void ZGrid::HighlightOff()
{
    // Switching off ignores the batch depth. HighlightOn does nothing inside a batch and leaves
    // the highlight to the closing EndUpdate.
    modes_.Call([](IZGridMode& mode) { mode.Highlight(false); });
}

void ZGrid::HighlightOn()
{
    if (highlightDepth_ == 0)
        modes_.Call([](IZGridMode& mode) { mode.Highlight(true); });
}

// Sizes.

int ZGrid::FitRowHeight() const
{
    // An existing row tells the real height; without rows it is measured from the fonts. The
    // result is at least 1 because MoveTo divides by it.
    if (rows_.Count() > 0 && grid_ && grid_.GetRows() > 0)
        return std::max(GetRowHeight(0), 1);
    WindowDC dc(m_hWnd);
    return std::max(MeasureRowHeight(dc, fonts_, *cellLayout_), 1);
}

void ZGrid::GetMinMaxSize(SIZE& min, SIZE& max, bool tenRows)
{
    const int maxX = GetSystemMetrics(SM_CXMAXTRACK), maxY = GetSystemMetrics(SM_CYMAXTRACK);
    // Without a valid matcher no width can be derived from a font, so a fixed minimum is used and
    // the system's tracking limits are the maximum.
    if (!matcher_ || !matcher_->IsValid()) {
        min = SIZE{250, 400};
        max = SIZE{maxX, maxY};
        return;
    }
    min.cx = static_cast<LONG>(matcher_->GetWidthForFont(fonts_.MakeBaseFont(GetMinFontSize()), false));
    // The widest ladder is the width for the largest font plus a fifth, compared with the system
    // limit before it is narrowed to LONG. With a limit of 1920, a width of 900 gives 1080, and
    // one of 2000 gives 2400 and is cut to 1920.
    const auto widest = static_cast<long long>(
        static_cast<double>(matcher_->GetWidthForFont(fonts_.MakeBaseFont(GetMaxFontSize()), false)) * 1.2);
    max.cx = widest < maxX ? static_cast<LONG>(widest) : maxX;
    min.cy = FitRowHeight() * (tenRows ? 10 : 1);
    max.cy = maxY;
}

int ZGrid::GetModeId() { return CurrentModeId(); }

// With no mode installed the ladder answers as if it were in the market mode.
int ZGrid::CurrentModeId() const { return modes_.Get() ? modes_.Get()->GetModeId() : eMarketMode; }

// Prices and cells.

double ZGrid::GetRowPrice(int row) const { return IsRow(row) ? rows_.At(row).GetPrice() : OM_NO_PRICE; }

double ZGrid::GetCurrentRowPrice() const { return GetRowPrice(currentRow_); }

double ZGrid::GetTopPrice() const { return GetRowPrice(0); }

double ZGrid::GetBottomPrice() const { return GetRowPrice(rows_.Count() - 1); }

void ZGrid::GetMouseCell(int& column, int& row) const
{
    column = row = -1;
    if (!grid_)
        return;
    column = grid_.GetMouseCol();
    row = grid_.GetMouseRow();
}

void ZGrid::GetCurrentCell(int& column, int& row) const
{
    column = currentColumn_;
    row = currentRow_;
}

bool ZGrid::IsInside(int column, int row) const
{
    return column >= 0 && row >= 0 && column < ColumnCount() && row < rowCount_;
}

void ZGrid::GetCellIconScreenRect(RECT& rect, int column, int row) const
{
    // The whole cell's rectangle is filled in first, so it is the answer when no cell is found.
    GetCellScreenRect(rect, column, row);
    const CCell* cell = IsRow(row) && IsInside(column, row) ? rows_.As<CCellRow>(row).GetCellAt(column) : nullptr;
    if (!cell)
        return;
    // In the cell's own frame; a cell without an icon box of its own (a depth cell) keeps the whole cell.
    RECT icon{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    cell->GetIconRect(icon);
    // Back from the cell's frame to the screen: a cell whose left edge is at 100 with an icon from
    // 4 to 20 gives 104 to 120.
    rect = RECT{rect.left + icon.left, rect.top + icon.top, rect.left + icon.right, rect.top + icon.bottom};
}

bool ZGrid::GetCellKindFlag(int column, int row) const
{
    if (IsSymbolEditorOpen() || !IsRow(row) || column < 0 || column >= ColumnCount())
        return false;
    const CCell* cell = rows_.As<CCellRow>(row).GetCellAt(column);
    return cell && cell->GetKindFlag();
}

COrderCell* ZGrid::OrderCellAt(int row, int column)
{
    // Null for a row off the ladder, for a column other than buy and sell, and for a cell of
    // another class. Callers use this as their only test, so they may pass -1 for either index.
    const EColumnType type = GetColumnType(column);
    if (!IsRow(row) || (type != eBuy && type != eSell))
        return nullptr;
    return dynamic_cast<COrderCell*>(RowAt(row).GetCellAt(column));
}

void ZGrid::GetCellOrders(std::list<std::wstring>& orders, int column, int row) const
{
    orders.clear();
    // The const_cast just reaches the non-const lookup; the ids are copied out and the cell is not
    // changed.
    if (COrderCell* cell = const_cast<ZGrid*>(this)->OrderCellAt(row, column))
        orders = cell->GetOrderIds();
}

void ZGrid::GetCurrentCellOrders(std::list<std::wstring>& orders) const
{
    GetCellOrders(orders, currentColumn_, currentRow_);
}

int ZGrid::FindRowOfOrder(const std::wstring& orderId, const EColumnType& column) const
{
    // The rows are searched from the top and the first one holding the id wins. Each row's ids are
    // copied for the test, so the cost grows with rows and orders.
    const int index = GetColumnIndex(column);
    for (int row = 0; row < rows_.Count(); ++row) {
        std::list<std::wstring> orders;
        GetCellOrders(orders, index, row);
        if (std::find(orders.begin(), orders.end(), orderId) != orders.end())
            return row;
    }
    return -1;
}

bool ZGrid::GetCellEnabledAt(int row, int column) const
{
    const CCell* cell = IsRow(row) ? rows_.As<CCellRow>(row).GetCellAt(column) : nullptr;
    return cell && cell->IsEnabled();
}

int ZGrid::GetRowMarketPosition(int row) const
{
    const CCell* cell = IsRow(row) ? rows_.As<CCellRow>(row).GetCellAt(0) : nullptr;
    // 3 is the answer when the row or its first cell does not exist.
    return cell ? cell->GetMarketPosition() : 3;
}

int ZGrid::GetScaleDistance(int row, double price) const
{
    const PriceScale* scale = GetPriceScale();
    if (!scale || !scale->IsUsable())
        return -2147483647 - 1;
    // The distance is counted in scale points, row minus price: a row at index 40 and a price at
    // index 43 give -3. The lowest int is kept for "no answer", which is why the clamp below stops
    // one above it; the subtraction is done in long long so that it cannot overflow.
    const ScalePoint rowPoint = scale->PointOfPrice(GetRowPrice(row)), point = scale->PointOfPrice(price);
    if (!rowPoint.IsValid() || !point.IsValid())
        return -2147483647 - 1;
    const long long distance = static_cast<long long>(rowPoint.index) - point.index;
    return static_cast<int>(std::clamp<long long>(distance, -2147483647, 2147483647));
}

bool ZGrid::IsCellFreeForDrop(int row, int column, int flags) const
{
    if (!IsRow(row) || column < 0 || column >= ColumnCount())
        return false;
    const EColumnType type = GetColumnType(column);
    // Columns other than buy and sell put no limit on a drop.
    if (type != eBuy && type != eSell)
        return true;
    const auto* cell = dynamic_cast<const COrderCell*>(rows_.As<CCellRow>(row).GetCellAt(column));
    if (!cell)
        return true;
    // Bit 2 of the flags asks for an empty order cell.
    if ((flags & 2) && !cell->IsEmpty())
        return false;
    // On a hovered cell the drop is refused while the pointer is over the band and accepted beside
    // it.
    if (cell->IsHovered())
        return !cell->IsPointerOverBand();
    return true;
}

// Quantity and fonts.

void ZGrid::SetQuantity(int quantity, const std::wstring& text)
{
    if (!grid_ || (quantity == quantity_ && text == quantityText_))
        return;
    RefreshBatch batch(*this);
    quantity_ = quantity;
    quantityText_ = text;
    if (currentColumn_ != -1 && currentRow_ != -1)
        Invalidate(currentRow_, currentColumn_, 1, 1);
    ReevaluateMode();
    if (rowSettings_.watermarkMode == Z_WM_QUANTITY)
        UpdateWatermarks();
}

void ZGrid::SetFontRatios(const std::vector<GridFontSet::Entry>& ratios)
{
    fonts_.SetRatios(ratios);
    SetFont(fonts_.GetBaseFont());
}

bool ZGrid::ApplyFont(const LOGFONTW& font)
{
    BuildRowHeightTable(font);
    RECT client{};
    if (IsWindow())
        GetClientRect(&client);
    int width = client.right - client.left;
    // With no window the width is 0. A width at or below the matcher's minimum less one edge is
    // raised to that value: with a minimum of 200 and an edge of 2, widths of 0 and 150 both
    // become 198.
    if (matcher_) {
        const int least = static_cast<int>(matcher_->GetMinWidth()) - GetSystemMetrics(SM_CXEDGE);
        if (width <= least)
            width = least;
    }
    ApplyFontAndFit(font, width, true);
    return true;
}

int ZGrid::GetWidthForRowHeight(int pixels)
{
    if (pixels < 0 || !matcher_)
        return 0;
    // Entry k of the table is the row height at the minimum font size plus k, and the last entry
    // that fits wins. Heights 14, 15, 17 and 18 with 17 pixels give i = 2, so the width is that of
    // the minimum size plus 2. When none fits, i stays 0 and the smallest font is used.
    std::size_t i = 0;
    for (std::size_t k = 0; k < rowHeights_.size(); ++k)
        if (rowHeights_[k] <= pixels)
            i = k;
    return static_cast<int>(
        matcher_->GetWidthForFont(fonts_.MakeBaseFont(GetMinFontSize() + static_cast<int>(i)), false));
}

SIZE ZGrid::GetPreferredSize(const LOGFONTW* font)
{
    if (!IsWindow() || !font)
        return SIZE{0, 0};
    // A copy is rebuilt for the asked font, so measuring does not touch the fonts the ladder
    // paints with.
    GridFontSet measured(fonts_);
    measured.Rebuild(*font, m_hWnd);
    // Measured with the margins and icon size the cells lay out with (the ladder's own settings), so
    // that the view's fitter gives the ladder a width at which every column, the price column
    // included, gets what it needs. The owner's settings have narrower margins and smaller icons at
    // small fonts: a width measured with them leaves the price column short.
    WindowDC dc(m_hWnd);
    return SIZE{GetPreferredWidth(dc, measured, *cellLayout_) + GetSystemMetrics(SM_CXEDGE),
                MeasureRowHeight(dc, measured, *cellLayout_) + GetSystemMetrics(SM_CYEDGE)};
}

// Columns.

bool ZGrid::UpdateOrderColumnsOrder()
{
    buyColumnFirst_ = GetColumnIndex(eBuy) < GetColumnIndex(eSell);
    return buyColumnFirst_;
}

void ZGrid::GetColumnTypes(std::vector<int>& types) const
{
    types.resize(static_cast<std::size_t>(ColumnCount()));
    for (int column = 0; column < ColumnCount(); ++column)
        types[static_cast<std::size_t>(column)] = GetColumnType(column);
}

void ZGrid::SetColumnTypes(const std::vector<int>& types)
{
    // The places are filled from the left, each by moving its column there. With columns A, B, C
    // and the wanted order C, A, B, the first step moves C from 2 to 0 and the others already fit.
    // An invalid type is skipped but still uses up its place.
    for (int i = 0; i < static_cast<int>(types.size()) && i < ColumnCount(); ++i) {
        const int type = types[static_cast<std::size_t>(i)];
        if (!IsColumnType(type))
            continue;
        const int from = GetColumnIndex(static_cast<EColumnType>(type));
        if (from >= 0 && from != i)
            MoveColumn(from, i);
    }
    UpdateOrderColumnsOrder();
    // The source and the average price mark depend on which order column comes first, so both are
    // told after the last move.
    if (source_) {
        source_->SetSellColumnFirst(!buyColumnFirst_);
        UpdateAveragePriceMark(source_->GetPositionDetails(), true);
    }
}

void ZGrid::RefitColumns()
{
    RECT client{};
    if (IsWindow())
        GetClientRect(&client);
    // A ladder with no window, or with one of no width, has nothing to fit to.
    if (client.right > client.left)
        ApplyFontAndFit(fonts_.GetBaseFont(), client.right - client.left, true);
}

void ZGrid::MoveColumn(int from, int to)
{
    const int count = ColumnCount();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    // The highlight goes off while the column indexes are still the old ones and comes back once
    // columns, widths and cells agree again.
    HighlightOff();
    // The current column is remembered by its type, because its index may change with the move.
    const EColumnType current = currentColumn_ >= 0 ? GetColumnType(currentColumn_) : Z_NO_COLUMN;
    const EColumnType moved = GetColumnType(from);
    columns_.MoveColumn(from, to);
    if (current != Z_NO_COLUMN)
        currentColumn_ = GetColumnIndex(current);
    if (grid_) {
        std::vector<std::pair<LONG, bool>> sizes;
        // All widths and hidden flags are read before one is written, or the writes would destroy
        // values still needed.
        for (int column = 0; column < count; ++column)
            sizes.emplace_back(grid_.GetColWidth(column), grid_.GetColHidden(column));
        const auto first = sizes.begin() + std::min(from, to), last = sizes.begin() + std::max(from, to) + 1;
        // The same shift as the columns made. Moving 1 to 3 turns a, b, c, d into a, c, d, b;
        // moving 3 to 1 turns it into a, d, b, c. Columns outside the two indexes keep their size,
        // so the loop below writes just those between.
        if (from < to)
            std::rotate(first, first + 1, last);
        else
            std::rotate(first, last - 1, last);
        for (int column = std::min(from, to); column <= std::max(from, to); ++column) {
            grid_.PutColWidth(column, sizes[static_cast<std::size_t>(column)].first);
            grid_.PutColHidden(column, sizes[static_cast<std::size_t>(column)].second);
        }
        ResizeDrawingBitmap();
    }
    // Cells are looked up by column index, so every row has to shift its cells exactly as columns_
    // did.
    for (int row = 0; row < rows_.Count(); ++row)
        RowAt(row).MoveCell(from, to);
    if (moved == eSell || moved == eBuy)
        UpdateOrderColumnsOrder();
    HighlightOn();
    RefitColumns();
    InvalidateAll();
}

void ZGrid::ShowColumn(EColumnType type, bool show)
{
    const int column = GetColumnIndex(type);
    // Nothing is done when the column already is as wanted, or is not in the ladder.
    if (!grid_ || column < 0 || grid_.GetColHidden(column) == !show)
        return;
    grid_.PutColHidden(column, !show);
    ResizeDrawingBitmap();
    BuildRowHeightTable(fonts_.GetBaseFont());
    // A hidden column gives its width up, and a shown one gets its measured width, before
    // RefitColumns shares out the window's width.
    if (!show) {
        grid_.PutColWidth(column, 0);
    } else {
        WindowDC dc(m_hWnd);
        grid_.PutColWidth(column, Twips(MeasureColumnWidth(type, dc, fonts_, *cellLayout_)));
    }
    RefitColumns();
    if (source_)
        UpdateAveragePriceMark(source_->GetPositionDetails(), true);
    // A hidden greeks column needs no greeks; a shown one asks for those of its rows.
    if (type == eLastType) {
        if (show)
            RequestGreeks(false);
        else
            UnsubscribeGreeks();
    }
}

// Repaint, rows and the window.

void ZGrid::Redraw()
{
    RefreshBatch batch(*this);
    ReevaluateMode();
    InvalidateAll();
    ResetBarScales();
    UpdateBarScales();
}

void ZGrid::SetBatchRefresh(bool on)
{
    if (!batcher_ || batcher_->IsEnabled() == on)
        return;
    batcher_->SetEnabled(on);
}

void ZGrid::SetRowHeight(int row, int pixels)
{
    // Row -1 is let through to the grid here, unlike in GetRowHeight. The grid measures in twips,
    // so pixels are converted on the way in and back on the way out.
    if (!grid_ || row < -1 || row >= rowCount_)
        return;
    grid_.PutRowHeight(row, Twips(pixels));
    ResizeDrawingBitmap();
}

int ZGrid::GetRowHeight(int row) const
{
    if (!grid_ || row < 0 || row >= rowCount_)
        return -1;
    return Pixels(grid_.GetRowHeight(row));
}

int ZGrid::GetColumnWidth(int column) const
{
    if (!grid_ || column < 0 || column >= ColumnCount())
        return -1;
    return Pixels(grid_.GetColWidth(column));
}

void ZGrid::SetFixedRowOffset(int offset)
{
    fixedRowOffset_ = offset;
    // The other modes are not asked again when the offset changes.
    if (GetModeId() == eMarketMode)
        ReevaluateMode();
}

void ZGrid::GetRowsAroundOffset(int& above, int& below) const
{
    above = fixedRowOffset_;
    // The row at the offset belongs to neither side: 20 rows with an offset of 8 have 8 above and
    // 11 below.
    below = rowCount_ - fixedRowOffset_ - 1;
}

void ZGrid::MoveTo(RECT rect, bool forceFit)
{
    if (rect.bottom - rect.top < 1)
        return;
    RefreshBatch batch(*this);
    const int width = rect.right - rect.left;
    // The font is fitted to the width first, because the row height that divides the rectangle
    // depends on it.
    ApplyFontAndFit(fonts_.GetBaseFont(), width, forceFit);
    const int height = FitRowHeight();
    // The window is cut to whole rows plus one pixel. With rows of 20, a height of 401 gives 20
    // rows and stays 401, while 395 gives 19 rows and becomes 381. At least one row is kept, so
    // the window can end up taller than a very low rectangle.
    const int rows = std::max((rect.bottom - rect.top - 1) / height, 1);
    SetRowCount(rows);
    SetWindowPos(nullptr, rect.left, rect.top, width, rows * height + 1, SWP_NOZORDER);
    // The row count may have changed, so the volumes and the price range are put on the rows
    // again.
    if (source_) {
        ApplyVolumes(GetVolumeMap());
        MarkPriceRange(source_->GetPriceRange());
    }
    if (width != 0)
        ResizeDrawingBitmap();
}

// Display settings.

void ZGrid::SetWatermarksMode(eZGridWatermarksMode mode)
{
    if (rowSettings_.watermarkMode == mode)
        return;
    rowSettings_.watermarkMode = mode;
    UpdateWatermarks();
}

void ZGrid::SetDefaultStopAction(eZStopAction action)
{
    if (rowSettings_.defaultStopAction == action)
        return;
    rowSettings_.defaultStopAction = action;
    UpdateOrderTypeTexts();
    // The other watermark modes do not need new marks for a changed stop action.
    if (rowSettings_.watermarkMode == Z_WM_STOPLIMIT)
        UpdateWatermarks();
}

void ZGrid::SetShowLastTradeVolume(bool show)
{
    if (rowSettings_.stopLimitOverride == show)
        return;
    rowSettings_.stopLimitOverride = show;
    UpdateWatermarks();
}

void ZGrid::SetMarketFlowVisible(bool visible)
{
    if (rowSettings_.marketFlowVisible == visible)
        return;
    rowSettings_.marketFlowVisible = visible;
    RefreshFromHub();
    InvalidateAll();
}

void ZGrid::SetColorTable(const ZColorScheme& colours)
{
    colors_ = colours;
    // Pens and brushes take the new colours before Redraw asks for the repaint.
    pens_.SetColors(colours);
    brushes_.SetColors(colours);
    Redraw();
}

void ZGrid::RefillDepthAndVolumes()
{
    if (source_) {
        // ApplyDom gets the depth twice: aggregated to the compressed scale when compression is
        // active, and as the source gave it. Without compression both are the same object.
        if (const std::unique_ptr<ZDOMDataEx> dom = source_->GetDomData())
            ApplyDom(compression_ && compression_->IsActive() ? compression_->AggregateDom(*dom) : *dom, *dom);
        ApplyVolumes(GetVolumeMap());
    } else {
        // Without a source an empty map is applied in place of the volumes, and the depth is left
        // alone.
        ApplyVolumes(ZVolumeMap{});
    }
}

void ZGrid::SetDisplayTradeVolumeMode(eZDisplayTradeVolumeMode mode)
{
    RefreshBatch batch(*this);
    rowSettings_.tradeVolumeMode = mode;
    RefillDepthAndVolumes();
}

void ZGrid::SetVolumeForLastTradeDisplayMode(eZVolumeForLastTradeDisplayMode mode)
{
    RefreshBatch batch(*this);
    rowSettings_.lastTradeVolumeMode = mode;
    // While trade volumes are not shown the new setting is just stored; SetDisplayTradeVolumeMode
    // refills when they are switched on.
    if (rowSettings_.tradeVolumeMode != Z_TV_NONE && source_)
        RefillDepthAndVolumes();
}
