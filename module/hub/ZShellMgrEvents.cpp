// The hub's input: host events merged into the state and broadcast.
#include <cmath>
#include <string>

#include "module/hub/IZShellWindow.h"
#include "module/hub/ZLogger.h"
#include "module/hub/ZShellMgr.h"
#include "ordermodel/OMSortedOrderTransactionList.h"
#include "ordermodel/OrderPricing.h"

namespace {

// A status without a PlaceOrder counts as not a market order, so a caller may read PlaceOrder as
// soon as this returns true; MergeOrder relies on that.
bool IsMarketOrder(const OMOrderStatus& status)
{
    return status.PlaceOrder && status.PlaceOrder->GetOrderType() == OM_ORDER_TYPE_MARKET;
}

// A side exists when its quantity is not zero; its price and count are not consulted.
bool HasBid(const ZDOMLevel& level) { return level.bidQuantity != 0; }
bool HasAsk(const ZDOMLevel& level) { return level.askQuantity != 0; }

// A second level at the same price fills the sides the first lacks and takes its last-trade mark.
ZDOMLevel MergeLevels(const ZDOMLevel& held, const ZDOMLevel& incoming)
{
    // The held level wins on a side that both levels have. With a held bid of 5 and no ask, an
    // incoming bid of 7 and ask of 3 gives bid 5 and ask 3.
    ZDOMLevel merged = held;
    merged.lastTradeHere = incoming.lastTradeHere;
    if (HasAsk(incoming) && !HasAsk(held)) {
        merged.askQuantity = incoming.askQuantity;
        merged.askCount = incoming.askCount;
        merged.askPrice = incoming.askPrice;
    }
    if (HasBid(incoming) && !HasBid(held)) {
        merged.bidQuantity = incoming.bidQuantity;
        merged.bidCount = incoming.bidCount;
        merged.bidPrice = incoming.bidPrice;
    }
    return merged;
}

// Whether two accounts are the same account (both none, or the same id and FCM identity); the other
// fields may change while the account stays the same.
bool IsSameAccount(const OMAccount* a, const OMAccount* b)
{
    // With at least one pointer null, comparing the pointers yields true just when both are null.
    if (!a || !b)
        return a == b;
    return GetAccountId(*a) == GetAccountId(*b) && a->FCMID == b->FCMID && a->FCMAccountID == b->FCMAccountID;
}

}  // namespace

// The anchor is held as a separate copy of the order, so it is recognised by its GUID key and not
// by its address.
bool ZShellMgr::IsAnchorKey(const std::wstring& key) const
{
    return ocoAnchor_ && OrderGuidKey(*ocoAnchor_).str() == key;
}

// A buy is shown at the ask and a sell at the bid. With one side empty the other serves both
// directions: bid 99 and no ask puts a buy at 99 too. With neither side the instrument's last
// price is used.
double ZShellMgr::MarketOrderPrice(eOMOrderSide side) const
{
    const std::unique_ptr<ZDOMDataEx> depth = GetDomData();
    const double bid = depth->GetBestBid();
    const double ask = depth->GetBestAsk();
    if (bid != OM_NO_PRICE && ask != OM_NO_PRICE)
        return side == OM_ORDER_SIDE_BUY ? ask : bid;
    if (bid != OM_NO_PRICE)
        return bid;
    if (ask != OM_NO_PRICE)
        return ask;
    return symbolInfo_.LastPrice;
}

// Returns true when the order was refiled at the new price. Unknown keys, moves smaller than
// OM_PRICE_TOLERANCE and market orders return false; a market order keeps the row it was given
// when it was filed.
bool ZShellMgr::MoveOrderIfPriced(const std::wstring& key, double price)
{
    const ZOrderStatus* entry = orders_.Find(key);
    if (!entry || !entry->status || std::fabs(entry->price - price) < OM_PRICE_TOLERANCE ||
        IsMarketOrder(*entry->status))
        return false;
    return orders_.Move(key, price);
}

