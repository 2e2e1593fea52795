// The ladder as a listener of the hub: what each broadcast changes, the best prices and their
// movement blink, the work-up marks, the market-movement marks, the greeks and the study marks, and the
// refresh of everything from the hub after a refill.
#include <span>

#include "grid/CCellRow.h"
#include "grid/CGreekCell.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxBalloon.h"
#include "grid/CStudyValueBoxProcessor.h"
#include "grid/ScaleCompression.h"
#include "grid/ZGrid.h"
#include "module/site/DornSiteService.h"
#include "ordermodel/OrderPricing.h"

namespace {

// The work-up states of the low three bits, and the bit of the third mark.
constexpr int kWorkUpStateMask = 7;
constexpr int kPrivateWorkUpState = 1;
constexpr int kPublicWorkUpState = 2;
// A bit of its own beside the state: 10 is 8 + 2, so masking with 7 gives the public state and
// this mark is set as well.
constexpr int kWorkUpThirdMark = 8;
// The three flags are cleared together, so no mark of an earlier state or phase is left on a row.
constexpr std::uint32_t kWorkUpFlags = CCell::kPrivateWorkUp | CCell::kPublicWorkUp | CCell::kWorkUpPhase;
// The option values the movement marks show, in the order they are asked for.
constexpr int kMovementValueKinds[] = {2, 1, 28};
// The marks ApplyMarketMovementMarks takes off before it sets new ones; other movement marks of
// the cell stay.
constexpr int kMovementMarks = CPriceCell::kUpperLetter | CPriceCell::kLowerLetter | CPriceCell::kBoldT;

// A level belongs to a side when it has a quantity or a price there; one of the two is enough.
bool HasBid(const ZDOMLevel& level) { return level.bidQuantity != 0 || IsPrice(level.bidPrice); }
bool HasAsk(const ZDOMLevel& level) { return level.askQuantity != 0 || IsPrice(level.askPrice); }

// The best and the third-best price of one side along a walk of the levels from the market outward;
// the third is the last one when the side has fewer than three.
template <class Iterator, class Present>
std::pair<double, double> BestAndThird(Iterator first, Iterator last, Present present)
{
    double best = OM_NO_PRICE, third = OM_NO_PRICE;
    int count = 0;
    for (; first != last && count < 3; ++first) {
        const ZDOMDataEx::Entry& entry = first->second;
        if (!entry.level || !present(*entry.level))
            continue;
        // Levels without this side are passed over and not counted. Bids at 100, 99.75 and 99.5
        // give 100 and 99.5; with the first two alone the third is 99.75, and with none both stay
        // without a price.
        if (count++ == 0)
            best = first->first;
        third = first->first;
    }
    return {best, third};
}

}  // namespace

void ZGrid::ReevaluateMode()
{
    modes_.Run([](IZGridMode& mode) { return mode.OnGridChanged(); });
}

void ZGrid::OnOrders(const std::list<ZOrderStatus>& orders)
{
    InBatch([&] {
        // This stays true for an empty list and for orders without a status, which are skipped.
        bool allInactive = true;
        for (const ZOrderStatus& order : orders) {
            if (!order.status)
                continue;
            // The id is put in before UpdateOrder and taken out after OnGridChanged, so both steps
            // can find it in the set.
            if (order.state == 1 && order.status->OStat == OM_O_STAT_CANCELLED)
                cancelledChainOrders_.insert(OrderGuidKey(order).str());
            UpdateOrder(order);
            // An ended order has been updated above, but it neither counts as active nor moves the
            // hot spot.
            if (IsOrderInactive(*order.status))
                continue;
            allInactive = false;
            const OMPlaceOrder* placed = order.status->PlaceOrder;
            const int side = placed ? static_cast<int>(placed->Side) : 0;
            // A working order on the hot spot's side and at its displayed price marks that row
            // again. Without a PlaceOrder the side counts as 0.
            if (IsPrice(hotSpotPrice_) && side == hotSpotSide_ &&
                ComparePrices(mapping_.GetDisplayPriceOfOrder(order.price, *order.status), hotSpotPrice_) == 0)
                MarkHotSpotRow(hotSpotPrice_, 0);
        }
        // One call scope keeps a mode that a nested switch replaces alive until the end.
        modes_.Call([&](IZGridMode& mode) {
            // The mode is asked once for the whole list, after every order is in its row, so it
            // does not decide on a half-updated ladder.
            IZGridMode* next = mode.OnGridChanged();
            for (const ZOrderStatus& order : orders)
                if (order.status && order.status->OStat == OM_O_STAT_CANCELLED)
                    cancelledChainOrders_.erase(OrderGuidKey(order).str());
            // When nothing in the list still works the highlight goes off, unless the next mode is
            // the browse-prices one.
            if (allInactive && next && next->GetModeId() != eBrowsePricesMode)
                modes_.Get()->Highlight(false);
            if (!next || next == modes_.Get())
                return;
            modes_.Install(next);
            // Installing a mode may itself lead to another; then this one is no longer current and
            // the owner is not told about it.
            if (modes_.Get() != next)
                return;
            callbacks_.ui->OnGridStateChanged(true);
            if (allInactive)
                next->Highlight(false);
        });
    });
}

