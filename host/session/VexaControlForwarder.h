// The host's calls of IVexaControl forwarded to a router as the control forwards them: the same
// argument checks and answers, and the thermometer and cancel-report records built from the arguments.
// It stands in for the control's COM class where a test or a benchmark drives the router and the hub
// with a host (the test host's events, the simulated market) before that class exists. Owned by its
// user: references are counted, nothing is deleted. The calls that need the shell or the hub's settings
// answer E_NOTIMPL.
#pragma once

#include "module/router/DornManager.h"
#include "module/router/HostRecordConversion.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/com_object.h"

namespace vexa::host {

class VexaControlForwarder : public platform::PlainComObject<IVexaControl, platform::ComLifetime::OwnedByItsUser> {
public:
    // The router is held by reference, not owned, so it must outlive the forwarder.
    explicit VexaControlForwarder(DornManager& router) : router_(router) {}
    ~VexaControlForwarder() override = default;

    // IVexaControl
    STDMETHOD(SetTabsSettings)(TabSettingsStruct* tabs, INT count, LONG active) override
    {
        // Exactly four tabs are accepted. The router is then given the literal 4, which the test
        // has made equal to count; a count of 3 or 5 ends here with E_INVALIDARG.
        if (!tabs || count != 4)
            return E_INVALIDARG;
        router_.SetTabsSettings(tabs, 4, active);
        return S_OK;
    }
    STDMETHOD(GetTabsSettings)(TabSettingsStruct* tabs, INT count, LONG* active) override
    {
        if (!tabs || !active || count != 4)
            return E_INVALIDARG;
        // The router writes an int where the caller has a LONG, so a local takes the index. The
        // caller's active is written only when the router succeeded and keeps its value otherwise.
        int index = 0;
        if (const HRESULT hr = router_.GetTabsSettings(tabs, 4, &index); FAILED(hr))
            return hr;
        *active = index;
        return S_OK;
    }
    STDMETHOD(SetPreferences)(TrelvoPrefStruct* preferences) override
    {
        if (!preferences)
            return E_POINTER;
        router_.SetPreferences(preferences);
        return S_OK;
    }
    // Like the other E_NOTIMPL calls, this one leaves the router untouched and writes no output
    // argument.
    STDMETHOD(SetQuantity)(LONG) override { return E_NOTIMPL; }
    STDMETHOD(IsQuantityModified)(LONG*) override { return E_NOTIMPL; }
    STDMETHOD(SetScaleCompressionRatio)(BSTR, INT) override { return E_NOTIMPL; }
    STDMETHOD(SetScaleCompressionModeState)(BSTR, LONG) override { return E_NOTIMPL; }
    STDMETHOD(GetScaleCompressionModeState)(BSTR, LONG*) override { return E_NOTIMPL; }
    STDMETHOD(OnOrderEvent)(OrderStatusStruct* status, OrderTransactionStruct* transactions, INT count) override
    {
        // Both pointers are required whatever the count: null transactions with a count of 0 still
        // answer E_POINTER.
        if (!status || !transactions)
            return E_POINTER;
        router_.OnOrderEvent(status, transactions, count);
        return S_OK;
    }
    STDMETHOD(OnQuoteDOMEvent)(DOMDataStruct* levels, INT count, LastTradeInfoStruct* lastTrade) override
    {
        // The last trade is required too, so depth cannot be sent without one.
        if (!levels || !lastTrade)
            return E_POINTER;
        // The router takes the count before the levels, the reverse of the interface's order.
        router_.OnQuoteDOMEvent(count, levels, lastTrade);
        return S_OK;
    }
    STDMETHOD(OnQuoteExEvent)(BSTR fullSymbol, ThermometerDataStruct* data) override
    {
        if (!fullSymbol || !data)
            return E_POINTER;
        // The router takes one record, so the symbol and the data are joined into a temporary that
        // lives until this call returns.
        router_.OnQuoteExEvent(ConvertThermometerData(fullSymbol, *data));
        return S_OK;
    }
    STDMETHOD(OnVolumeUpdateEvent)(VolumeDataStruct* volumes, INT count, VolumeStatisticsStruct* statistics) override
    {
        // Null volumes are allowed when there are none to read: with a count of 0 they pass, with
        // a count of 1 they answer E_POINTER. The statistics are required in both cases.
        if (!statistics || (!volumes && count > 0))
            return E_POINTER;
        router_.OnVolumeUpdateEvent(volumes, count, statistics);
        return S_OK;
    }
    STDMETHOD(OnSymbolEvent)(SymbolInfoStruct* info) override
    {
        if (!info)
            return E_POINTER;
        // The router is asked before the event is sent, so a refused instrument does not reach
        // OnSymbolEvent and the host learns of it from E_INVALIDARG.
        if (router_.RefuseUnusableSymbol(*info))
            return E_INVALIDARG;
        router_.OnSymbolEvent(info);
        return S_OK;
    }
    STDMETHOD(OnReferenceSymbolEvent)(SymbolInfoStruct* info) override
    {
        if (!info)
            return E_POINTER;
        // A reference symbol goes straight on, without the refusal test of OnSymbolEvent.
        router_.OnReferenceSymbolEvent(info);
        return S_OK;
    }
    STDMETHOD(OnPositionEvent)(LONG quantity, double price, double ote, double profitLoss, LONG isOption,
                               LONG isOTEAsRequested, LONG isInvalidPosition) override
    {
        // The arguments are plain numbers, so there is no pointer to check and the answer is S_OK
        // for any values.
        router_.OnPositionEvent(quantity, price, ote, profitLoss, isOption, isOTEAsRequested, isInvalidPosition);
        return S_OK;
    }
    STDMETHOD(OnNetPositionEvent)(sNetOpenPosition* position, INT count, sNetOpenPositionDetail* details) override
    {
        // The details may be null only with a count of 0, when there is nothing to read from them.
        if (!position || (count != 0 && !details))
            return E_POINTER;
        router_.OnNetPositionEvent(position, count, details);
        return S_OK;
    }
    STDMETHOD(OnOrderEnablementEvent)(BSTR fcmId, BSTR instrument, BSTR enablements,
                                      ESmartOrderEnablements smart) override
    {
        // COM lets a null BSTR stand for an empty string, but here it is refused: a caller with
        // nothing to say must pass an allocated empty string.
        if (!fcmId || !instrument || !enablements)
            return E_POINTER;
        router_.OnOrderEnablementEvent(fcmId, instrument, enablements, smart);
        return S_OK;
    }
    STDMETHOD(OnResolutionFailedEvent)(BSTR) override
    {
        // The router's call takes no argument, so the string from the host is dropped.
        router_.OnResolutionFailedEvent();
        return S_OK;
    }
    STDMETHOD(OnAccountEvent)(AccountStruct* account) override
    {
        if (!account)
            return E_POINTER;
        router_.OnAccountEvent(account);
        return S_OK;
    }
    STDMETHOD(OnCancelReportEvent)(CancelReportStruct* report) override
    {
        if (!report)
            return E_POINTER;
        // The report is converted to the router's own record for this call; the caller's struct is
        // not passed on.
        router_.OnCancelReportEvent(ConvertCancelReport(*report));
        return S_OK;
    }
    STDMETHOD(OnWorkUpEvent)(WorkUpMessage* workUp) override
    {
        router_.OnWorkUpEvent(workUp);
        return S_OK;
    }
    STDMETHOD(EnableIcebergs)(LONG) override { return E_NOTIMPL; }
    STDMETHOD(GetOrderDurationFillPolicy)(ZDuration*, DATE*, ZFillPolicy*) override { return E_NOTIMPL; }
    STDMETHOD(SetOrderDurationFillPolicy)(ZDuration, DATE, ZFillPolicy) override { return E_NOTIMPL; }

private:
    DornManager& router_;
};

}  // namespace vexa::host