// Files one host status and fills out for the broadcast. True means the views have something to
// see; out.status then points at the object that orders_ owns. After false, out must not be used,
// because its status may already be freed.
bool ZShellMgr::MergeOrder(const OMOrderStatus& status, const std::wstring& key, ZOrderStatus& out)
{
    if (ZOrderStatus* entry = orders_.Find(key)) {
        OMOrderStatus* old = entry->status;
        if (!old)
            return false;
        // A pending cancel or modification only adds its transactions; the views see nothing yet.
        if (status.OStat == OM_O_STAT_IN_CANCEL || status.OStat == OM_O_STAT_IN_MODIFY) {
            LogDroppedTransactions(key, MergeOrderTransactions(*old, status));
            return false;
        }
        // The book keeps its own clone, so the host's list stays the host's.
        OMOrderStatus* merged = Borvik::CloneOf(&status);
        if (!merged)
            return false;
        // The old transactions must be carried over before ReplaceStatus, which deletes the object
        // they are read from.
        LogDroppedTransactions(key, MergeOrderTransactions(*merged, *old));
        orders_.ReplaceStatus(key, merged);  // deletes the old status
        out.status = merged;
        // Both prices start at the filed one, and a successful move changes just out.price. An
        // order filed at 100 whose new primary price is 101 goes out with previousPrice 100 and
        // price 101, so a view knows which row to clear.
        out.price = out.previousPrice = entry->price;
        // An order that has ended stays where the views last saw it.
        if (!IsOrderInactive(*merged) && MoveOrderIfPriced(key, GetOrderPrimaryPrice(*merged)))
            out.price = orders_.Find(key)->price;
        return true;
    }
    std::unique_ptr<OMOrderStatus> added(Borvik::CloneOf(&status));
    if (!added)
        return false;
    // A market order takes its row from the current depth. Reading PlaceOrder->Side needs no
    // further test here because IsMarketOrder has checked the pointer.
    const double price = IsMarketOrder(*added) ? MarketOrderPrice(added->PlaceOrder->Side)
                                               : GetOrderPrimaryPrice(*added);
    out.status = added.get();
    out.price = out.previousPrice = price;
    // When the book refuses the order, the unique_ptr still owns the clone and frees it.
    if (!orders_.Insert(out))
        return false;
    // Ownership passes to orders_ once Insert has succeeded; releasing earlier would leak a
    // refused order.
    added.release();
    return true;
}

// Merges each status of the list into orders_ and then tells the listeners about all the changes
// in a single broadcast.
void ZShellMgr::OnOrderEvent(const OMOrderStatusList& orders)
{
    std::list<ZOrderStatus> changes;
    // These copies keep ended orders alive until the broadcast is over: changes holds plain
    // pointers, and the book has dropped those orders by then.
    std::vector<std::unique_ptr<OMOrderStatus>> finalCopies;
    for (Borvik::Index i = 0; i < orders.GetCount(); ++i) {
        const OMOrderStatus* status = orders.GetAt(i);
        if (!status)
            continue;
        const std::wstring key = OrderGuidKey(*status).str();
        if (key.empty()) {
            // Orders without a GUID would all be filed under one key and replace each other.
            logger_->Log(enLogPriorityWarning, nullptr, L"ZShellMgr", L"OnOrderEvent",
                         L"An order event without an order GUID was refused.");
            continue;
        }
        ZOrderStatus out;
        // The state is set before MergeOrder because a new order is inserted from out itself. This
        // also marks the anchor again when the host sends it after the book was cleared.
        out.state = IsAnchorKey(key) ? 2 : 0;
        if (!MergeOrder(*status, key, out))
            continue;
        // MergeOrder returns false for a pending cancel or modification, so such an event does not
        // count as the host's answer to a ModifyOrder call in progress.
        NoteHostAnswer(key);
        if (IsOrderInactive(*status)) {
            // An order that has ended is broadcast once with everything the hub merged into it, then
            // dropped.
            std::unique_ptr<OMOrderStatus> last(Borvik::CloneOf(out.status));
            // The clone is taken before Remove because out.status belongs to the book. If cloning
            // fails, the order is still removed but nothing is broadcast for it.
            orders_.Remove(key);
            if (!last)
                continue;
            out.status = last.get();
            finalCopies.push_back(std::move(last));
        }
        changes.push_back(out);
    }
    BroadcastOrders(changes);
}

// The list holds the records of ModifyOrder calls that are still waiting inside the router. Calls
// can be nested, so each record with this key is marked; ModifyOrder reads the mark when the
// router returns.
void ZShellMgr::NoteHostAnswer(const std::wstring& key)
{
    for (ModificationInProgress* modification : modificationsInProgress_)
        if (modification->key == key)
            modification->answered = true;
}

