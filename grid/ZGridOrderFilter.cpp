/*
 * Turns the group and the hub's OCO mode into icons on the buy and sell cells of a ladder. The
 * ladder's forwarders at the end change the group or report a mode switch, and each change walks
 * the order cells, looking up their order ids in the hub. ApplyToCell makes the same decision for
 * a single cell, so cells written between two walks agree with the stored group. Outside OCO mode
 * the group decides the marks; inside it the chain's state counts as well.
 */
#include "grid/ZGridOrderFilter.h"

#include <algorithm>

#include "grid/COrderCell.h"
#include "grid/GridTexts.h"
#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"

namespace {

// The chain's order not yet submitted, and its anchor.
constexpr int kChainMember = 1;
constexpr int kChainAnchor = 2;

const OrderIcon kFilterIcon(COrderCell::kFilterMark, false, false);

}  // namespace

bool ZGridOrderFilter::IsOcoMode() const
{
    IZShellMgr* hub = ladder_.GetDataSource();
    return hub && hub->IsOCOMode();
}

bool ZGridOrderFilter::IsInGroup(const std::wstring& key) const
{
    IZShellMgr* hub = ladder_.GetDataSource();
    const std::unique_ptr<ZOrderStatus> order = hub ? hub->FindOrder(key) : nullptr;
    // The compound order belongs to the looked-up order, so that object must stay alive until the
    // comparison is done. A missing hub, order, status or compound order ends in false.
    const OMPlaceCompoundOrder* compound = order && order->status ? order->status->PlaceCompoundOrder : nullptr;
    return compound && compound->Type == OM_CO_TYPE_OCO && compound->PCOGuid.str() == group_;
}

bool ZGridOrderFilter::IsAnchor(const std::wstring& key) const
{
    IZShellMgr* hub = ladder_.GetDataSource();
    const std::unique_ptr<ZOrderStatus> order = hub ? hub->FindOrder(key) : nullptr;
    return order && order->state == kChainAnchor;
}

bool ZGridOrderFilter::MatchesGroup(const COrderCell& cell) const
{
    const std::list<std::wstring>& ids = cell.GetOrderIds();
    // One matching order is enough to mark a cell that holds several. An empty group matches
    // nothing and costs no hub lookup.
    return !group_.empty() && std::any_of(ids.begin(), ids.end(), [this](const auto& key) { return IsInGroup(key); });
}

bool ZGridOrderFilter::HoldsAnchor(const COrderCell& cell) const
{
    const std::list<std::wstring>& ids = cell.GetOrderIds();
    return std::any_of(ids.begin(), ids.end(), [this](const auto& key) { return IsAnchor(key); });
}

template <class Work>
void ZGridOrderFilter::ForEachOrderCell(Work&& work)
{
    CCellRowStore& rows = ladder_.GetRows();
    for (int row = 0; row < rows.Count(); ++row)
        for (EColumnType type : {eBuy, eSell}) {
            auto* cell = rows.As<CCellRow>(row).GetCellAs<COrderCell>(type);
            if (!cell || cell->GetOrderState() == COrderCell::kParked)
                continue;
            work(*cell);
            ladder_.Invalidate(row, ladder_.GetColumnIndex(type), 1, 1);
        }
}

void ZGridOrderFilter::SetGroup(const std::wstring& group)
{
    if (frozen_ || IsOcoMode())
        return;
    // Stored before the walk, because MatchesGroup reads it for each cell.
    group_ = group;
    RefreshAll(true);
}

void ZGridOrderFilter::ClearGroup()
{
    if (frozen_ || IsOcoMode())
        return;
    group_.clear();
    RefreshAll(false);
}

void ZGridOrderFilter::RefreshAll(bool on)
{
    ForEachOrderCell([&](COrderCell& cell) {
        // With on false the test stops at once, so unmarking asks the hub nothing.
        const bool marked = on && (MatchesGroup(cell) || HoldsAnchor(cell));
        cell.SetSecondaryIcon(marked ? kFilterIcon : OrderIcon(COrderCell::kWorkingMark, false, false));
    });
}

void ZGridOrderFilter::OnOcoModeChanged()
{
    const bool oco = IsOcoMode();
    ForEachOrderCell([oco](COrderCell& cell) {
        // The icon is copied, changed in one flag and written back, which keeps its picture.
        OrderIcon icon = cell.GetPrimaryIcon();
        icon.highlighted = oco;
        cell.SetPrimaryIcon(icon);
    });
    if (!oco) {
        // Emptied directly, because ClearGroup would do nothing while the filter is frozen.
        group_.clear();
        RefreshAll(false);
        ladder_.Modes().Call([](IZGridMode& mode) { mode.Highlight(true); });
    }
    if (ladder_.GetRowSettings().watermarkMode != Z_WM_DISABLED)
        ladder_.UpdateWatermarks();
}

void ZGridOrderFilter::ApplyToCell(COrderCell& cell, const ZOrderStatus& order) const
{
    if (cell.GetOrderState() == COrderCell::kParked)
        return;
    if (!IsOcoMode()) {
        // A cell that does not match keeps the icon it has; nothing is unmarked here.
        if (!group_.empty() && (frozen_ || MatchesGroup(cell)))
            cell.SetSecondaryIcon(kFilterIcon);
        return;
    }
    // An order not yet submitted shows its own type and side and is marked whatever the group is.
    // Without a PlaceOrder it is drawn as not a sell.
    if (order.state == kChainMember) {
        if (!order.status)
            return;
        const bool sell = order.status->PlaceOrder && order.status->PlaceOrder->Side == OM_ORDER_SIDE_SELL;
        cell.SetPrimaryIcon(GetOrderTypeIcon(ZOrderType(*order.status), sell, false));
        cell.SetSecondaryIcon(kFilterIcon);
        return;
    }
    OrderIcon icon = cell.GetPrimaryIcon();
    icon.highlighted = true;
    cell.SetPrimaryIcon(icon);
    // The anchor is marked even with no group. Any other order needs a group, plus either a frozen
    // filter or a match; failing that, its cell is only tinted.
    if (order.state != kChainAnchor && (group_.empty() || (!frozen_ && !MatchesGroup(cell))))
        return;
    cell.SetSecondaryIcon(kFilterIcon);
}

std::wstring ZGridOrderFilter::GetCaption() const { return IsOcoMode() ? GridTexts::OcoCaption() : std::wstring(); }

// The ladder's forwarders.

void ZGrid::RefreshOrderFilter()
{
    // The batch is a local, so it stays open until the filter has visited the last cell.
    RefreshBatch batch(*this);
    filter_.OnOcoModeChanged();
}

void ZGrid::SetOrderFilter(const std::wstring& group)
{
    RefreshBatch batch(*this);
    filter_.SetGroup(group);
}

void ZGrid::ClearOrderFilter()
{
    RefreshBatch batch(*this);
    filter_.ClearGroup();
}
