// The hub's order gateway toward the router and the local OCO chain.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "module/hub/IZManager.h"
#include "module/hub/ZLogger.h"
#include "module/hub/ZShellMgr.h"
#include "ordermodel/OMPlaceOrder.h"
#include "ordermodel/OrderPricing.h"
#include "platform/core/guid.h"

namespace {

// The values of ZOrderStatus::state: an order of the host, an order that exists just in the OCO
// chain, and the anchor. The event handlers write 0 and 2 as plain numbers, so these constants
// must keep their values.
constexpr std::int32_t kOrdinary = 0;
constexpr std::int32_t kLocal = 1;
constexpr std::int32_t kAnchor = 2;

// Adding in 64 bits avoids signed overflow: 2147483647 plus 1 gives 2147483647 and does not wrap
// to a negative size.
std::int32_t SaturatedSum(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A local order follows a move by the same distance on both its prices; its size becomes the request's.
void ApplyLocalModification(OMOrderStatus& status, const ZOrderRequest& request, double distance)
{
    // A stop at 100 with its limit at 101, moved by 3, becomes 103 and 104, so the gap between the
    // two prices stays. An order without a price, such as a market order, changes just its size.
    OMPlaceOrder* order = status.PlaceOrder;
    if (!order)
        return;
    order->Size = request.quantity;
    if (order->HasPrimaryPrice())
        order->SetPrimaryPrice(order->GetPrimaryPrice() + distance);
    if (order->HasSecondaryPrice())
        order->SetSecondaryPrice(order->GetSecondaryPrice() + distance);
}

}  // namespace

// In OCO mode the order goes into the local chain, and the router hears of it when SubmitOCOChain
// runs. A router is required even then.
bool ZShellMgr::PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request, int metricA, int metricB)
{
    if (!router_)
        return false;
    if (ocoMode_)
        return AddToOCOChain(type, side, request, metricA, metricB);
    return router_->PlaceOrder(type, side, request, metricA, metricB);
}

// Local orders are changed inside the hub. For the others the router is asked first, then the hub
// shows the request or, after a refusal, the old price, unless the host's own event got there
// before it.
void ZShellMgr::ModifyOrder(const std::wstring& key, const ZOrderRequest& request)
{
    const ZOrderStatus* entry = orders_.Find(key);
    if (!router_ || !entry || !entry->status)
        return;
    if (entry->state == kLocal) {
        ModifyOCOChainEntry(key, request);
        return;
    }
    // This record lives on the stack and is listed while the router runs, so that OnOrderEvent can
    // mark it through NoteHostAnswer.
    ModificationInProgress modification{key};
    bool accepted = false;
    {
        // Nested calls add and remove their records in stack order, so pop_back removes this
        // call's own record, also when the router throws. The block ends before the result is
        // used, so later broadcasts run without it.
        modificationsInProgress_.push_back(&modification);
        struct Done {
            std::vector<ModificationInProgress*>& list;
            ~Done() { list.pop_back(); }
        } done{modificationsInProgress_};
        // An order that cannot be modified never reaches the router; it counts as refused and its
        // old price is broadcast.
        accepted = IsOrderModifiable(*entry->status) && router_->ModifyOrder(request, *entry->status);
    }
    // The router may have let host events through; only what is filed now counts. When the host
    // answered for this order during the call, its event has been filed and broadcast already, and the
    // hub's display of the request would cover it.
    ZOrderStatus* current = orders_.Find(key);
    if (!current || !current->status || modification.answered)
        return;
    // Becomes the previous price in the broadcast. After a refusal both prices are equal, which
    // sends the view back to the filed row.
    const double before = current->price;
    if (accepted) {
        // The modification shows at once, before the host confirms it.
        OMOrderStatus& status = *current->status;
        // The request gives the open quantity, while Size is the whole order: with 3 filled and 5
        // requested, Size becomes 8.
        if (status.PlaceOrder)
            status.PlaceOrder->Size = SaturatedSum(status.FillSize, request.quantity);
        status.OStat = OM_O_STAT_IN_CLIENT;
        MoveOrderIfPriced(key, request.price);
    }
    // A refused modification puts back what the trader dragged. The entry keeps its filed state, so the
    // anchor stays marked as the anchor.
    BroadcastOrder({current->status, current->price, before, current->state});
}

// The result is the router's answer. Removing a local order returns false although it succeeds,
// because no request went to the host.
bool ZShellMgr::CancelOrder(const std::wstring& key)
{
    const ZOrderStatus* entry = orders_.Find(key);
    if (!router_ || !entry || !entry->status)
        return false;
    if (entry->state == kLocal) {
        RemoveFromOCOChain(key);
        return false;
    }
    if (!IsOrderCancelable(*entry->status))
        return false;
    return router_->CancelOrder(*entry->status);
}

