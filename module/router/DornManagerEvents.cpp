// The host's events, converted for the hub. Each handler converts the host's records into values of
// its own at once and hands the hub's calls to the view's hold (HostEventHold.h), which runs them at
// once or, while the control is inside a call to the host, once every entry has ended; the hub keeps
// copies of its own.
#include <cwchar>
#include <memory>
#include <string>

#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/router/HostRecordConversion.h"
#include "module/router/RouterTexts.h"
#include "module/typelib/ReadAccountStruct.h"
#include "module/typelib/RecordTexts.h"
#include "ordermodel/CreateOrderOptionsEnablements.h"
#include "ordermodel/OMOrderStatusList.h"

void DornManager::OnOrderEvent(const OrderStatusStruct* status, const OrderTransactionStruct* transactions, int count)
{
    if (!hub_ || !status)
        return;
    eOMOrderType kind = status->Type;
    if (!IsConvertibleOrderType(kind)) {
        // A fill or a cancel must not be lost: the state of an order the hub holds applies to it as the
        // kind it was filed with.
        const std::unique_ptr<ZOrderStatus> filed = hub_->FindOrder(OrderRecordKey(*status));
        // The pointer leads into the order held by filed, so it may be used only inside this
        // block; the kind is copied out before the block ends.
        const OMPlaceOrder* known = filed && filed->status ? filed->status->PlaceOrder : nullptr;
        const std::wstring type = std::to_wstring(static_cast<int>(kind));
        if (!known) {
            Warn(L"OnOrderEvent", L"An order event of unknown order type " + type +
                                      L" for an order the view does not hold was dropped.");
            // Without a filed order there is no kind to convert with, so the event ends here after
            // the warning.
            return;
        }
        kind = known->GetOrderType();
        Warn(L"OnOrderEvent", L"An order event of unknown order type " + type +
                                  L" was applied to the order as the kind it was filed with.");
    }
    int dropped = 0;
    std::shared_ptr<OMOrderStatus> converted = ConvertOrderStatus(*status, transactions, count, kind, &dropped);
    if (!converted)
        return;
    if (dropped > 0)
        Warn(L"OnOrderEvent", L"An order event carried more transactions than an order keeps; the " +
                                  std::to_wstring(dropped) + L" oldest were left out.");
    // The closure shares the converted order and may run after this handler has returned, when the
    // host's own records can be gone. That is why nothing in it refers to status or transactions.
    hostEvents_.Deliver([this, converted] {
        std::unique_ptr<Borvik::Object> clone(converted->Clone());
        OMOrderStatusList list;
        // Ownership moves to the list only when Add succeeds; release then keeps the clone from
        // being deleted twice, here and by DeleteAll. If Add fails, the unique_ptr frees the clone
        // and the hub receives an empty list.
        if (clone && list.Add(clone.get(), Borvik::Container::kEnd, 1))
            clone.release();
        hub_->OnOrderEvent(list);
        list.DeleteAll();
    });
}

void DornManager::OnQuoteDOMEvent(int count, const DOMDataStruct* levels, const LastTradeInfoStruct* lastTrade)
{
    if (!hub_ || !lastTrade)
        return;
    // Levels and update travel in one shared block, so whatever the update refers to in the
    // storage is still there when a held delivery runs.
    struct Depth {
        std::vector<ZDOMLevel> storage;
        ZDOMUpdate update;
    };
    auto depth = std::make_shared<Depth>();
    depth->update = ConvertDOMUpdate(count, levels, *lastTrade, depth->storage);
    hostEvents_.Deliver([this, depth] { hub_->OnDomData(depth->update); });
}

void DornManager::OnQuoteExEvent(const ZThermometerData& data)
{
    if (!hub_)
        return;
    hostEvents_.Deliver([this, data] {
        const double low = HostPrice(data.low);
        const double high = HostPrice(data.high);
        // The comparison is made at delivery and not on arrival, so an instrument change delivered
        // in between decides whether the range belongs to the current symbol. The thermometer data
        // goes to the hub for any symbol.
        if (data.symbol == currentSymbol_.Symbol)
            hub_->OnPriceRange({low, high});
        hub_->OnThermometerData(data.symbol, HostPrice(data.open), high, low, HostPrice(data.close), data.enabled);
    });
}

void DornManager::OnVolumeUpdateEvent(const VolumeDataStruct* volumes, int count,
                                      const VolumeStatisticsStruct* statistics)
{
    if (!hub_ || !statistics)
        return;
    // The shared map may be rewritten at once only when nothing is held. During a hold the event
    // gets a map of its own, and volumes_ keeps its content until the delivery, so a call still in
    // progress does not see it change.
    if (!hostEvents_.Holding()) {
        // Written over the last event's volumes: a stream of events allocates only for new prices.
        ConvertVolumes(volumes, count, *statistics, volumes_);
        hub_->OnVolumeData(volumes_, true, true);
        return;
    }
    auto converted = std::make_shared<ZVolumeMap>(ConvertVolumes(volumes, count, *statistics));
    hostEvents_.Deliver([this, converted] {
        // Moving empties the shared map, so this closure is good for a single run.
        volumes_ = std::move(*converted);
        hub_->OnVolumeData(volumes_, true, true);
    });
}

