/*
 * Runs a random session of host events and order calls against the order hub, and returns its
 * figures together with the faults it found. Session wires a simulated market, a test host, the
 * router and the hub together, and each turn of its loop acts either as the trader or as the host.
 * Host events pass through CountingControl, which counts them and puts a begin and an end around
 * each order event. Between the two, each CheckingListener compares what the hub broadcasts with
 * the event that was sent, while subscriptions change in the middle of the broadcast. At the end
 * the working orders of hub and market are compared.
 */
#include "host/session/MixedRun.h"

#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/session/NeutralView.h"
#include "host/session/VexaControlForwarder.h"
#include "host/session/WorkingOrders.h"
#include "module/hub/ZOrderStatus.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/site/DornSiteService.h"
#include "ordermodel/OMPlaceOrder.h"
#include "platform/core/entry_depth.h"
#include "platform/core/text.h"

namespace vexa::host {
namespace {

// The stable listeners take the first places in the list, 0 and 1, and the churning ones 2 to 7.
// Churn relies on that split when it picks an index.
constexpr int kStableListeners = 2;
constexpr int kChurningListeners = 6;
// Faults beyond this number are dropped without being counted, so a full list means twenty or
// more.
constexpr std::size_t kMaxFaults = 20;

// The listener holds only a reference here. Its methods that use the session are defined after the
// Session class, where the type is complete.
class Session;

// A listener of the hub. It counts the entries it receives of the host's order event being broadcast,
// and now and then subscribes or unsubscribes one of the churning listeners (itself, when it is one)
// while it is called. The others stay subscribed throughout.
class CheckingListener final : public IZMessenger {
public:
    CheckingListener(Session& session, bool churning) : session_(session), churning_(churning) {}

    void OnOrders(const std::list<ZOrderStatus>& orders) override;
    void OnDomData(const ZDOMDataEx&) override { Churn(); }
    void OnAccountChanged(int) override { Churn(); }
    void OnPositionDetails(const AccountPositionDetails&, const std::vector<double>&) override { Churn(); }

    bool IsChurning() const { return churning_; }

    // Subscription as the session made it, and what happened to it during the current order event.
    bool subscribed = false;
    // Copied from the subscription when an order event begins. Together with the next flag it
    // tells who must receive the event exactly once.
    bool subscribedAtStart = false;
    // Set by a change in either direction. A listener taken off and put back looks subscribed at
    // both ends of the event, and only this flag shows that it was not there throughout.
    bool changedDuringEvent = false;
    int received = 0;

private:
    void Churn();

    Session& session_;
    bool churning_;
};

// The control as the host sees it: every event counted, order events framed for the listeners' checks.
// The frame goes through the router's hold with the event, so it closes around the event's broadcast
// whether the event is delivered at once or held while the control calls the host.
class CountingControl final : public VexaControlForwarder {
public:
    CountingControl(DornManager& router, Session& session)
        : VexaControlForwarder(router), router_(router), session_(session)
    {
    }

    STDMETHOD(OnOrderEvent)(OrderStatusStruct* status, OrderTransactionStruct* transactions, INT count) override;
    STDMETHOD(OnQuoteDOMEvent)(DOMDataStruct* levels, INT count, LastTradeInfoStruct* lastTrade) override;
    STDMETHOD(OnVolumeUpdateEvent)(VolumeDataStruct* volumes, INT count, VolumeStatisticsStruct* statistics) override;
    STDMETHOD(OnSymbolEvent)(SymbolInfoStruct* info) override;
    STDMETHOD(OnPositionEvent)(LONG quantity, double price, double ote, double profitLoss, LONG isOption,
                               LONG isOTEAsRequested, LONG isInvalidPosition) override;
    STDMETHOD(OnAccountEvent)(AccountStruct* account) override;

private:
    DornManager& router_;
    Session& session_;
};

// Owns all the parts of one run. Several members hold the addresses of others, so a session has to
// stay where it was built and must not be copied or moved.
class Session {
public:
    explicit Session(std::uint32_t seed);
    MixedRunFigures Run(int events);

