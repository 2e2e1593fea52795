#include "tests/module/hub/HubFixtures.h"

#include <algorithm>

#include "ordermodel/OMPlaceOrder.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "platform/window/window.h"

namespace hubtest {

// Takes the order apart into values, because the status it points to can change or go after the
// callback. If the status or its placed order is null, the fields read from it keep their
// defaults.
SeenOrder Seen(const ZOrderStatus& order)
{
    SeenOrder seen;
    seen.price = order.price;
    seen.previousPrice = order.previousPrice;
    seen.state = order.state;
    if (const OMOrderStatus* status = order.status) {
        seen.key = OrderGuidKey(*status).str();
        seen.stat = status->OStat;
        seen.transactions = status->Transactions.GetCount();
        if (const OMPlaceOrder* placed = status->PlaceOrder) {
            seen.size = placed->Size;
            seen.primary = placed->GetPrimaryPrice();
            seen.secondary = placed->GetSecondaryPrice();
        }
    }
    return seen;
}

RecordingListener::~RecordingListener()
{
    // The hub must not keep a pointer to a listener that is gone. This calls into the hub, so a
    // hub that is set here has to outlive the listener.
    if (hub)
        hub->Unsubscribe(this);
}

// The name is stored before the hook runs, so a hook that looks at the calls already finds the
// current one. The hook may call the hub again and cause further notes inside this one.
void RecordingListener::Note(const std::string& name)
{
    calls.push_back(name);
    if (during)
        during();
}

int RecordingListener::Count(const std::string& name) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

void RecordingListener::OnOrders(const std::list<ZOrderStatus>& orders)
{
    // This reference is good only until Note is called: the hook may bring in another OnOrders,
    // which grows the outer list and can move its elements. Note therefore has to stay last.
    std::vector<SeenOrder>& seen = orderLists.emplace_back();
    for (const ZOrderStatus& order : orders)
        seen.push_back(Seen(order));
    Note("OnOrders");
}

void RecordingListener::OnDomData(const ZDOMDataEx& depth)
{
    // A price can be in the map without a level. It is recorded with zero quantities, and the flag
    // next to the price tells it from a level whose quantities really are zero.
    std::vector<SeenLevel>& seen = depths.emplace_back();
    for (const auto& [price, entry] : depth.levels)
        seen.push_back({price, entry.level != nullptr, entry.level ? entry.level->bidQuantity : 0,
                        entry.level ? entry.level->askQuantity : 0, entry.weight});
    Note("OnDomData");
}

void RecordingListener::OnVolumeData(const ZVolumeMap& map, bool, bool)
{
    volumes.push_back(map);
    Note("OnVolumeData");
}

void RecordingListener::OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    // Only the comparison with the full string is kept, so a test learns whether everything was
    // allowed but not which option was missing.
    enablementsAllowAll.push_back(enablements.GetEnablementString() == CString(kFullEnablementString));
    Note("OnOrderOptionsEnablements");
}

void RecordingListener::OnEnablementStatus(const std::wstring& message, bool enabled, bool disabled)
{
    statusTexts.push_back(message);
    statusFlags.emplace_back(enabled, disabled);
    Note("OnEnablementStatus");
}

RecordingLogger::~RecordingLogger()
{
    // The counter belongs to the test and not to the logger, so it can still be read once the
    // logger is gone.
    if (deletions_)
        ++*deletions_;
}

void RecordingLogger::Log(LogEntryPriority, const wchar_t*, const wchar_t* className, const wchar_t* methodName,
                          const wchar_t* message)
{
    // A class "A", method "B" and message "text" give "A::B: text". Null parts count as empty,
    // since building a wstring from a null pointer is undefined.
    lines.push_back(std::wstring(className ? className : L"") + L"::" + (methodName ? methodName : L"") + L": " +
                    (message ? message : L""));
}

bool FakeRouter::PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& params, int metricA, int metricB)
{
    placed.push_back({type, side, params, metricA, metricB});
    return placeAnswer;
}

bool FakeRouter::PlaceOCOOrderChain(const std::vector<ZOCOChainItem>& items, const OMOrderStatus* anchor)
{
    // A chain without an anchor is recorded with an empty key, so null needs no field of its own.
    chains.push_back({items, anchor ? OrderGuidKey(*anchor).str() : std::wstring()});
    return chainAnswer;
}

bool FakeRouter::ModifyOrder(const ZOrderRequest& params, const OMOrderStatus& order)
{
    // The key and the request go into two lists at the same index. Both are stored before the hook
    // runs, and the answer is read after it, so the hook can still change what this call returns.
    modified.push_back(OrderGuidKey(order).str());
    modifyRequests.push_back(params);
    if (duringModify)
        duringModify();
    return modifyAnswer;
}