// The count comes from MergeOrderTransactions; zero or less means that nothing was left out and
// nothing is logged.
void ZShellMgr::LogDroppedTransactions(const std::wstring& key, int dropped) const
{
    if (dropped <= 0)
        return;
    const std::wstring message = L"Order " + key + L" has more transactions than an order keeps; the " +
                                 std::to_wstring(dropped) + L" oldest were left out.";
    logger_->Log(enLogPriorityWarning, nullptr, L"ZShellMgr", L"OnOrderEvent", message.c_str());
}

// Feeds two stores at once: depth_ gets copies of the levels for later GetDomData calls, while the
// snapshot for this broadcast points at the update's own levels.
void ZShellMgr::OnDomData(const ZDOMUpdate& update)
{
    lastTradePrice_ = update.lastTradePrice;
    settlement_ = update.settlement;
    lastTradeVolume_ = update.lastTradeVolume;
    // This is a first value; a level marked lastTradeHere replaces it in the loop below.
    symbolInfo_.LastPrice = update.lastTradePrice;

    // A listener may cause another depth event while the first is still being broadcast. That
    // inner event builds its own snapshot, so the one the outer listeners are reading does not
    // change under them.
    ZDOMDataEx nested;
    ZDOMDataEx& snapshot = broadcastingDepth_ ? nested : depthSnapshot_;
    snapshot.lastTradePrice = update.lastTradePrice;
    snapshot.settlement = update.settlement;
    snapshot.lastTradeVolume = update.lastTradeVolume;

    // The depth and the snapshot become the update's levels. Their nodes are written in place; what
    // the previous event left at other prices is removed afterwards.
    const std::uint64_t event = ++depthEvent_;
    // Counts the distinct prices of this update, which reveals leftovers by size alone. After
    // prices 100, 101, 102, an update with 101, 102, 103 leaves four nodes in depth_ against a
    // count of three, so the node at 100 is erased.
    std::size_t prices = 0;
    for (ZDOMLevel* level : update.levels) {
        if (!level)
            continue;
        StoredLevel& stored = depth_[level->price];
        // A node already stamped with this event number means the price occurred earlier in the
        // same update. The merged result is written back into the update's level, so depth_ and
        // the snapshot both get it.
        if (stored.event == event)
            *level = MergeLevels(stored.level, *level);  // a second level of this event's price
        else
            ++prices;
        // The stamp is renewed together with the level; the erase step below removes nodes whose
        // stamp is older.
        stored = {*level, event};
        snapshot.levels[level->price] = {level, 0.0};
        // Each marked level is pushed as a recent trade, and the last one in list order decides
        // LastPrice. A level without a price is left out of both.
        if (level->lastTradeHere && level->price != OM_NO_PRICE) {
            symbolInfo_.LastPrice = level->price;
            recentTrades_.Push(level->price);
        }
    }
    // Equal sizes prove that each node was written by this event, so the scan is skipped.
    if (depth_.size() != prices)
        std::erase_if(depth_, [event](const auto& node) { return node.second.event != event; });
    // Entries at prices this event did not write are stale (a negative weight) unless they are recent
    // trades, which the weights revive as marks without a level.
    const bool staleEntries = snapshot.levels.size() != prices;
    if (staleEntries) {
        // depth_ has just been trimmed to this update's prices, so a lookup there tells current
        // entries from stale ones. Trimming it later would let old prices pass as current.
        for (auto& [price, entry] : snapshot.levels)
            if (!depth_.contains(price))
                entry = {nullptr, -1.0};
    }
    recentTrades_.ApplyWeights(snapshot);
    // This must follow ApplyWeights: entries whose weight is still negative were not revived as
    // recent trades.
    if (staleEntries)
        std::erase_if(snapshot.levels, [](const auto& node) { return node.second.weight < 0.0; });

    // Puts the flag back even when a listener throws. It restores the previous value and not
    // false, so the end of a nested event does not clear the mark of the outer broadcast.
    struct BroadcastMark {
        bool& flag;
        const bool previous;
        ~BroadcastMark() { flag = previous; }
    } mark{broadcastingDepth_, broadcastingDepth_};
    broadcastingDepth_ = true;
    Broadcast([&snapshot](IZMessenger& listener) { listener.OnDomData(snapshot); });
}

void ZShellMgr::OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                                  bool enabled)
{
    // The copy keeps the text steady for all listeners, whatever happens to the caller's string
    // during the broadcast.
    const std::wstring text = symbol;
    Broadcast([&](IZMessenger& listener) { listener.OnThermometerData(text, open, high, low, close, enabled); });
}