    // The host's order event being broadcast: what every listener must receive of it.
    struct HostOrderEvent {
        std::wstring key;
        int transactions = 0;
        eOMOrderStat stat = OM_O_STAT_UNDEFINED;
    };
    void BeginOrderEvent(const HostOrderEvent& event);
    void EndOrderEvent();
    // The pointer leads to the session's own record, which the next order event overwrites, so it
    // is for use during the current broadcast only.
    const HostOrderEvent* CurrentOrderEvent() const { return inOrderEvent_ ? &current_ : nullptr; }
    void CountEvent() { ++figures_.events; }
    void CountHeldOrderEvent() { ++figures_.heldOrderEvents; }
    void Fault(const std::string& text);
    // Subscribes or unsubscribes one churning listener, now and then.
    void Churn();

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool OneIn(int n) { return Uniform(1, n) == 1; }
    void SetSubscribed(CheckingListener& listener, bool subscribed);
    // The host's answers inside the next order call.
    void ChooseHostBehaviour();
    void Place();
    void Modify();
    void Cancel();
    // A working order of the hub that the trader may act on, or null.
    std::unique_ptr<ZOrderStatus> PickWorkingOrder();
    void Deliver() { market_.Deliver(control_); }
    void CompareWorkingOrders();

    // One generator serves all the random choices, including those made inside listener calls. An
    // extra draw anywhere therefore changes the rest of the run for a given seed.
    std::mt19937 random_;
    MixedRunFigures figures_;
    HostOrderEvent current_;
    bool inOrderEvent_ = false;

