// The host's events, converted for the hub. What a handler builds lives until the hub's call returns;
// the hub keeps copies of its own.
#include <memory>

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
    std::unique_ptr<OMOrderStatus> converted = ConvertOrderStatus(*status, transactions, count);
    if (!converted)
        return;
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
    if (data.symbol == currentSymbol_.Symbol)
        hub_->OnPriceRange({data.low, data.high});
    hub_->OnThermometerData(data.symbol, data.open, data.high, data.low, data.close, data.enabled);
}

void DornManager::OnVolumeUpdateEvent(const VolumeDataStruct* volumes, int count,
                                      const VolumeStatisticsStruct* statistics)
{
    if (!hub_ || !statistics)
        return;
    hub_->OnVolumeData(ConvertVolumes(volumes, count, *statistics), true, true);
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