void ZShellMgr::OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal)
{
    // A full replacement takes precedence over an update of the total. With neither flag nothing
    // is stored, yet the broadcast still goes out.
    if (replaceAll)
        volumes_ = volumes;
    else if (updateTotal)
        volumes_.totalVolume = volumes.totalVolume;
    // Mode 0 stops just the broadcast; volumes_ has already been updated, so the data is current
    // when another mode is chosen.
    if (displayTradeVolumeMode_ == 0)
        return;
    // Listeners get the hub's merged map, not the incoming one: after a total-only update to 500
    // they see the old rows with a total of 500.
    const ZVolumeMap copy = volumes_;
    Broadcast([&](IZMessenger& listener) { listener.OnVolumeData(copy, replaceAll, updateTotal); });
}

void ZShellMgr::OnSymbolInfo(const ZSymbolInfo& symbol)
{
    const ZSymbolInfo received = symbol;
    // The comparison ignores case, so "abc" followed by "ABC" is the same instrument and its
    // orders and depth are kept.
    const bool changed = CString(received.Symbol).CompareNoCase(symbolInfo_.Symbol.c_str()) != 0;
    if (changed) {
        // Everything tied to the old instrument goes before symbolInfo_ is replaced. The OCO chain
        // is not cleared, since its entries remember their own instrument.
        orders_.Clear();
        recentTrades_.Clear();
        depth_.clear();
        lastTradePrice_ = OM_NO_PRICE;
        settlement_ = false;
        lastTradeVolume_ = Z_NO_QUANTITY;
        volumes_ = ZVolumeMap();
    }
    // Stored even for an unchanged symbol, so that other fields such as the tick size are
    // refreshed.
    symbolInfo_ = received;
    if (changed) {
        // The local orders placed for this instrument show again.
        for (const ZOCOChainEntry& entry : ocoChain_) {
            if (!entry.order.status || entry.instrument.Symbol != received.Symbol)
                continue;
            // The chain and the book each own their status object, so the book is given a clone;
            // sharing one would lead to a double delete.
            std::unique_ptr<OMOrderStatus> copy(Borvik::CloneOf(entry.order.status));
            if (!copy)
                continue;
            ZOrderStatus filed = entry.order;
            filed.status = copy.get();
            if (orders_.Insert(filed))
                copy.release();
        }
        // This does nothing while no order is filed under the anchor's key; OnOrderEvent sets the
        // state when the host sends that order.
        if (ocoAnchor_)
            SetOrderState(OrderGuidKey(*ocoAnchor_).str(), 2);
    }
    Broadcast([&received](IZMessenger& listener) { listener.OnSymbolInfo(received); });
}

void ZShellMgr::OnAccount(const OMAccount* account)
{
    // Hosts send the current account again (after a reconnection, for example): its orders stay.
    const bool changed = !IsSameAccount(account_.get(), account);
    account_.reset(account ? new OMAccount(*account) : nullptr);
    // The book is emptied before OCO mode ends, so LeaveOCOMode no longer finds the anchor in it
    // and sends no state change for an order of the previous account.
    if (changed) {
        orders_.Clear();
        // The local chain and its anchor belong to the previous account: OCO mode ends, and the chain's
        // orders are broadcast once as cancelled.
        LeaveOCOMode();
    }
    // Listeners receive 0 both for no account and for an account without an AccountID.
    const int id = account && account->AccountID ? account->AccountID->AccountID : 0;
    Broadcast([id](IZMessenger& listener) { listener.OnAccountChanged(id); });
}

void ZShellMgr::OnReferenceSymbolInfo(const ZSymbolInfo& symbol)
{
    const ZSymbolInfo received = symbol;
    Broadcast([&received](IZMessenger& listener) { listener.OnReferenceSymbolInfo(received); });
}

void ZShellMgr::OnResolutionFailed()
{
    Broadcast([](IZMessenger& listener) { listener.OnResolutionFailed(); });
}

void ZShellMgr::OnPosition(const AccountPositionDetails& details, const std::vector<double>& values)
{
    // The details are stored for later; the values are just passed through to the listeners.
    positionDetails_ = details;
    const AccountPositionDetails copy = positionDetails_;
    Broadcast([&](IZMessenger& listener) { listener.OnPositionDetails(copy, values); });
}

// Without a view the mode counts as off.
bool ZShellMgr::IsManualFillMode() const { return view_ && view_->IsManualFillMode(); }