void ZGrid::OnDomData(const ZDOMDataEx& depth)
{
    InBatch([&] {
        const ZDOMDataEx& snapshot = compression_ && compression_->IsActive() ? compression_->AggregateDom(depth)
                                                                              : depth;
        // The best prices come from the same snapshot the rows will show, so with compression they
        // are the aggregated ones.
        TakeBestPrices(snapshot);
        PriceScale* scale = GetPriceScale();
        // Depth that changes the scale makes the prices of the rows stale. They are refilled from
        // the same top price and everything is fetched again; otherwise the depth alone is
        // applied.
        if (scale && scale->UpdateFromDom(snapshot)) {
            if (rows_.Count() > 0)
                FillRowsFromPrice(0, rows_.Count() - 1, rows_.At(0).GetPrice());
            RefreshFromHub();
        } else {
            ApplyDom(snapshot, depth);
        }
        ReevaluateMode();
    });
}

void ZGrid::TakeBestPrices(const ZDOMDataEx& snapshot)
{
    // Cleared first, so without a source no price of the last snapshot stays.
    market_.thirdBestBid = market_.thirdBestAsk = market_.lastTradePrice = OM_NO_PRICE;
    if (!source_) {
        SetBestAsk(OM_NO_PRICE);
        SetBestBid(OM_NO_PRICE);
        return;
    }
    market_.lastTradePrice = snapshot.lastTradePrice;
    // Bids are walked from the highest price down and asks from the lowest up, so the first level
    // that has the side is its best.
    const auto [bid, thirdBid] = BestAndThird(snapshot.levels.rbegin(), snapshot.levels.rend(), HasBid);
    const auto [ask, thirdAsk] = BestAndThird(snapshot.levels.begin(), snapshot.levels.end(), HasAsk);
    // The market bounds follow the third-best prices. Without a source this line is not reached
    // and they keep their last values.
    market_.thirdBestBid = lowerMarketBound_ = thirdBid;
    market_.thirdBestAsk = upperMarketBound_ = thirdAsk;
    SetBestAsk(ask);
    SetBestBid(bid);
}

bool ZGrid::MoveBestPrice(double price, double& best, double& previous)
{
    if (ComparePrices(price, best) == 0)
        return false;
    // A price that disappears takes the previous one with it. From 100.25 to none and on to
    // 100.50, previous is none both times, so the return of a price does not count as a move and
    // starts no blink.
    previous = IsPrice(price) ? best : OM_NO_PRICE;
    best = price;
    return true;
}

void ZGrid::SetBestAsk(double price)
{
    // Written on every call, so the flag tells about the latest snapshot and not about an earlier
    // move.
    askChanged_ = MoveBestPrice(price, market_.bestAsk, market_.previousBestAsk);
    if (studyProcessor_) {
        studyProcessor_->SetBestAsk(price);
        RefreshStudyBox();
    }
}

void ZGrid::SetBestBid(double price)
{
    bidChanged_ = MoveBestPrice(price, market_.bestBid, market_.previousBestBid);
    if (studyProcessor_) {
        studyProcessor_->SetBestBid(price);
        RefreshStudyBox();
    }
}

