// The data hub of one trading view: it keeps the market, order and account state, merges every host
// event into it and broadcasts each change to its listeners, answers the views' queries, passes their
// orders to the router (or keeps them in a local OCO chain) and carries the view's settings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "module/hub/HubListeners.h"
#include "module/hub/HubOrderStore.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/RecentTrades.h"
#include "module/hub/ZOrderRequest.h"

class OMPlaceOrder;

class ZShellMgr : public IZShellMgr {
public:
    // Usable at once, without view and router: one recent-trade slot, everything enabled.
    ZShellMgr();
    ZShellMgr(const ZShellMgr&) = delete;
    ZShellMgr& operator=(const ZShellMgr&) = delete;
    // Broadcasts nothing and unsubscribes nobody.
    ~ZShellMgr() override;

    // IZMessageSender
    bool Subscribe(IZMessenger* listener) override;
    bool Unsubscribe(IZMessenger* listener) override;

    // IZDataProvider
    std::unique_ptr<ZOrderStatus> FindOrder(const std::wstring& key) const override;
    std::list<ZOrderStatus> GetOrdersInPriceRange(double low, double high) const override;
    std::unique_ptr<ZOrderStatus> FindOrderAbove(double from, double limit, const ZOrderFilter& filter) const override;
    std::unique_ptr<ZOrderStatus> FindOrderBelow(double from, double limit, const ZOrderFilter& filter) const override;
    std::unique_ptr<ZDOMDataEx> GetDomData() const override;
    const ZVolumeMap& GetVolumeMap() const override { return volumes_; }
    const ZSymbolInfo& GetSymbolInfo() const override { return symbolInfo_; }
    const AccountPositionDetails& GetPositionDetails() const override { return positionDetails_; }
    const IOrderOptionsEnablements& GetOrderOptionsEnablements() const override;
    bool HasOrders() const override { return !orders_.IsEmpty(); }
    const COrderRoutingConnectionState& GetConnectionState() const override { return connectionState_; }
    const std::wstring& GetEnablementStatusText() const override { return enablementStatusText_; }
    const std::pair<double, double>& GetPriceRange() const override { return priceRange_; }
    double GetChangeForDay() const override { return changeForDay_; }
    const ZReservedRecord& GetReservedRecord() const override { return reserved_; }
    int RequestGreeks(double start, double finish, double step, IGreeksConsumer* consumer, int parameter) override;
    void UnsubscribeGreeks(IGreeksConsumer* consumer) override;
    double GetTheoValue(int kind, int& slot) override;
    double GetUnderlyingPrice(EPriceType* type, int* status) override;
    std::wstring GetUnderlyingPriceText(int* status) override;
    std::wstring GetOptionModelAbbr() override;
    EGreekType GetGreekType() override;
    void FormatGreek(double value, CString& text) override;

