// The router of one view between the control's objects and the host. The hub and the shell ask the host
// to act only through it (IZManager for orders, accounts, symbols and defaults; IZShellHolder for the
// shell's notifications); it turns each request into a call of the site service. In the other direction
// it converts the host's events for the hub and applies the preferences, the tab settings and the initial
// state.
//
// Orders are refused while the current account may only be viewed: placing, modifying and cancelling,
// cancelling by side, activating, liquidating and submitting an OCO chain. The refusal is logged through
// the hub's logger and the host shows a message box. The current account is the host's answer to
// GetCurrentAccount, else the account of the last account event; with neither the account counts as
// view-only, as a default account does. An order request the host could not act on is refused the same
// way: placing, modifying or an OCO chain with a quantity that is not positive, or without a finite price
// where the order needs one (every kind but a market order).
//
// Every handler and settings operation does nothing while no hub is attached; every request that needs
// the site gives its neutral answer without one.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/core/noncopyable.hpp>

#include "module/hub/CancelOrdersReport.h"
#include "module/hub/IZManager.h"
#include "module/hub/IZShellHolder.h"
#include "module/hub/ZMarketRecords.h"
#include "module/router/DornPreferences.h"
#include "module/router/IZTradingInterfaceRights.h"
#include "module/router/ZThermometerData.h"
#include "module/site/HostEventHold.h"
#include "module/typelib/VexaAxRecords.h"

class ColorSchemeCache;
class DornSiteService;
class IZShellLayoutBatch;
class IZShellWindow;
class ZShellMgr;

class DornManager : public IZManager, public IZShellHolder, private boost::noncopyable {
public:
    // The value is kept and never read.
    explicit DornManager(int value);
    ~DornManager() override;

    // Keeps the site (not owned) and builds a new colour-scheme cache over its colour provider.
    void SetSite(DornSiteService* site);
    // What switches the module's global look (true = gradient) when the preference IsGradient changes;
    // it is called before the hub hears of the change. The toolkit's switch (CGradientControl::
    // SetGradientMode) sits above the router, so whoever builds the router hands it in. None: the
    // hub alone hears of the change.
    void SetGradientLookSwitch(std::function<void(bool)> lookSwitch) { gradientLookSwitch_ = std::move(lookSwitch); }
    // Keeps both (not owned), resets the tabs' colour schemes and applies the initial state.
    bool Attach(ZShellMgr* hub, IZShellWindow* shell);
    // The shell's side of a preferences batch (not owned); without one the preferences apply one by one.
    void SetShellLayoutBatch(IZShellLayoutBatch* batch) { shellBatch_ = batch; }