// An order that has a transit or park transaction is not passed on.
bool ZShellMgr::ForwardOrder(const std::wstring& key)
{
    const ZOrderStatus* entry = orders_.Find(key);
    if (!router_ || !entry || !entry->status || HasTransitOrParkTransaction(*entry->status))
        return false;
    return router_->Reserved4(*entry->status);
}

void ZShellMgr::ChangeSymbol(const std::wstring& symbol)
{
    if (router_)
        router_->ChangeSymbol(symbol);
}

// The router is told before the connection is tested, so a false result does not mean that the
// router heard nothing.
bool ZShellMgr::EnterOCOMode(const std::wstring& anchorKey)
{
    if (!router_)
        return false;
    router_->StartOCOMode();
    if (!connectionState_.connected)
        return false;
    // The old chain is cancelled before the anchor is looked up; a local order of that chain can
    // then no longer be found and chosen as anchor. An empty or unknown key still starts the mode.
    ClearOCOChain(true);
    const ZOrderStatus* entry = anchorKey.empty() ? nullptr : orders_.Find(anchorKey);
    if (entry && entry->status) {
        // The anchor is a copy because later host events replace the status object in the book.
        std::unique_ptr<OMOrderStatus> anchor(dynamic_cast<OMOrderStatus*>(entry->status->Copy()));
        if (anchor) {
            // The previous anchor becomes an ordinary order again.
            std::unique_ptr<OMOrderStatus> previous = std::move(ocoAnchor_);
            // The new anchor is in place before any state is broadcast, so IsAnchorKey already
            // answers for it if a listener calls back. Choosing the same order again skips the
            // step back to ordinary.
            ocoAnchor_ = std::move(anchor);
            if (previous && OrderGuidKey(*previous).str() != anchorKey)
                SetOrderState(OrderGuidKey(*previous).str(), kOrdinary);
            SetOrderState(anchorKey, kAnchor);
        }
    }
    ocoMode_ = true;
    return true;
}

void ZShellMgr::LeaveOCOMode()
{
    // The mode ends before anything is broadcast, so that every listener sees the hub out of it.
    ocoMode_ = false;
    // The anchor is moved out before the chain is cancelled, so IsAnchorKey is false during those
    // broadcasts; its order is reset last.
    const std::unique_ptr<OMOrderStatus> anchor = std::move(ocoAnchor_);
    ClearOCOChain(true);
    if (anchor)
        SetOrderState(OrderGuidKey(*anchor).str(), kOrdinary);
}

// Turns the chain into items for the router and leaves OCO mode when the router takes them. An
// empty chain just ends the mode without asking the router.
void ZShellMgr::SubmitOCOChain()
{
    if (!router_)
        return;
    std::vector<ZOCOChainItem> items;
    for (const ZOCOChainEntry& entry : ocoChain_) {
        if (!entry.order.status || !entry.order.status->PlaceOrder)
            continue;
        const OMPlaceOrder& order = *entry.order.status->PlaceOrder;
        ZOCOChainItem& item = items.emplace_back();
        item.orderType = order.GetOrderType();
        item.side = order.Side;
        item.request = entry.request;
        // Price and size come from the order because ApplyLocalModification changes the order and
        // not the stored request. An order placed for 1 at 100 and later changed to 3 at 102 is
        // sent as 3 at 102.
        item.request.price = order.GetPrimaryPrice();
        item.request.quantity = order.Size;
        // OM_NO_PRICE tells the router that the order has no second price.
        item.secondaryPrice = order.HasSecondaryPrice() ? order.GetSecondaryPrice() : OM_NO_PRICE;
        item.metricA = entry.metricA;
        item.metricB = entry.metricB;
        item.symbol = entry.instrument.Symbol;
    }
    if (!items.empty() && !router_->PlaceOCOOrderChain(items, ocoAnchor_.get())) {
        // The chain stays as it is, so that the trader can submit it again or cancel it.
        logger_->Log(enLogPriorityWarning, nullptr, L"ZShellMgr", L"SubmitOCOChain",
                     L"The host refused the OCO order chain; the chain is kept.");
        return;
    }
    LeaveOCOMode();
}