bool DornManager::RefuseUnusableSymbol(const SymbolInfoStruct& info)
{
    // SysStringLen counts the characters stored in the BSTR, while wcslen stops at the first NUL.
    // A symbol of "AB", a NUL and "C" gives 4 against 2 and is refused; "ABC" gives 3 and 3 and
    // passes.
    const UINT length = info.Symbol ? SysStringLen(info.Symbol) : 0;
    if (length > 0 && std::wcslen(info.Symbol) == length)
        return false;
    Warn(L"OnSymbolEvent", std::wstring(L"An instrument event with ") +
                               (!info.Symbol  ? L"no symbol"
                                : length == 0 ? L"an empty symbol"
                                              : L"a symbol holding a NUL character") +
                               L" was refused; the view keeps its instrument and its orders.");
    return true;
}

void DornManager::OnSymbolEvent(const SymbolInfoStruct* info)
{
    if (!hub_ || !info)
        return;
    // Starts from a copy of the current instrument, so a field that the conversion does not write
    // keeps its present value.
    auto symbol = std::make_shared<ZSymbolInfo>(currentSymbol_);
    ConvertSymbolInfo(*info, *symbol);
    hostEvents_.Deliver([this, symbol] {
        currentSymbol_ = *symbol;
        hub_->OnSymbolInfo(currentSymbol_);
        // The tick size must be stored before the offset is computed from it; otherwise stop-limit
        // orders on the new instrument would be priced with the old tick size.
        tickSize_ = currentSymbol_.TickSize;
        ComputeStopLimitOffsetPrice();
    });
}

void DornManager::OnReferenceSymbolEvent(const SymbolInfoStruct* info)
{
    if (!hub_ || !info)
        return;
    // Starts from an empty record, unlike OnSymbolEvent, and the router keeps no copy: the current
    // symbol and the tick size are not affected.
    auto reference = std::make_shared<ZSymbolInfo>();
    ConvertSymbolInfo(*info, *reference);
    hostEvents_.Deliver([this, reference] { hub_->OnReferenceSymbolInfo(*reference); });
}

void DornManager::OnPositionEvent(int quantity, double price, double ote, double profitLoss, int isOption,
                                  int isOTEAsRequested, int isInvalidPosition)
{
    if (!hub_)
        return;
    auto position = std::make_shared<AccountPositionDetails>(
        ConvertPosition(quantity, price, ote, isOption, isOTEAsRequested, isInvalidPosition));
    hostEvents_.Deliver([this, position, profitLoss] { hub_->OnPosition(*position, {profitLoss}); });
}

void DornManager::OnNetPositionEvent(const sNetOpenPosition* position, int count, const sNetOpenPositionDetail* details)
{
    if (!hub_ || !position)
        return;
    auto converted = std::make_shared<AccountPositionDetails>(ConvertNetPosition(*position, count, details));
    // Read now because the closure may run after the host's record is gone.
    const double profitLoss = position->ProfitLost;
    hostEvents_.Deliver([this, converted, profitLoss] { hub_->OnPosition(*converted, {profitLoss}); });
}

void DornManager::OnOrderEnablementEvent(BSTR fcmId, BSTR instrument, BSTR enablements, ESmartOrderEnablements smart)
{
    if (!hub_)
        return;
    // The three texts are turned into an object at once, so the BSTRs are not needed after this
    // call. If no object can be made, the hub hears nothing and keeps its former enablements.
    std::shared_ptr<IOrderOptionsEnablements> created(
        CreateOrderOptionsEnablements(RecordText(fcmId), RecordText(instrument), RecordText(enablements), smart));
    if (!created)
        return;
    hostEvents_.Deliver([this, created] {
        hub_->OnOrderOptionsEnablements(*created);
        const bool valid = created->IsAnyEnabled();
        // With at least one option enabled the status is an empty text, true and false; with none
        // it is the explaining text, false and true.
        hub_->OnEnablementStatus(valid ? std::wstring() : GetNoEnablementsText(), valid, !valid);
    });
}

void DornManager::OnResolutionFailedEvent()
{
    if (hub_)
        hostEvents_.Deliver([this] { hub_->OnResolutionFailed(); });
}

void DornManager::OnAccountEvent(const AccountStruct* account)
{
    if (!hub_ || !account)
        return;
    auto converted = std::make_shared<OMAccount>();
    ReadAccountStruct(*account, *converted);
    hostEvents_.Deliver([this, converted] {
        // The hub is told before lastAccount_ changes, so a view-only check made during this call,
        // if the host names no current account, still goes by the previous account.
        hub_->OnAccount(converted.get());
        // Kept for the view-only check of later order requests.
        lastAccount_ = std::make_unique<OMAccount>(*converted);
    });
}

void DornManager::OnCancelReportEvent(const CancelOrdersReport& report)
{
    if (!hub_)
        return;
    hostEvents_.Deliver([this, report] {
        // Stored before the hub is called, so a GetLastCancelReport made from within that call
        // already returns the new report.
        lastCancelReport_ = report;
        hub_->OnCancelReport(lastCancelReport_);
    });
}

void DornManager::OnWorkUpEvent(const WorkUpMessage* workUp)
{
    // The message is converted while the closure is being built, so the host's record is not
    // touched at delivery.
    if (hub_ && workUp)
        hostEvents_.Deliver([this, converted = ConvertWorkUp(*workUp)] { hub_->OnWorkUp(converted); });
}