    // IZShellEventHandler
    void OnOrderEvent(const OMOrderStatusList& orders) override;
    void OnDomData(const ZDOMUpdate& update) override;
    void OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                           bool enabled) override;
    void OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal) override;
    void OnSymbolInfo(const ZSymbolInfo& symbol) override;
    void OnAccount(const OMAccount* account) override;
    void OnReferenceSymbolInfo(const ZSymbolInfo& symbol) override;
    void OnResolutionFailed() override;
    void OnPosition(const AccountPositionDetails& details, const std::vector<double>& values) override;
    void OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    void OnConnectionState(const COrderRoutingConnectionState& state) override;
    void OnEnablementStatus(const std::wstring& message, bool enabled, bool disabled) override;
    void OnPriceRange(const std::pair<double, double>& range) override;
    void OnCancelReport(const CancelOrdersReport& report) override;
    void OnChangeForDay(double change) override;
    void OnWorkUp(const ZWorkUp& workUp) override;
    void OnOptionProvidersChanged(int flags) override;
    void OnOptionEnablements(EOptionEnablements enablements) override;
    void OnGreekType(EGreekType type) override;
    void OnUnderlyingPrice(double price, EPriceType type, int status, const wchar_t* text) override;
    void OnOptionValuesChanged() override;

    // IZOrderManager
    bool PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request, int metricA,
                    int metricB) override;
    void ModifyOrder(const std::wstring& key, const ZOrderRequest& request) override;
    bool CancelOrder(const std::wstring& key) override;
    bool ForwardOrder(const std::wstring& key) override;
    void ChangeSymbol(const std::wstring& symbol) override;

    // IZVisualSettings
    void SetColorScheme(const ZColorScheme& scheme) override;
    const LOGFONTW* GetFontSet() override;
    void GetTabsSettings(ZTabsSettings& out) override;
    int GetMarketWindowRows() override;
    void SetAutoCenter(bool enabled) override;
    void SetRecentTradesCount(unsigned int count) override;
    void SetMarketFlowVisible(bool visible) override;
    void SetDOMVisible(bool visible) override;
    eZStopAction GetDefaultStopAction() override { return defaultStopAction_; }
    void SetDefaultStopAction(eZStopAction action) override;
    void SetSellColumnFirst(bool sellFirst) override;
    void SetFontRatios(const GridFontSet& fontSet) override;
    void SetFont(const LOGFONTW& font) override;
    void SetTabsSettings(const ZTabsSettings& tabs) override;
    void SetMarketWindowRows(int rows) override;
    void SetWindowRect(const RECT& rect) override;
    bool Init(IZManager* router, IZShellWindow* view, HWND parent, const RECT* rect) override;
    void SetViewMode(int mode) override;
    void SetQuantity(unsigned long quantity) override;
    int GetQuantity() override;
    void SetScaleCompressionRatio(const std::wstring& symbol, int ratio) override;
    int GetScaleCompressionRatio(const std::wstring& symbol) override;
    void SetScaleCompressionModeState(const std::wstring& symbol, bool enabled) override;
    bool GetScaleCompressionModeState(const std::wstring& symbol) override;
    void SetDomCompressionMode(const std::wstring& symbol, const CDomCompressionMode& mode) override;
    CDomCompressionMode GetDomCompressionMode(const std::wstring& symbol) override;
    void ApplyMarketWindowOffset(int unused) override;
    void SetPanelRowVisible(int row, bool visible) override;
    void SetGradient(bool gradient) override;
    unsigned int GetRecentTradesCount() override { return recentTrades_.GetCount(); }
    void GetMinMaxInfo(SIZE* minSize, SIZE* maxSize) override;
    void SetManualFillsEnabled(bool enabled) override;
    void SetFastClickMode(int mode) override;
    void SetHeadsUpMenuEnabled(bool enabled) override;
    void SetKeyboardTradingEnabled(bool enabled) override;
    void SetOTEDisplayMode(int mode) override;
    void SetDisplayTradeVolumeMode(int mode) override;
    void SetHighlightLastTrade(bool highlight) override;
    void SetVolumeForLastTradeDisplayMode(int mode) override;
    void SetColumnsOrder(const std::vector<int>& columns) override;
    void SetWatermarksMode(int mode) override;
    void SetQuantityButtons(const std::vector<std::int32_t>& quantities) override;
    void Reserved42(int value) override;
    void Reserved43(int value) override;
    void Reserved44(int value) override;
    void Reserved45(int value) override;
    void Reserved46(int value) override;
    void SetStopLimitOffset(int ticks) override;
    bool Reserved48(int value) override;
    bool IsDynamicMode() override;
    void SetQtyEntryDisplayMode(int mode) override;
    void SetDynamicMode(bool dynamic) override;
    void SetInsideMarketButtonsVisible(bool visible) override;
    void SetBuySellButtonsVisible(bool visible) override;
    void SetQtyIncDecMode(bool enabled) override { qtyIncDecMode_ = enabled; }
    bool IsQtyIncDecMode() override { return qtyIncDecMode_; }
    void Reserved56(int value) override;
    void Reserved57(int value) override;
    void SetOptionModelButtonVisible(bool visible) override;
    void SetGreeksVisible(bool visible) override;
    void SetUnderlyingPriceVisible(bool visible) override;
    void SetMarketMovementIndicationVisible(bool visible) override;

    // IZOrderSettings
    bool GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out) override;
    bool SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) override;
    void EnableIcebergs(bool enable) override;

    // IZShellMgr
    std::unique_ptr<ZSymbolContext> CreateSymbolContext() override;
    void SetLogger(ZLogger* logger) override;
    ZLogger* GetLogger() override { return logger_.get(); }
    void SetFormatter(ZFormatter* formatter) override;
    ZFormatter* GetFormatter() override { return formatter_.get(); }
    void GoToPrice(double price) override;
    bool EnterOCOMode(const std::wstring& anchorKey) override;
    void LeaveOCOMode() override;
    bool IsOCOMode() override { return ocoMode_; }
    void SubmitOCOChain() override;
    void SetOptionProviders(IZOptionValuesProvider* optionValues, IZGreeksProvider* greeks) override;
    bool SetTradingOption(int option, bool value) override;
    void SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                 bool cancelGlobal) override;

    // The hub's own settings operations, forwarded to the view.
    virtual void GetColumnsOrder(std::vector<int>& columns);
    virtual void SetSplitMarketEnabled(bool enabled);
    virtual int GetFastClickMode();
    virtual bool IsHeadsUpMenuEnabled();
    virtual void SetPositionInfoVisible(bool visible);
    virtual bool IsPositionInfoVisible();
    virtual int GetOTEDisplayMode();