// The new order is kept twice: the chain owns one status, the book owns a clone for display. Both
// carry the same GUID, which is how later changes and removals find the pair.
bool ZShellMgr::AddToOCOChain(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request, int metricA,
                              int metricB)
{
    // Only orders of the four kinds can be local: any other type is refused.
    std::unique_ptr<OMPlaceOrder> placeOrder(CreateOCOPlaceOrder(type, side, request));
    if (!placeOrder)
        return false;
    const double price = type == OM_ORDER_TYPE_MARKET ? MarketOrderPrice(side) : request.price;
    auto status = std::make_unique<OMOrderStatus>();
    status->OStat = OM_O_STAT_IN_CLIENT;
    status->PlaceOrder = placeOrder.release();
    // The clone is made before anything is filed, so a failure here leaves chain and book as they
    // were.
    std::unique_ptr<OMOrderStatus> filedStatus(Borvik::CloneOf(status.get()));
    if (!filedStatus)
        return false;

    // The pointer is released after push_back, so the status is still freed if the vector cannot
    // grow.
    ocoChain_.push_back({symbolInfo_, {status.get(), price, price, kLocal}, request, metricA, metricB});
    status.release();
    const ZOrderStatus filed{filedStatus.get(), price, price, kLocal};
    // If the book refuses the order, filedStatus keeps the clone. Either way it is alive for the
    // broadcast that follows.
    if (orders_.Insert(filed))
        filedStatus.release();
    BroadcastOrder(filed);
    return true;
}

// Builds a complete order that the caller must own, or returns null for a type outside the four
// cases. The price chosen from priceSource is used by the limit order; stop orders take
// request.price.
OMPlaceOrder* ZShellMgr::CreateOCOPlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request) const
{
    double price = OM_NO_PRICE;
    if (request.priceSource == 0) {
        price = request.price;
    } else if (request.priceSource == 1 || request.priceSource == 2) {
        const std::unique_ptr<ZDOMDataEx> depth = GetDomData();
        const double bid = depth->GetBestBid();
        const double ask = depth->GetBestAsk();
        // Source 1 prefers the bid and source 2 the ask, each falling back to the other side. With
        // bid missing and ask 101, source 1 gives 101.
        if (request.priceSource == 1)
            price = IsPrice(bid) ? bid : ask;
        else
            price = IsPrice(ask) ? ask : bid;
    }

    std::unique_ptr<OMPlaceOrder> order;
    // The instructions come first: the trailing values are kept only while the trailing bit is set.
    const bool trailing = request.exec.IsSet(OMExecuteInstructions::kTrailing);
    switch (type) {
    case OM_ORDER_TYPE_MARKET:
        order = std::make_unique<OMPlaceMarketOrder>();
        order->SetExecuteInstructions(request.exec.GetMask());
        break;
    case OM_ORDER_TYPE_LIMIT:
        order = std::make_unique<OMPlaceLimitOrder>();
        order->SetExecuteInstructions(request.exec.GetMask());
        order->SetPrimaryPrice(price);
        break;
    case OM_ORDER_TYPE_STOP:
        order = std::make_unique<OMPlaceStopOrder>();
        order->SetExecuteInstructions(request.exec.GetMask());
        order->SetPrimaryPrice(request.price);
        // A trailing stop starts at the requested price with an offset of zero.
        if (trailing) {
            order->SetTrailStopPrice(request.price);
            order->SetTrailOffset(0.0);
        }
        break;
    case OM_ORDER_TYPE_STOP_LIMIT: {
        order = std::make_unique<OMPlaceStopLimitOrder>();
        order->SetExecuteInstructions(request.exec.GetMask());
        const double limit = StopLimitSecondPrice(side, request.price);
        order->SetPrimaryPrice(request.price);
        order->SetSecondaryPrice(limit);
        if (trailing) {
            order->SetTrailStopPrice(request.price);
            order->SetTrailLimitPrice(limit);
            order->SetTrailOffset(0.0);
        }
        break;
    }
    default:
        return nullptr;
    }

    // The order gets its own clone because OnAccount replaces account_ while the chain may still
    // exist.
    order->Account = account_ ? Borvik::CloneOf(account_.get()) : nullptr;
    order->Symbol = new OMSymbol(CString(symbolInfo_.FullSymbol));
    order->Source = new OMSource();
    // This fresh GUID becomes the order's key. FindChainEntry compares it exactly, so letter case
    // and the absence of braces matter.
    order->UEGUID = platform::FormatGuid(platform::NewGuid(), platform::GuidCase::Lower, platform::GuidBraces::Without);
    order->Side = side;
    order->Size = request.quantity;
    order->Synthetic = false;
    order->SetDurationType(request.duration.Duration);
    order->SetGTDDate(request.duration.GTD);
    order->SetParked(request.parked ? OM_PARKED_FLG_Y : OM_PARKED_FLG_N);
    order->SetTriggerQty(request.triggerQty);
    order->SetVisibleSize(request.visibleSize);
    return order.release();
}