void ZGrid::UpdateBestPriceBlink(bool askChanged, bool bidChanged)
{
    const ZGridMarketPrices& m = market_;
    const bool bothAsks = IsPrice(m.bestAsk) && IsPrice(m.previousBestAsk);
    const bool bothBids = IsPrice(m.bestBid) && IsPrice(m.previousBestBid);
    // A move counts in the snapshot that made it, so a blink starts once per move.
    const bool askUp = askChanged && bothAsks && m.bestAsk > m.previousBestAsk;
    const bool askDown = askChanged && bothAsks && m.bestAsk < m.previousBestAsk;
    const bool bidDown = bidChanged && bothBids && m.bestBid < m.previousBestBid;
    const bool bidUp = bidChanged && bothBids && m.bestBid > m.previousBestBid;
    const auto stopBlinking = [this](int row) {
        if (auto* cell = CellOf<ePrice>(row)) {
            cell->SetBlink(false);
            Invalidate(row, ePrice);
        }
    };
    // The blink is stopped on the row of the old price before another can start. Asks use the row
    // at or above and bids the row at or below, so a price between two rows is put on the one away
    // from the market.
    if (askChanged && bothAsks)
        stopBlinking(mapping_.RowOfPriceAtOrAbove(m.previousBestAsk));
    if (bidChanged && bothBids)
        stopBlinking(mapping_.RowOfPriceAtOrBelow(m.previousBestBid));
    // The moves that count lead away from the market: an ask from 100.50 to 100.75 sets both
    // flags, and one back to 100.50 clears them.
    if (askUp || askDown)
        askBlink_ = askMark_ = askUp;
    if (bidDown || bidUp)
        bidBlink_ = bidMark_ = bidDown;
    // When one side alone moves outward the other side's blink and mark end. When both do so in
    // the same snapshot neither test holds and both go on.
    if (askUp && !bidDown)
        bidBlink_ = bidMark_ = false;
    if (bidDown && !askUp)
        askBlink_ = askMark_ = false;
    // The mark is set on every call while askMark_ holds, not just on the move, so a later call
    // puts it on the row again.
    if (askMark_)
        SetRowCellFlags(mapping_.RowOfPriceAtOrAbove(m.bestAsk), CCell::kMovedBestPrice, true);
    if (bidMark_)
        SetRowCellFlags(mapping_.RowOfPriceAtOrBelow(m.bestBid), CCell::kMovedBestPrice, true);
    if (askUp || bidDown)
        StartBestPriceBlink();
}

void ZGrid::OnVolumeData(const ZVolumeMap& volumes, bool apply, bool)
{
    if (!apply)
        return;
    InBatch([&] {
        ApplyVolumes(compression_ && compression_->IsActive() ? compression_->AggregateVolumes(volumes) : volumes);
        ReevaluateMode();
    });
}

void ZGrid::OnSymbolInfo(const ZSymbolInfo& symbol)
{
    InBatch([&] {
        ResetHover();
        if (studyProcessor_)
            studyProcessor_->Clear();
        // The scale is changed and refreshed before the movement prices are computed, because
        // those are snapped to its points. The rows are then centred, and the bar scales are
        // updated last, from the new rows.
        SetPriceScaleParts(symbol.scaleLow, symbol.scaleHigh);
        market_.lastTradePrice = symbol.LastPrice;
        if (PriceScale* scale = GetPriceScale())
            scale->Refresh();
        ResetBarScales();
        UpdateMarketMovementPrices();
        RecenterOnMarket(true);
        UpdateBarScales();
    });
}

void ZGrid::OnAccountChanged(int)
{
    InBatch([&] { RecenterOnMarket(false); });
}

void ZGrid::OnPositionDetails(const AccountPositionDetails& details, const std::vector<double>&)
{
    InBatch([&] { UpdateAveragePriceMark(details, true); });
}

void ZGrid::OnOrderOptionsEnablements(const IOrderOptionsEnablements&)
{
    InBatch([&] {
        UpdateOrderTypeTexts();
        if (rowSettings_.watermarkMode == Z_WM_STOPLIMIT)
            UpdateWatermarks();
    });
}

void ZGrid::OnConnectionState(const COrderRoutingConnectionState& state)
{
    // A lost connection recentres the ladder; a restored one changes nothing here.
    if (!state.connected)
        InBatch([&] { RecenterOnMarket(true); });
}

void ZGrid::OnPriceRange(const std::pair<double, double>& range)
{
    InBatch([&] { MarkPriceRange(range); });
}

// Work-up.