bool FakeRouter::CancelOrder(const OMOrderStatus& order)
{
    cancelled.push_back(OrderGuidKey(order).str());
    return cancelAnswer;
}

bool FakeRouter::Reserved4(const OMOrderStatus& order)
{
    forwarded.push_back(OrderGuidKey(order).str());
    return false;
}

FakeView::FakeView() = default;

FakeView::~FakeView()
{
    // The window may already have gone together with its parent, so the handle is tested first.
    if (IsWindow(window))
        DestroyWindow(window);
}

HWND FakeView::Create(HWND parent)
{
    Note("Create");
    // Lets a test play a view whose window cannot be made. The attempt is recorded all the same.
    if (!createWindow)
        return nullptr;
    window = CreateWindowExW(0, vexa::host::SessionWindowClass(), L"", WS_CHILD, 0, 0, 300, 400, parent, nullptr,
                             nullptr, nullptr);
    return window;
}

void FakeView::Attach(IZManager* router, IZShellMgr* hub)
{
    Note("Attach");
    attachedRouter = router;
    attachedHub = hub;
}

void FakeView::GetMinMaxSize(SIZE* min, SIZE* max, bool withLadder)
{
    Note("GetMinMaxSize", withLadder);
    *min = minSize;
    *max = maxSize;
}

void FakeView::SetWindowRect(const RECT* rect, bool force)
{
    Note("SetWindowRect", rect->left, rect->top, rect->right, rect->bottom, force);
}

void FakeView::GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out)
{
    Note("GetOrderDurationFillPolicy");
    out = ZOrderDurationFillPolicy(ZDurationFillPolicyType::DayAllOrNone());
}

Orders::~Orders()
{
    // The statuses made here are deleted here, so references from Make and the pointers in a list
    // from List are good only as long as this object lives.
    for (OMOrderStatus* status : made_)
        delete status;
}

OMOrderStatus& Orders::Make(const std::wstring& guid, eOMOrderType type, eOMOrderSide side, double price, int size,
                            eOMOrderStat stat)
{
    OMPlaceOrder* order = nullptr;
    // The type decides the class of the order. A limit order is also what any type not named here
    // gets.
    switch (type) {
    case OM_ORDER_TYPE_MARKET:
        order = new OMPlaceMarketOrder();
        break;
    case OM_ORDER_TYPE_STOP:
        order = new OMPlaceStopOrder();
        break;
    case OM_ORDER_TYPE_STOP_LIMIT:
        order = new OMPlaceStopLimitOrder();
        break;
    default:
        order = new OMPlaceLimitOrder();
        break;
    }
    // Only the primary price is set, so a stop-limit order keeps the secondary price its
    // constructor gave it until a test sets one.
    order->SetPrimaryPrice(price);
    order->UEGUID = guid;
    order->Side = side;
    order->Size = size;
    auto* status = new OMOrderStatus();
    status->PlaceOrder = order;
    status->OStat = stat;
    made_.push_back(status);
    return *status;
}

void Orders::AddTransaction(OMOrderStatus& status, const wchar_t* id)
{
    auto* transaction = new OMOrderTransaction();
    transaction->TransID = id;
    status.Transactions.Add(transaction);
}

std::unique_ptr<OMOrderStatusList> Orders::List(std::initializer_list<OMOrderStatus*> statuses)
{
    auto list = std::make_unique<OMOrderStatusList>();
    // The list receives the same status objects in the order given, not copies; they stay in the
    // builder's own list as well.
    for (OMOrderStatus* status : statuses)
        list->Add(status);
    return list;
}

DepthUpdate& DepthUpdate::Level(double price, int bid, int ask, bool lastTradeHere)
{
    ZDOMLevel& level = levels_.emplace_back();
    level.price = price;
    level.bidQuantity = bid;
    level.askQuantity = ask;
    level.lastTradeHere = lastTradeHere;
    // The update points into levels_, so adding a level must not move the earlier ones; a
    // container that relocates its elements would leave these pointers dangling.
    update.levels.push_back(&level);
    return *this;
}

HubWithView::HubWithView()
{
    // The order matters: the hub gets its router and view first, then the connection, and the
    // listener subscribes last, so it is not yet there for what the first two steps announce. Its
    // hub pointer is set so that its destructor can unsubscribe.
    hub.Init(&router, &view, parent.Get(), nullptr);
    COrderRoutingConnectionState connected;
    connected.connected = true;
    hub.OnConnectionState(connected);
    listener.hub = &hub;
    hub.Subscribe(&listener);
}

}  // namespace hubtest