// The limit lies beyond the stop in the order's direction. With a tick of 0.25 and an offset of 4
// ticks, a buy stop at 100 gets 101 and a sell stop gets 99. Without a tick size there is no limit
// price.
double ZShellMgr::StopLimitSecondPrice(eOMOrderSide side, double stopPrice) const
{
    if (symbolInfo_.TickSize == OM_NO_PRICE)
        return OM_NO_PRICE;
    const double offset = stopLimitOffsetTicks_ * symbolInfo_.TickSize;
    return side == OM_ORDER_SIDE_BUY ? stopPrice + offset : stopPrice - offset;
}

// A found entry has a status and a PlaceOrder, so callers use them without testing again. No match
// gives end().
std::vector<ZOCOChainEntry>::iterator ZShellMgr::FindChainEntry(const std::wstring& key)
{
    return std::find_if(ocoChain_.begin(), ocoChain_.end(), [&key](const ZOCOChainEntry& entry) {
        return entry.order.status && entry.order.status->PlaceOrder &&
               entry.order.status->PlaceOrder->UEGUID.str() == key;
    });
}

void ZShellMgr::ModifyOCOChainEntry(const std::wstring& key, const ZOrderRequest& request)
{
    ZOrderStatus* entry = orders_.Find(key);
    if (!entry || !entry->status)
        return;
    const double before = entry->price;
    // The distance is taken from the filed price before Move changes it, and the same distance is
    // applied to the book's copy and the chain's copy so that they stay equal.
    const double distance = request.price - before;
    ApplyLocalModification(*entry->status, request, distance);
    orders_.Move(key, request.price);
    const auto chained = FindChainEntry(key);
    if (chained != ocoChain_.end()) {
        ApplyLocalModification(*chained->order.status, request, distance);
        chained->order.price = chained->order.previousPrice = request.price;
    }
    BroadcastOrder({entry->status, request.price, before, kLocal});
}

void ZShellMgr::RemoveFromOCOChain(const std::wstring& key)
{
    const ZOrderStatus* entry = orders_.Find(key);
    if (!entry)
        return;
    // The entry is copied and its status cloned before Remove, since both belong to the book.
    const ZOrderStatus removed = *entry;
    std::unique_ptr<OMOrderStatus> cancelled(Borvik::CloneOf(removed.status));
    orders_.Remove(key);
    const auto chained = FindChainEntry(key);
    if (chained != ocoChain_.end()) {
        // The chain holds plain pointers, so the status must be deleted by hand before its entry
        // is erased.
        delete chained->order.status;
        ocoChain_.erase(chained);
    }
    // The broadcast comes last, when neither the book nor the chain holds the order any more; the
    // clone lives until it is over.
    if (cancelled) {
        cancelled->OStat = OM_O_STAT_CANCELLED;
        BroadcastOrder({cancelled.get(), removed.price, removed.price, kLocal});
    }
}

void ZShellMgr::ClearOCOChain(bool notify)
{
    // The chain is taken out first, so that a listener sees the hub without it.
    std::vector<ZOCOChainEntry> chain;
    chain.swap(ocoChain_);
    // Frees the statuses when the function ends, not sooner: the cancelled list points at the same
    // objects while it is broadcast.
    struct Owner {
        std::vector<ZOCOChainEntry>& entries;
        ~Owner()
        {
            for (ZOCOChainEntry& entry : entries)
                delete entry.order.status;
        }
    } owner{chain};

    std::list<ZOrderStatus> cancelled;
    for (ZOCOChainEntry& entry : chain) {
        if (!entry.order.status)
            continue;
        // The book has its own clone of the order, which has to be removed separately from the
        // chain's.
        orders_.Remove(OrderGuidKey(*entry.order.status).str());
        if (notify) {
            entry.order.status->OStat = OM_O_STAT_CANCELLED;
            cancelled.push_back(entry.order);
        }
    }
    if (notify)
        BroadcastOrders(cancelled);
}

// Changes how a filed order is marked and broadcasts it at once. An unknown key is ignored, so
// callers need not check whether the order is still in the book.
void ZShellMgr::SetOrderState(const std::wstring& key, std::int32_t state)
{
    ZOrderStatus* entry = orders_.Find(key);
    if (!entry)
        return;
    entry->state = state;
    BroadcastOrder(*entry);
}