void ZGrid::OnWorkUp(const ZWorkUp& workUp)
{
    InBatch([&] {
        const int state = workUp.state & kWorkUpStateMask;
        // This compares with the stored work-up, so it has to be worked out before workUp_ is
        // overwritten. A step from the private to the public state stops the timer first, so that
        // Start begins anew.
        const bool restart = (workUp_.state & kWorkUpStateMask) == kPrivateWorkUpState && state == kPublicWorkUpState;
        // A work-up that moves leaves no marks on its old row.
        if (ComparePrices(workUp.price, workUp_.price) != 0)
            ClearWorkUpMarks(workUp_.price);
        workUp_ = workUp;
        // States 0 and 5 end the work-up: the timer stops and the marks go at once, without
        // waiting for a tick.
        if (state == 0 || state == 5) {
            Stop();
            ClearWorkUpMarks(workUp_.price);
            return;
        }
        if (restart)
            Stop();
        Start();
    });
}

void ZGrid::Tick()
{
    // The base tick runs first, so the marks are set for the phase it leaves.
    WorkUpTimer::Tick();
    InBatch([&] { ApplyWorkUpMarks(true); });
}

void ZGrid::ApplyWorkUpMarks(bool invalidate)
{
    const int row = rows_.FindRowByPrice(workUp_.price);
    if (!IsRow(row))
        return;
    // The flags are cleared in every phase and set again in phase 2 alone, which makes the row
    // blink. A price that is not on the rows changes nothing.
    SetRowCellFlags(row, kWorkUpFlags, false);
    if (GetPhase() == 2) {
        const int state = workUp_.state & kWorkUpStateMask;
        if (state == kPrivateWorkUpState)
            SetRowCellFlags(row, CCell::kPrivateWorkUp, true);
        else if (state == kPublicWorkUpState)
            SetRowCellFlags(row, CCell::kPublicWorkUp, true);
        // The third mark does not depend on the state: 9 shows it beside the private mark.
        if (workUp_.state & kWorkUpThirdMark)
            SetRowCellFlags(row, CCell::kWorkUpPhase, true);
    }
    if (invalidate) {
        Invalidate(row, ePrice);
        Invalidate(row, eDOM);
    }
}

void ZGrid::ClearWorkUpMarks(double price)
{
    const int row = rows_.FindRowByPrice(price);
    if (!IsRow(row))
        return;
    SetRowCellFlags(row, kWorkUpFlags, false);
    Invalidate(row, ePrice);
    Invalidate(row, eDOM);
}

// Market-movement marks.

void ZGrid::UpdateMarketMovementPrices()
{
    movementPrices_.fill(OM_NO_PRICE);
    if (!source_)
        return;
    const PriceScale* scale = GetPriceScale();
    for (int kind : kMovementValueKinds) {
        // The source names the slot through this variable. One it leaves at -1, or sets past the
        // array, is ignored, and its slot stays without a price.
        int slot = -1;
        const double value = source_->GetTheoValue(kind, slot);
        // The value is snapped to a point of the scale; without a scale it counts as no price.
        if (slot >= 0 && slot < static_cast<int>(movementPrices_.size()))
            movementPrices_[static_cast<std::size_t>(slot)] = scale ? scale->PointOfPrice(value).price : OM_NO_PRICE;
    }
}

void ZGrid::ApplyMarketMovementMarks()
{
    // The marks come off every row even while they are hidden, and that is how switching them off
    // removes them.
    for (int row = 0; row < rows_.Count(); ++row)
        if (auto* cell = CellOf<ePrice>(row))
            cell->SetMovementMarks(cell->GetMovementMarks() & ~kMovementMarks);
    if (movementMarksVisible_)
        for (std::size_t i = 0; i < movementPrices_.size(); ++i) {
            if (!IsPrice(movementPrices_[i]))
                continue;
            const int row = mapping_.RowOfNearestPrice(movementPrices_[i]);
            if (auto* cell = CellOf<ePrice>(row))
                cell->SetMovementMarks(cell->GetMovementMarks() | (1 << i));
        }
    InvalidateColumn(ePrice);
}

void ZGrid::OnOptionProvidersChanged(int flags)
{
    // Either provider can change the values behind the movement marks, so both lead to new ones.
    if (flags & (Z_OPTION_PROVIDER_GREEKS | Z_OPTION_PROVIDER_VALUES))
        OnOptionValuesChanged();
    // A new greeks provider has not been asked yet.
    if (flags & Z_OPTION_PROVIDER_GREEKS)
        RequestGreeks(true);
}

void ZGrid::OnOptionValuesChanged()
{
    InBatch([&] {
        // The prices are kept up to date while the marks are hidden, though no row is touched
        // then.
        UpdateMarketMovementPrices();
        if (movementMarksVisible_)
            ApplyMarketMovementMarks();
    });
}