    // IZManager
    bool PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& params, int metricA,
                    int metricB) override;
    bool PlaceOCOOrderChain(const std::vector<ZOCOChainItem>& items, const OMOrderStatus* anchor) override;
    bool ModifyOrder(const ZOrderRequest& params, const OMOrderStatus& order) override;
    bool CancelOrder(const OMOrderStatus& order) override;
    bool Reserved4(const OMOrderStatus& order) override { return false; }
    void ChangeSymbol(const std::wstring& symbol) override;
    // The stop price plus the offset for a buy, minus it for any other side.
    double GetStopLimitSecondPrice(eOMOrderSide side, double stopPrice) override;
    std::int32_t Reserved7() override { return 0; }
    std::int32_t Reserved8() override { return 0; }
    void Reserved9(std::int32_t) override {}
    // The host's account, valid until the next call of the same operation by any router of the module.
    OMAccount* GetAccountByFCMAcctID(const std::wstring& fcmAccountId) override;
    OMAccount* GetCurrentAccount() override;
    std::wstring GetCurrentAccountMode() override;
    void SetCurrentAccount(int accountId) override;
    bool IsTIEnabledForAccount(eOEMTradingInterface ti, int accountId) override;
    int ShowPreferencesDialog() override;
    void SetDocModified(int modified) override;
    std::int32_t Reserved17() override { return 0; }
    void CompleteStopActionOrder(ZOrderRequest*) override {}
    bool CancelOrders(eOMOrderSide side, int forAllAccounts, int forAllContracts, eOMParkedFlag parked) override;
    int ActivateOrders(eOMOrderSide side, int forAllAccounts, int forAllContracts) override;
    void ResetQuantityToDefault() override;
    // 1 without a site.
    int GetDefaultQty() override;
    void Reserved23(std::int32_t) override {}
    void GetLastCancelReport(CancelOrdersReport& out) override;
    // Asks the host, account by account (IsTIEnabledForAccount); lives as long as the router.
    IZTradingInterfaceRights* GetTradingInterfaceRights() override { return rights_.get(); }
    bool IsHeadsUpMenuAllowed() override { return true; }
    void Reserved27(std::int32_t) override {}
    void Reserved28(std::int32_t) override {}
    void StartOCOMode() override;
    bool CancelAllLiquidateAll() override;
    std::wstring ConvertKetraSymbolToGWSymbol(const std::wstring& symbol) override;

    // IZShellHolder
    void NotifyAccountChanged() override {}
    void NotifySymbolChanged() override {}
    // The active tab's colour scheme to the hub, then its index to the host.
    void ChangeActiveTab() override;
    void Reserved4() override {}
    void ChangeDefaultQuantity(int quantity) override;
    void ChangeDefaultStopAction(eZStopAction action) override;
    void Reserved7(int) override {}
    void ChangeOrderSpecPropPanelShowMode(bool minimize) override;
    void ChangeGreekType(EGreekType) override {}
    void SelectOptionModel(HWND) override {}
    bool IsSetFocusAllowed() override;

    virtual void EnableIcebergs(bool enable);

    // True, after a log line, when the instrument event names no usable symbol (null, empty or with an
    // embedded NUL): it changes nothing, so that the view keeps its instrument and its orders. The
    // control answers such an event E_INVALIDARG.
    bool RefuseUnusableSymbol(const SymbolInfoStruct& info);

    // Host events: each converts the host's records, calls the hub and destroys what it built.
    void OnOrderEvent(const OrderStatusStruct* status, const OrderTransactionStruct* transactions, int count);
    void OnQuoteDOMEvent(int count, const DOMDataStruct* levels, const LastTradeInfoStruct* lastTrade);
    void OnQuoteExEvent(const ZThermometerData& data);
    void OnVolumeUpdateEvent(const VolumeDataStruct* volumes, int count, const VolumeStatisticsStruct* statistics);
    void OnSymbolEvent(const SymbolInfoStruct* info);
    void OnReferenceSymbolEvent(const SymbolInfoStruct* info);
    void OnPositionEvent(int quantity, double price, double ote, double profitLoss, int isOption, int isOTEAsRequested,
                         int isInvalidPosition);
    void OnNetPositionEvent(const sNetOpenPosition* position, int count, const sNetOpenPositionDetail* details);
    void OnOrderEnablementEvent(BSTR fcmId, BSTR instrument, BSTR enablements, ESmartOrderEnablements smart);
    void OnResolutionFailedEvent();
    void OnAccountEvent(const AccountStruct* account);
    void OnCancelReportEvent(const CancelOrdersReport& report);
    void OnWorkUpEvent(const WorkUpMessage* workUp);

    // Preferences, tabs and initial state. SetPreferences applies only the fields that changed (all of
    // them the first time), inside one layout batch of the shell.
    void SetPreferences(const TrelvoPrefStruct* preferences);
    // E_INVALIDARG for a count outside 0 to 4 or no records with a positive count; E_UNEXPECTED without
    // a hub. The tabs' colour schemes stay with the router; the hub's record carries zeros.
    HRESULT SetTabsSettings(const TabSettingsStruct* tabs, int count, int activeIndex);
    // As SetTabsSettings, and E_POINTER for no index. Each symbol is a new BSTR the host frees; on a
    // failed allocation the texts written are freed and the answer is E_OUTOFMEMORY.
    HRESULT GetTabsSettings(TabSettingsStruct* tabs, int count, int* activeIndex);
    void ApplyInitialState();
    void SetStopLimitOffset(int ticks);
    // The offset in ticks times the tick size; 0.0 while the tick size is unknown.
    void ComputeStopLimitOffsetPrice();
    void Move(const RECT* rect);
    void GetMinMaxInfo(MinMaxInfo* info);

    // The host's events and settings that change the view, held while the control is inside a call to
    // the host (every handler above and SetPreferences, SetTabsSettings and Move deliver through it; the
    // control's calls that go to the hub or the shell directly too). The answers the handlers give are
    // those of the checks made at once.
    HostEventHold& HostEvents() { return hostEvents_; }

    double GetStopLimitOffsetPrice() const { return stopLimitOffsetPrice_; }
    const ZSymbolInfo& GetCurrentSymbol() const { return currentSymbol_; }

private:
    class LayoutBatch;

    // SetPreferences once its delivery is due.
    void ApplyPreferences(const TrelvoPrefStruct& preferences);

    // True (after logging and the host's message box) when the current account may only be viewed.
    bool RefuseForViewOnlyAccount(const wchar_t* action);
    // True (after logging and the host's message box) when the request is not valid.
    bool RefuseInvalidRequest(const wchar_t* action, bool valid);
    // Logs the refusal and has the host show it.
    void Refuse(const wchar_t* action, const std::wstring& message);
    // A warning in the hub's log.
    void Warn(const wchar_t* method, const std::wstring& message);
    bool IsCurrentAccountViewOnly();
    // Applies the colour scheme of the tab (0 to 3) to the hub.
    void ApplyTabColorScheme(int tab);

    [[maybe_unused]] int value_;
    DornSiteService* site_ = nullptr;
    ZShellMgr* hub_ = nullptr;
    ZSymbolInfo currentSymbol_;
    double stopLimitOffsetPrice_ = 0.0;
    std::int32_t stopLimitOffsetTicks_ = 0;
    double tickSize_ = OM_NO_PRICE;
    std::unique_ptr<ColorSchemeCache> colorSchemes_;
    CancelOrdersReport lastCancelReport_;
    std::array<std::int32_t, 4> tabColorSchemes_ = {-1, -1, -1, -1};
    IZShellWindow* shell_ = nullptr;
    IZShellLayoutBatch* shellBatch_ = nullptr;
    std::unique_ptr<DornPreferences> preferences_;
    // The account of the host's last account event.
    std::unique_ptr<OMAccount> lastAccount_;
    // The volumes of the last volume event, written over by the next one.
    ZVolumeMap volumes_;
    std::unique_ptr<IZTradingInterfaceRights> rights_;
    std::function<void(bool)> gradientLookSwitch_;
    // Last, so that what it holds goes first.
    HostEventHold hostEvents_;
};