    TestHost host_;
    SimulatedMarket market_;
    DornSiteService site_;
    DornManager router_{0};
    ParentWindow parent_;
    NeutralView view_;
    // The hub is given plain pointers, so each listener sits in its own allocation and keeps its
    // address when the vector grows. Being declared before the hub, the listeners are also
    // destroyed after it.
    std::vector<std::unique_ptr<CheckingListener>> listeners_;
    ZShellMgr hub_;
    // Takes a reference to the router, which must be declared above it.
    CountingControl control_{router_, *this};
};

void CheckingListener::OnOrders(const std::list<ZOrderStatus>& orders)
{
    // Outside a host event the broadcast is the hub's own (a modification shown at once).
    if (const Session::HostOrderEvent* event = session_.CurrentOrderEvent()) {
        // Counted before the content is compared, so a wrong entry counts as received and is
        // reported as a fault of its own.
        ++received;
        // The list must hold exactly one entry, and its key, number of transactions and state must
        // be those of the framed event. The test of the status comes before the reads through it.
        const bool matches = orders.size() == 1 && orders.front().status &&
                             OrderGuidKey(orders.front()).str() == event->key &&
                             orders.front().status->Transactions.GetCount() == event->transactions &&
                             orders.front().status->OStat == event->stat;
        if (!matches)
            session_.Fault("a listener received something other than the host's event of order " +
                           platform::Utf8FromWide(event->key));
    }
    // Comes last, because it can take this listener or another one off the hub while the hub is
    // still broadcasting.
    Churn();
}

// The session picks who changes, so the listener that was called is often not the one affected.
void CheckingListener::Churn() { session_.Churn(); }

// Passes three things on in a fixed order: the begin of the frame, the event and the end. While
// the router holds events, all three wait and keep that order, so the listeners are never checked
// against the wrong event.
STDMETHODIMP CountingControl::OnOrderEvent(OrderStatusStruct* status, OrderTransactionStruct* transactions, INT count)
{
    session_.CountEvent();
    // Asked before anything is delivered, so it tells whether this event had to wait.
    if (router_.HostEvents().Holding())
        session_.CountHeldOrderEvent();
    // Copies what the check needs out of the host's structure. The frame may open long after this
    // call has returned, when the host's pointers can no longer be relied on.
    const Session::HostOrderEvent event{
        OrderGuidKey(CString(platform::WideFromBstr(status->PlaceOrder.ClientInfo.UEGUID).c_str())).str(), count,
        status->OStat};
    router_.HostEvents().Deliver([this, event] { session_.BeginOrderEvent(event); });
    const HRESULT hr = VexaControlForwarder::OnOrderEvent(status, transactions, count);
    router_.HostEvents().Deliver([this] { session_.EndOrderEvent(); });
    return hr;
}

// Like the other events below, counted first and then passed on unchanged. The count goes up
// whatever the result is, and it is what ends the loop in Run.
STDMETHODIMP CountingControl::OnQuoteDOMEvent(DOMDataStruct* levels, INT count, LastTradeInfoStruct* lastTrade)
{
    session_.CountEvent();
    return VexaControlForwarder::OnQuoteDOMEvent(levels, count, lastTrade);
}

STDMETHODIMP CountingControl::OnVolumeUpdateEvent(VolumeDataStruct* volumes, INT count,
                                                  VolumeStatisticsStruct* statistics)
{
    session_.CountEvent();
    return VexaControlForwarder::OnVolumeUpdateEvent(volumes, count, statistics);
}

STDMETHODIMP CountingControl::OnSymbolEvent(SymbolInfoStruct* info)
{
    session_.CountEvent();
    return VexaControlForwarder::OnSymbolEvent(info);
}

STDMETHODIMP CountingControl::OnPositionEvent(LONG quantity, double price, double ote, double profitLoss, LONG isOption,
                                              LONG isOTEAsRequested, LONG isInvalidPosition)
{
    session_.CountEvent();
    return VexaControlForwarder::OnPositionEvent(quantity, price, ote, profitLoss, isOption, isOTEAsRequested,
                                                 isInvalidPosition);
}

STDMETHODIMP CountingControl::OnAccountEvent(AccountStruct* account)
{
    session_.CountEvent();
    return VexaControlForwarder::OnAccountEvent(account);
}

// The host gets its market and control before the site is made from it, the router gets the site
// before the hub is set up on the router, and the listeners subscribe last, to a hub that is
// ready.
Session::Session(std::uint32_t seed) : random_(seed)
{
    host_.currentAccount = HostAccount{};  // a tradeable account
    host_.market = &market_;
    host_.control = &control_;
    site_.Init(host_.Unknown());
    router_.SetSite(&site_);
    const RECT rect{0, 0, 300, 400};
    hub_.Init(&router_, &view_, parent_.Get(), &rect);
    router_.Attach(&hub_, &view_);
    // Indexes 0 and 1 are stable and start subscribed. Of the churning ones, 2, 4 and 6 start
    // subscribed and 3, 5 and 7 do not, so both directions of change can occur from the start.
    for (int i = 0; i < kStableListeners + kChurningListeners; ++i) {
        auto& listener = listeners_.emplace_back(std::make_unique<CheckingListener>(*this, i >= kStableListeners));
        if (!listener->IsChurning() || i % 2 == 0)
            SetSubscribed(*listener, true);
    }
}

// The session changes subscriptions only through here, which keeps the listener's own flag in step
// with the hub.
void Session::SetSubscribed(CheckingListener& listener, bool subscribed)
{
    if (subscribed)
        hub_.Subscribe(&listener);
    else
        hub_.Unsubscribe(&listener);
    listener.subscribed = subscribed;
    // Also set outside an order event, where it does no harm: BeginOrderEvent clears it.
    listener.changedDuringEvent = true;
}

void Session::Fault(const std::string& text)
{
    if (figures_.faults.size() < kMaxFaults)
        figures_.faults.push_back(text);
}

void Session::BeginOrderEvent(const HostOrderEvent& event)
{
    // The overlap is noted as a fault, and the new event then takes over the frame.
    if (inOrderEvent_)
        Fault("an order event arrived during the broadcast of another");
    ++figures_.orderEvents;
    current_ = event;
    inOrderEvent_ = true;
    // Starts every listener afresh, the unsubscribed ones too, since they may join during the
    // broadcast.
    for (auto& listener : listeners_) {
        listener->received = 0;
        listener->subscribedAtStart = listener->subscribed;
        listener->changedDuringEvent = false;
    }
}

void Session::EndOrderEvent()
{
    // Closes the frame before the counts are judged; what the hub broadcasts from now on is not
    // measured against this event.
    inOrderEvent_ = false;
    for (auto& listener : listeners_) {
        const bool throughout = listener->subscribedAtStart && !listener->changedDuringEvent;
        if (throughout)
            figures_.deliveries += listener->received;
        // A listener that stayed throughout must have received the event once, so 0 and 2 are both
        // faults. One that came or went may have received it 0 times or once, but 2 is a fault for
        // it as well.
        if ((throughout && listener->received != 1) || listener->received > 1) {
            std::ostringstream text;
            text << "order event " << figures_.orderEvents << " of " << platform::Utf8FromWide(current_.key)
                 << " reached a listener " << listener->received << " times";
            Fault(text.str());
        }
    }
}

// Called from inside the hub's broadcasts, so that lists of subscribers change while the hub walks
// through them. About one call in four makes a change.
void Session::Churn()
{
    if (!OneIn(4))
        return;
    // Draws from 2 to 7, so a stable listener is never picked.
    CheckingListener& listener = *listeners_[Uniform(kStableListeners, kStableListeners + kChurningListeners - 1)];
    SetSubscribed(listener, !listener.subscribed);
    ++figures_.subscriptionChanges;
}

void Session::ChooseHostBehaviour()
{
    // Seven draws in ten let the host confirm inside the call, which is how order events come to
    // arrive while the control is still calling the host.
    host_.confirmInsideOrderCalls = Uniform(1, 10) <= 7;
    host_.resendAccountInsideOrderCalls = OneIn(20);
    if (host_.confirmInsideOrderCalls)
        ++figures_.answeredInsideCalls;
}

void Session::Place()
{
    const int roll = Uniform(1, 20);
    // Of twenty rolls, 1 and 2 give a market order, 3 to 11 a limit, 12 to 16 a stop and 17 to 20
    // a stop limit.
    const eOMOrderType type = roll <= 2    ? OM_ORDER_TYPE_MARKET
                              : roll <= 11 ? OM_ORDER_TYPE_LIMIT
                              : roll <= 16 ? OM_ORDER_TYPE_STOP
                                           : OM_ORDER_TYPE_STOP_LIMIT;
    const bool buy = OneIn(2);
    const double tick = market_.TickSize();
    ZOrderRequest request;
    request.quantity = Uniform(1, 10);
    switch (type) {
    case OM_ORDER_TYPE_LIMIT:
        // Limit prices start at the order's own side of the market and go away from it. With a bid
        // of 100 and a tick size of 1, a buy lies between 92 and 100.
        request.price = buy ? market_.BestBid() - Uniform(0, 8) * tick : market_.BestAsk() + Uniform(0, 8) * tick;
        break;
    case OM_ORDER_TYPE_STOP:
    case OM_ORDER_TYPE_STOP_LIMIT:
        // Stops lie at least one tick beyond the opposite side: a buy above the ask, a sell below
        // the bid.
        request.price = buy ? market_.BestAsk() + Uniform(1, 8) * tick : market_.BestBid() - Uniform(1, 8) * tick;
        break;
    default:
        request.price = buy ? market_.BestAsk() : market_.BestBid();
        break;
    }
    // Chosen right before the call, because the host may answer from inside it.
    ChooseHostBehaviour();
    if (hub_.PlaceOrder(type, buy ? OM_ORDER_SIDE_BUY : OM_ORDER_SIDE_SELL, request, 0, 0))
        ++figures_.placed;
}

std::unique_ptr<ZOrderStatus> Session::PickWorkingOrder()
{
    std::vector<ZOrderStatus> working;
    // Keeps only orders that are in the book; entries without a status are skipped.
    for (const ZOrderStatus& entry : hub_.GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE))
        if (entry.status && entry.status->OStat == OM_O_STAT_IN_ORDER_BOOK)
            working.push_back(entry);
    // Leaves before the draw below, which needs at least one order for its range to be valid.
    if (working.empty())
        return nullptr;
    // Returns a copy, so the caller's order stays usable when the hub's own entries change during
    // the call.
    return std::make_unique<ZOrderStatus>(working[static_cast<std::size_t>(Uniform(0, int(working.size()) - 1))]);
}

void Session::Modify()
{
    const std::unique_ptr<ZOrderStatus> order = PickWorkingOrder();
    if (!order)
        return;
    ZOrderRequest request;
    // The offset can be 0, so a request may leave the price as it was.
    request.price = order->price + Uniform(-3, 3) * market_.TickSize();
    request.quantity = Uniform(1, 10);
    ChooseHostBehaviour();
    hub_.ModifyOrder(OrderGuidKey(*order).str(), request);
    // Counts each request, whereas the figures for placed and cancelled orders go up only when the
    // hub's call returned true.
    ++figures_.modified;
}

void Session::Cancel()
{
    const std::unique_ptr<ZOrderStatus> order = PickWorkingOrder();
    if (!order)
        return;
    ChooseHostBehaviour();
    if (hub_.CancelOrder(OrderGuidKey(*order).str()))
        ++figures_.cancelled;
}

void Session::CompareWorkingOrders()
{
    // The full name is needed: inside the class, the plain name would find this method and not the
    // free function. Each difference reported becomes a fault, under the same limit as the others.
    figures_.workingOrders = vexa::host::CompareWorkingOrders(hub_, market_,
                                                              [this](const std::string& line) { Fault(line); });
}

MixedRunFigures Session::Run(int events)
{
    // The symbol, the account and the first prices go out before the loop, so that orders have a
    // market to refer to. These events count towards the total as well.
    market_.DeliverSymbol(control_);
    host_.SendAccount();
    Deliver();
    // The limit is on host events and not on steps. One step can bring several events or none, so
    // the final figure may lie above the number asked for.
    while (figures_.events < events) {
        // Each step is one message of the host's loop: what the host sends from inside the view's calls
        // arrives when the step returns.
        const platform::EntryScope step;
        const int roll = Uniform(1, 100);
        // The limits add up to 100: 22 in a hundred steps place, 14 modify, 10 cancel, 24 move the
        // market, 10 trade, 8 send a position, 5 send the account and 7 only deliver.
        if (roll <= 22) {
            Place();
        } else if (roll <= 36) {
            Modify();
        } else if (roll <= 46) {
            Cancel();
        } else if (roll <= 70) {
            market_.Move(Uniform(-2, 2));
            Deliver();
        } else if (roll <= 80) {
            market_.Trade(OneIn(2) ? market_.BestBid() : market_.BestAsk(), Uniform(1, 20));
            Deliver();
        } else if (roll <= 88) {
            // Goes straight to the control, without the market, and so needs no Deliver.
            control_.OnPositionEvent(Uniform(-5, 5), market_.BestBid(), 0.0, 0.0, 0, 1, 0);
        } else if (roll <= 93) {
            host_.SendAccount();
            ++figures_.accountsSentAgain;
        } else {
            // A step with no new action, which lets what the market still has to send arrive on
            // its own.
            Deliver();
        }
        host_.ClearCalls();  // the host's call log is not needed here
    }
    // What the host has not sent yet arrives before the orders are compared.
    Deliver();
    CompareWorkingOrders();
    return figures_;
}

}  // namespace

// The session lives until the end of this statement, and the figures come back as a copy that
// outlasts it.
MixedRunFigures RunMixedSession(std::uint32_t seed, int events) { return Session(seed).Run(events); }

}  // namespace vexa::host