private:
    // A setting for the view: nothing happens while the hub has no view.
    template <class View, class... Params, class... Args>
    void ToView(void (View::*operation)(Params...), Args&&... args)
    {
        if (view_)
            (view_->*operation)(std::forward<Args>(args)...);
    }
    // A question to the view: the neutral answer while the hub has no view.
    template <class Answer, class View, class... Params, class... Args>
    Answer AskView(Answer neutral, Answer (View::*operation)(Params...), Args&&... args)
    {
        return view_ ? (view_->*operation)(std::forward<Args>(args)...) : neutral;
    }

    // Calls the listeners (see HubListeners::Broadcast).
    template <class Call>
    void Broadcast(const Call& call) const
    {
        listeners_.Broadcast(call);
    }
    void BroadcastOrders(const std::list<ZOrderStatus>& orders) const;
    void BroadcastOrder(const ZOrderStatus& order) const;

    // Order events: merges one status into the store and fills out with what to broadcast for it;
    // false when the status contributes nothing.
    bool MergeOrder(const OMOrderStatus& status, const std::wstring& key, ZOrderStatus& out);
    bool IsAnchorKey(const std::wstring& key) const;
    // The price at which a market order of the side is filed: the best price the order would meet, the
    // other side's when only one exists, else the instrument's last price.
    double MarketOrderPrice(eOMOrderSide side) const;
    // Moves the filed order to a new price unless it stands there already (within the tolerance) or is a
    // market order; answers whether it moved.
    bool MoveOrderIfPriced(const std::wstring& key, double price);

    // The local OCO chain.
    bool AddToOCOChain(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request, int metricA, int metricB);
    OMPlaceOrder* CreateOCOPlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request) const;
    double StopLimitSecondPrice(eOMOrderSide side, double stopPrice) const;
    void ModifyOCOChainEntry(const std::wstring& key, const ZOrderRequest& request);
    void RemoveFromOCOChain(const std::wstring& key);
    void ClearOCOChain(bool notify);
    void SetOrderState(const std::wstring& key, std::int32_t state);
    // The chain entry whose place order has the key as its GUID (exact comparison), or the end.
    std::vector<ZOCOChainEntry>::iterator FindChainEntry(const std::wstring& key);

    bool IsManualFillMode() const;
    // Marks the modifications in progress of the order: the host answered them during the router's call.
    void NoteHostAnswer(const std::wstring& key);
    // Logs the transactions a merge had to leave out.
    void LogDroppedTransactions(const std::wstring& key, int dropped) const;

    // A modification whose router call is in progress (innermost last). A host event that replaces the
    // order during the call is the host's answer, which the hub's own display must not cover.
    struct ModificationInProgress {
        std::wstring key;
        bool answered = false;
    };
    std::vector<ModificationInProgress*> modificationsInProgress_;

    HubOrderStore orders_;
    std::vector<ZOCOChainEntry> ocoChain_;  // each entry owns its status
    std::unique_ptr<OMOrderStatus> ocoAnchor_;
    double lastTradePrice_ = OM_NO_PRICE;
    bool settlement_ = false;
    std::int32_t lastTradeVolume_ = Z_NO_QUANTITY;
    // One level per price, each marked with the depth event that last wrote it.
    struct StoredLevel {
        ZDOMLevel level;
        std::uint64_t event = 0;
    };
    std::map<double, StoredLevel> depth_;
    ZVolumeMap volumes_;
    HubListeners listeners_;
    RecentTrades recentTrades_;
    AccountPositionDetails positionDetails_;
    // Shared with a broadcast in progress, which keeps a replaced object alive until it ends.
    std::shared_ptr<IOrderOptionsEnablements> enablements_;
    ZSymbolInfo symbolInfo_;
    IZShellWindow* view_ = nullptr;
    IZManager* router_ = nullptr;
    COrderRoutingConnectionState connectionState_;
    std::wstring enablementStatusText_;
    int displayTradeVolumeMode_ = 0;
    std::pair<double, double> priceRange_{OM_NO_PRICE, OM_NO_PRICE};
    double changeForDay_ = 0.0;
    std::unique_ptr<ZLogger> logger_;
    std::unique_ptr<ZFormatter> formatter_;
    eZStopAction defaultStopAction_ = Z_STOP_ACTION;
    ZReservedRecord reserved_;
    bool manualModeSeenByStatus_ = false;
    bool manualModeSeenByEnablements_ = false;
    bool storedDisabled_ = true;
    bool storedEnabled_ = false;
    // Stands in for the host's enablements while the view is in manual-fill mode; never changed.
    std::shared_ptr<IOrderOptionsEnablements> allEnabled_;
    bool ocoMode_ = false;
    int stopLimitOffsetTicks_ = 0;
    bool qtyIncDecMode_ = false;
    std::unique_ptr<OMAccount> account_;
    IZGreeksProvider* greeksProvider_ = nullptr;
    IZOptionValuesProvider* optionValuesProvider_ = nullptr;

    // Depth events reuse the nodes of the stored depth and of the snapshot they broadcast, so that an
    // event that changes one level allocates nothing. A depth event that arrives during a depth
    // broadcast builds a snapshot of its own, leaving the one being broadcast alone.
    std::uint64_t depthEvent_ = 0;
    ZDOMDataEx depthSnapshot_;
    bool broadcastingDepth_ = false;
};
