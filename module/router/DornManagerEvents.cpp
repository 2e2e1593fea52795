// The host's events, converted for the hub. What a handler builds lives until the hub's call returns;
// the hub keeps copies of its own.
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
        const OMPlaceOrder* known = filed && filed->status ? filed->status->PlaceOrder : nullptr;
        const std::wstring type = std::to_wstring(static_cast<int>(kind));
        if (!known) {
            Warn(L"OnOrderEvent", L"An order event of unknown order type " + type +
                                      L" for an order the view does not hold was dropped.");
            return;
        }
        kind = known->GetOrderType();
        Warn(L"OnOrderEvent", L"An order event of unknown order type " + type +
                                  L" was applied to the order as the kind it was filed with.");
    }
    int dropped = 0;
    std::unique_ptr<OMOrderStatus> converted = ConvertOrderStatus(*status, transactions, count, kind, &dropped);
    if (!converted)
        return;
    if (dropped > 0)
        Warn(L"OnOrderEvent", L"An order event carried more transactions than an order keeps; the " +
                                  std::to_wstring(dropped) + L" oldest were left out.");
    std::unique_ptr<Borvik::Object> clone(converted->Clone());
    OMOrderStatusList list;
    if (clone && list.Add(clone.get(), Borvik::Container::kEnd, 1))
        clone.release();
    hub_->OnOrderEvent(list);
    list.DeleteAll();
}

void DornManager::OnQuoteDOMEvent(int count, const DOMDataStruct* levels, const LastTradeInfoStruct* lastTrade)
{
    if (!hub_ || !lastTrade)
        return;
    std::vector<ZDOMLevel> storage;
    hub_->OnDomData(ConvertDOMUpdate(count, levels, *lastTrade, storage));
}

void DornManager::OnQuoteExEvent(const ZThermometerData& data)
{
    if (!hub_)
        return;
    const double low = HostPrice(data.low);
    const double high = HostPrice(data.high);
    if (data.symbol == currentSymbol_.Symbol)
        hub_->OnPriceRange({low, high});
    hub_->OnThermometerData(data.symbol, HostPrice(data.open), high, low, HostPrice(data.close), data.enabled);
}

void DornManager::OnVolumeUpdateEvent(const VolumeDataStruct* volumes, int count,
                                      const VolumeStatisticsStruct* statistics)
{
    if (!hub_ || !statistics)
        return;
    ConvertVolumes(volumes, count, *statistics, volumes_);
    hub_->OnVolumeData(volumes_, true, true);
}

void DornManager::OnSymbolEvent(const SymbolInfoStruct* info)
{
    if (!hub_ || !info)
        return;
    ConvertSymbolInfo(*info, currentSymbol_);
    hub_->OnSymbolInfo(currentSymbol_);
    tickSize_ = currentSymbol_.TickSize;
    ComputeStopLimitOffsetPrice();
}

void DornManager::OnReferenceSymbolEvent(const SymbolInfoStruct* info)
{
    if (!hub_ || !info)
        return;
    ZSymbolInfo reference;
    ConvertSymbolInfo(*info, reference);
    hub_->OnReferenceSymbolInfo(reference);
}

void DornManager::OnPositionEvent(int quantity, double price, double ote, double profitLoss, int isOption,
                                  int isOTEAsRequested, int isInvalidPosition)
{
    if (!hub_)
        return;
    hub_->OnPosition(ConvertPosition(quantity, price, ote, isOption, isOTEAsRequested, isInvalidPosition),
                     {profitLoss});
}

void DornManager::OnNetPositionEvent(const sNetOpenPosition* position, int count, const sNetOpenPositionDetail* details)
{
    if (!hub_ || !position)
        return;
    hub_->OnPosition(ConvertNetPosition(*position, count, details), {position->ProfitLost});
}

void DornManager::OnOrderEnablementEvent(BSTR fcmId, BSTR instrument, BSTR enablements, ESmartOrderEnablements smart)
{
    if (!hub_)
        return;
    std::unique_ptr<IOrderOptionsEnablements> created(
        CreateOrderOptionsEnablements(RecordText(fcmId), RecordText(instrument), RecordText(enablements), smart));
    if (!created)
        return;
    hub_->OnOrderOptionsEnablements(*created);
    const bool valid = created->IsAnyEnabled();
    hub_->OnEnablementStatus(valid ? std::wstring() : GetNoEnablementsText(), valid, !valid);
}

void DornManager::OnResolutionFailedEvent()
{
    if (hub_)
        hub_->OnResolutionFailed();
}

void DornManager::OnAccountEvent(const AccountStruct* account)
{
    if (!hub_ || !account)
        return;
    OMAccount converted;
    ReadAccountStruct(*account, converted);
    hub_->OnAccount(&converted);
    // Kept for the view-only check of later order requests.
    lastAccount_ = std::make_unique<OMAccount>(converted);
}

void DornManager::OnCancelReportEvent(const CancelOrdersReport& report)
{
    if (!hub_)
        return;
    lastCancelReport_ = report;
    hub_->OnCancelReport(lastCancelReport_);
}

void DornManager::OnWorkUpEvent(const WorkUpMessage* workUp)
{
    if (hub_ && workUp)
        hub_->OnWorkUp(ConvertWorkUp(*workUp));
}
