// The hub's input: the router calls the one operation that carries each kind of host event; the hub
// merges it into its state and broadcasts the change to its listeners.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "module/hub/AccountPositionDetails.h"
#include "module/hub/COrderRoutingConnectionState.h"
#include "module/hub/CancelOrdersReport.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/ZDOMDataEx.h"
#include "module/hub/ZMarketRecords.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatusList.h"

class IZShellEventHandler {
public:
    // The list's statuses belong to the caller; the hub files copies. A status without an order GUID is
    // refused and logged.
    virtual void OnOrderEvent(const OMOrderStatusList& orders) = 0;
    // Replaces the depth. A second level for one price is merged into the caller's level object, which
    // the broadcast snapshot points to.
    virtual void OnDomData(const ZDOMUpdate& update) = 0;
    virtual void OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                                   bool enabled) = 0;
    virtual void OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal) = 0;
    virtual void OnSymbolInfo(const ZSymbolInfo& symbol) = 0;
    // Null for no account. Only a change of account (another id or FCM identity) drops the orders and
    // ends OCO mode; the same account sent again keeps them.
    virtual void OnAccount(const OMAccount* account) = 0;
    virtual void OnReferenceSymbolInfo(const ZSymbolInfo& symbol) = 0;
    virtual void OnResolutionFailed() = 0;
    virtual void OnPosition(const AccountPositionDetails& details, const std::vector<double>& values) = 0;
    virtual void OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) = 0;
    virtual void OnConnectionState(const COrderRoutingConnectionState& state) = 0;
    virtual void OnEnablementStatus(const std::wstring& message, bool enabled, bool disabled) = 0;
    // (low, high).
    virtual void OnPriceRange(const std::pair<double, double>& range) = 0;
    virtual void OnCancelReport(const CancelOrdersReport& report) = 0;
    virtual void OnChangeForDay(double change) = 0;
    virtual void OnWorkUp(const ZWorkUp& workUp) = 0;
    virtual void OnOptionProvidersChanged(int flags) = 0;
    virtual void OnOptionEnablements(EOptionEnablements enablements) = 0;
    virtual void OnGreekType(EGreekType type) = 0;
    virtual void OnUnderlyingPrice(double price, EPriceType type, int status, const wchar_t* text) = 0;
    virtual void OnOptionValuesChanged() = 0;

protected:
    ~IZShellEventHandler() = default;
};