void ZShellMgr::OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    // Host enablements that arrive while the view's manual-fill mode differs from the one last seen here
    // are dropped: the view calls again right after switching.
    const bool manual = IsManualFillMode();
    // When Clone yields nothing, the set stored earlier stays in force.
    if (manual == manualModeSeenByEnablements_) {
        if (std::shared_ptr<IOrderOptionsEnablements> kept{enablements.Clone()})
            enablements_ = std::move(kept);
    }
    manualModeSeenByEnablements_ = manual;
    // The shared pointer keeps this set alive during the broadcast, even if a nested call replaces
    // enablements_.
    const std::shared_ptr<IOrderOptionsEnablements> current = manual ? allEnabled_ : enablements_;
    Broadcast([&current](IZMessenger& listener) { listener.OnOrderOptionsEnablements(*current); });
}

void ZShellMgr::OnEnablementStatus(const std::wstring& message, bool enabled, bool disabled)
{
    const bool manual = IsManualFillMode();
    // The call that first notices a mode switch stores nothing. If "enabled" was stored and manual
    // mode is then entered and left, the first call after leaving broadcasts the stored "enabled"
    // again, whatever its arguments say.
    if (manual == manualModeSeenByStatus_) {
        enablementStatusText_ = message;
        storedEnabled_ = enabled;
        storedDisabled_ = disabled;
    }
    manualModeSeenByStatus_ = manual;
    // Manual mode shows an empty text and both flags off while the stored values wait for its end.
    const std::wstring text = manual ? std::wstring() : enablementStatusText_;
    const bool isEnabled = manual ? false : storedEnabled_;
    const bool isDisabled = manual ? false : storedDisabled_;
    Broadcast([&](IZMessenger& listener) { listener.OnEnablementStatus(text, isEnabled, isDisabled); });
}

void ZShellMgr::OnConnectionState(const COrderRoutingConnectionState& state)
{
    // Just the connected flag is compared, so a state that differs in other fields alone is not
    // broadcast. EnterOCOMode depends on the flag stored below.
    if (state.connected == connectionState_.connected)
        return;
    connectionState_.connected = state.connected;
    const COrderRoutingConnectionState copy = state;
    Broadcast([&copy](IZMessenger& listener) { listener.OnConnectionState(copy); });
}

void ZShellMgr::OnPriceRange(const std::pair<double, double>& range)
{
    priceRange_ = range;
    const std::pair<double, double> copy = range;
    Broadcast([&copy](IZMessenger& listener) { listener.OnPriceRange(copy); });
}

void ZShellMgr::OnCancelReport(const CancelOrdersReport& report)
{
    const CancelOrdersReport copy = report;
    Broadcast([&copy](IZMessenger& listener) { listener.OnCancelOrdersReport(copy); });
}

void ZShellMgr::OnChangeForDay(double change)
{
    changeForDay_ = change;
    Broadcast([change](IZMessenger& listener) { listener.OnChangeForDay(change); });
}

void ZShellMgr::OnWorkUp(const ZWorkUp& workUp)
{
    const ZWorkUp copy = workUp;
    Broadcast([&copy](IZMessenger& listener) { listener.OnWorkUp(copy); });
}

void ZShellMgr::OnOptionProvidersChanged(int flags)
{
    Broadcast([flags](IZMessenger& listener) { listener.OnOptionProvidersChanged(flags); });
}

void ZShellMgr::OnOptionEnablements(EOptionEnablements enablements)
{
    Broadcast([enablements](IZMessenger& listener) { listener.OnOptionEnablements(enablements); });
}

void ZShellMgr::OnGreekType(EGreekType type)
{
    Broadcast([type](IZMessenger& listener) { listener.OnGreekTypeUpdated(type); });
}

void ZShellMgr::OnUnderlyingPrice(double price, EPriceType type, int status, const wchar_t* text)
{
    // A null text stays distinct from an empty one: copy becomes empty, but bound stays null and
    // that is what listeners receive. Otherwise bound points into copy, which outlives the
    // Broadcast call.
    const std::wstring copy = text ? text : L"";
    const wchar_t* bound = text ? copy.c_str() : nullptr;
    Broadcast([=](IZMessenger& listener) { listener.OnUnderlyingPrice(price, type, status, bound); });
}

void ZShellMgr::OnOptionValuesChanged()
{
    Broadcast([](IZMessenger& listener) { listener.OnOptionValuesChanged(); });
}