void ZGrid::SetMarketMovementIndicationVisible(bool visible)
{
    RefreshBatch batch(*this);
    movementMarksVisible_ = visible;
    // Hiding needs no new prices, but the call below still has to run to take the marks off.
    if (visible)
        UpdateMarketMovementPrices();
    ApplyMarketMovementMarks();
}

// Greeks and study marks.

void ZGrid::OnGreeks(int count, const SGreeksData* records)
{
    // Greeks that arrive while the column is hidden are dropped; ShowColumn asks for them again.
    if (!source_ || count < 1 || !records || IsColumnHidden(eLastType))
        return;
    InBatch([&] {
        for (const SGreeksData& record : std::span(records, static_cast<std::size_t>(count))) {
            if (!IsPrice(record.Price))
                continue;
            // A record is matched to its row by price. An answer to an earlier request may hold
            // prices that have scrolled away; those find no cell and are passed over.
            if (auto* cell = CellOf<eLastType>(rows_.FindRowByPrice(record.Price))) {
                CString text;
                source_->FormatGreek(record.Greek, text);
                cell->SetText(text.str());
            }
        }
        InvalidateColumn(eLastType);
    });
}

void ZGrid::OnStudyValuesChanged()
{
    InBatch([&] { RefreshStudyMarks(); });
}

void ZGrid::RefreshStudyMarks()
{
    // The timer is stopped first and armed again below if it is still needed, so it does not run
    // on for marks that are gone.
    StopTimer(kStudyMarkTimer);
    for (int row = 0; row < rows_.Count(); ++row) {
        auto* cell = CellOf<ePrice>(row);
        // Cells without marks are left alone, which saves their repaint.
        if (cell && (cell->HasStudyMarks() || !cell->GetStudyMarks().empty())) {
            cell->ClearStudyMarks();
            Invalidate(row, ePrice);
        }
    }
    if (studyProcessor_) {
        studyProcessor_->Rebuild();
        bool several = false;
        for (const auto& [price, values] : studyProcessor_->GetValuesByPrice()) {
            const int row = rows_.FindRowByPrice(price);
            auto* cell = CellOf<ePrice>(row);
            if (!cell || values.empty())
                continue;
            cell->SetStudyMarks(values);
            Invalidate(row, ePrice);
            // A row with more than one value makes the timer necessary; with single values it
            // stays off.
            several = several || values.size() > 1;
        }
        if (several)
            ArmTimer(kStudyMarkTimer, 1000);
    }
    RefreshStudyBox();
}

// Everything from the hub.

void ZGrid::RefreshFromHub()
{
    if (!source_)
        return;
    RefreshBatch batch(*this);
    if (rows_.Count() > 0) {
        // Row 0 has the highest price and the last row the lowest, while the hub takes the low end
        // first.
        const double high = rows_.At(0).GetPrice(), low = rows_.At(rows_.Count() - 1).GetPrice();
        for (const ZOrderStatus& order : source_->GetOrdersInPriceRange(low, high))
            UpdateOrder(order);
    }
    RefreshStudyMarks();
    // The orders are in their cells by now. The hover has to come after them, because it takes no
    // cell without orders.
    ReevaluateHover();
    if (const std::unique_ptr<ZDOMDataEx> dom = source_->GetDomData())
        ApplyDom(compression_ && compression_->IsActive() ? compression_->AggregateDom(*dom) : *dom, *dom);
    ApplyVolumes(GetVolumeMap());
    MarkPriceRange(source_->GetPriceRange());
    UpdateAveragePriceMark(source_->GetPositionDetails(), true);
    ApplyMarketMovementMarks();
    // False lets RequestGreeks skip the question when the range is the one already asked for.
    RequestGreeks(false);
}

// The balloons.

IZTransactionBalloon* ZGrid::GetTransactionBalloon()
{
    // Built at the first call that finds a source and a shell, and kept from then on. Until then
    // the answer is null and the next call tries again.
    if (!transactionBalloon_ && source_ && shell_)
        transactionBalloon_ = MakeTransactionBalloon(shell_, hostWindow_);
    return transactionBalloon_.get();
}

IStudyValueBoxBalloon* ZGrid::GetStudyValueBoxBalloon()
{
    // Made on first use in the same way, but here the host window alone is needed.
    if (!studyBalloon_ && hostWindow_)
        studyBalloon_ = std::make_unique<CStudyValueBoxBalloon>(hostWindow_, *this);
    return studyBalloon_.get();
}
