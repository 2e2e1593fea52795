// The listener interface of the hub: one operation per kind of change. Every operation has a body that
// does nothing, so a listener overrides only what it wants. Records come by constant reference and are
// valid for the call only; a listener keeps no OMOrderStatus pointer beyond it.
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "module/hub/AccountPositionDetails.h"
#include "module/hub/COrderRoutingConnectionState.h"
#include "module/hub/CancelOrdersReport.h"
#include "module/hub/ZDOMDataEx.h"
#include "module/hub/ZMarketRecords.h"
#include "module/hub/ZOrderStatus.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/OMTypes.h"

// What the option providers allow. The host defines no values; the hub only passes it on.
enum EOptionEnablements : int {};

// Bits of IZMessenger::OnOptionProvidersChanged.
constexpr int Z_OPTION_PROVIDER_GREEKS = 0x1;
constexpr int Z_OPTION_PROVIDER_VALUES = 0x2;

class IZMessenger {
public:
    virtual void OnOrders(const std::list<ZOrderStatus>& orders) {}
    virtual void OnDomData(const ZDOMDataEx& depth) {}
    virtual void OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                                   bool enabled)
    {
    }
    virtual void OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal) {}
    virtual void OnSymbolInfo(const ZSymbolInfo& symbol) {}
    virtual void OnAccountChanged(int accountId) {}
    virtual void OnPositionDetails(const AccountPositionDetails& details, const std::vector<double>& values) {}
    virtual void OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) {}
    virtual void OnEnablementStatus(const std::wstring& message, bool enabled, bool disabled) {}
    virtual void OnConnectionState(const COrderRoutingConnectionState& state) {}
    virtual void OnResolutionFailed() {}
    virtual void OnReferenceSymbolInfo(const ZSymbolInfo& symbol) {}
    // (low, high) of the current instrument's day range.
    virtual void OnPriceRange(const std::pair<double, double>& range) {}
    virtual void OnCancelOrdersReport(const CancelOrdersReport& report) {}
    virtual void OnChangeForDay(double change) {}
    virtual void OnDefaultStopActionChanged(eZStopAction action) {}
    virtual void OnStopLimitOffsetChanged(int ticks) {}
    virtual void OnWorkUp(const ZWorkUp& workUp) {}
    // Z_OPTION_PROVIDER_GREEKS and Z_OPTION_PROVIDER_VALUES.
    virtual void OnOptionProvidersChanged(int flags) {}
    virtual void OnOptionEnablements(EOptionEnablements enablements) {}
    virtual void OnUnderlyingPrice(double price, EPriceType type, int status, const wchar_t* text) {}
    virtual void OnOptionValuesChanged() {}
    virtual void OnGreekTypeUpdated(EGreekType type) {}
    virtual void OnQuantityChanged(unsigned long quantity) {}

protected:
    ~IZMessenger() = default;
};
