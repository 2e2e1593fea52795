// Fakes around the hub: a listener that records what it receives, a router and a view that record what
// the hub asks of them, and builders of host order statuses and depth updates.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/session/NeutralView.h"
#include "module/hub/IZManager.h"
#include "module/hub/IZShellWindow.h"
#include "module/hub/ZLogger.h"
#include "module/hub/ZShellMgr.h"
#include "ordermodel/OMOrderStatusList.h"

namespace hubtest {

// What a listener saw of one order of an OnOrders list (copied during the call).
struct SeenOrder {
    // A SeenOrder holds only values and no pointer to the host's status, so a test can still read
    // it after the status has been changed or freed.
    std::wstring key;
    eOMOrderStat stat = OM_O_STAT_UNDEFINED;
    double price = 0.0;
    double previousPrice = 0.0;
    int state = 0;
    int size = 0;
    // OM_NO_PRICE marks a price that was not set, which keeps it apart from a genuine 0.0. The two
    // plain price fields above start at 0.0 instead, so compare each field with its own default.
    double primary = OM_NO_PRICE;
    double secondary = OM_NO_PRICE;
    int transactions = 0;
};

// What a listener saw of one depth entry.
struct SeenLevel {
    // These fields have no default values, so a SeenLevel has to be built with all five of them in
    // this order. A depth entry can carry a weight without a level behind it, which is why
    // hasLevel is kept apart from the sizes: zero sizes alone would not show whether a level was
    // there.
    double price;
    bool hasLevel;
    int bid;
    int ask;
    double weight;
};

// Each callback defined inline here calls Note with its own name first and stores an argument, if
// it keeps one, afterwards. Tests can therefore check the order of calls of different kinds in one
// vector and look up the values in the typed vectors.
class RecordingListener final : public IZMessenger {
public:
    // The hub keeps the plain pointer passed to Subscribe, so a listener that dies while
    // broadcasts may still come must have its hub member set beforehand. Otherwise the hub would
    // be left with a pointer to a dead object.
    ~RecordingListener();

    void OnOrders(const std::list<ZOrderStatus>& orders) override;
    void OnDomData(const ZDOMDataEx& depth) override;
    void OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal) override;
    void OnSymbolInfo(const ZSymbolInfo& symbol) override
    {
        Note("OnSymbolInfo");
        // The symbol is stored after Note returns, so an action in during does not find it yet. If
        // that action makes the hub send a second symbol B while A is being delivered, the vector
        // ends up as B, A.
        symbols.push_back(symbol.Symbol);
    }
    void OnAccountChanged(int accountId) override
    {
        Note("OnAccountChanged");
        accounts.push_back(accountId);
    }
    void OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    void OnEnablementStatus(const std::wstring& message, bool enabled, bool disabled) override;
    void OnConnectionState(const COrderRoutingConnectionState& state) override { Note("OnConnectionState"); }
    void OnResolutionFailed() override { Note("OnResolutionFailed"); }
    void OnDefaultStopActionChanged(eZStopAction action) override { Note("OnDefaultStopActionChanged"); }
    void OnStopLimitOffsetChanged(int ticks) override { Note("OnStopLimitOffsetChanged"); }
    void OnOptionProvidersChanged(int flags) override
    {
        Note("OnOptionProvidersChanged");
        // Overwrites the previous value, so only the flags of the latest call can be checked; use
        // the calls vector to see how many arrived.
        providerFlags = flags;
    }
    void OnQuantityChanged(unsigned long quantity) override { Note("OnQuantityChanged"); }
    // Only the symbol is kept, and it goes into the vector that OnSymbolInfo and OnUnderlyingPrice
    // also fill. A test that mixes these callbacks needs the calls vector to tell which one added
    // an entry.
    void OnThermometerData(const std::wstring& symbol, double, double high, double low, double, bool) override
    {
        Note("OnThermometerData");
        symbols.push_back(symbol);
    }
    // Unlike OnSymbolInfo, this does not add to symbols, so a reference symbol cannot be mistaken
    // there for the main one.
    void OnReferenceSymbolInfo(const ZSymbolInfo& symbol) override { Note("OnReferenceSymbolInfo"); }
    void OnPositionDetails(const AccountPositionDetails&, const std::vector<double>&) override
    {
        Note("OnPositionDetails");
    }
    void OnPriceRange(const std::pair<double, double>&) override { Note("OnPriceRange"); }
    void OnCancelOrdersReport(const CancelOrdersReport&) override { Note("OnCancelOrdersReport"); }
    void OnChangeForDay(double) override { Note("OnChangeForDay"); }
    void OnWorkUp(const ZWorkUp&) override { Note("OnWorkUp"); }
    void OnOptionEnablements(EOptionEnablements) override { Note("OnOptionEnablements"); }
    void OnUnderlyingPrice(double, EPriceType, int, const wchar_t* text) override
    {
        Note("OnUnderlyingPrice");
        // Building a std::wstring from a null pointer is undefined behaviour, so a null text is
        // stored as a visible placeholder. It also stays distinct from an empty text.
        symbols.push_back(text ? text : L"(null)");
    }
    void OnOptionValuesChanged() override { Note("OnOptionValuesChanged"); }
    void OnGreekTypeUpdated(EGreekType) override { Note("OnGreekTypeUpdated"); }

    // Runs during the next calls that reach this listener (of any kind).
    std::function<void()> during;
    // Unsubscribes itself from the hub when destroyed.
    IZMessageSender* hub = nullptr;

    // Callback names in order of arrival, one entry per call. Nested broadcasts started from
    // during appear here too.
    std::vector<std::string> calls;
    std::vector<std::vector<SeenOrder>> orderLists;
    std::vector<std::vector<SeenLevel>> depths;
    std::vector<ZVolumeMap> volumes;
    std::vector<std::wstring> symbols;
    std::vector<int> accounts;
    // The enablement text received and whether the object allowed everything.
    std::vector<bool> enablementsAllowAll;
    std::vector<std::wstring> statusTexts;
    std::vector<std::pair<bool, bool>> statusFlags;
    // Starts at -1 so that a test can tell "no call yet" from a call that delivered 0.
    int providerFlags = -1;

    // Gives an empty vector both before the first OnOrders call and after a call with an empty
    // list. Check the size of orderLists where that difference matters.
    std::vector<SeenOrder> LastOrders() const
    {
        return orderLists.empty() ? std::vector<SeenOrder>() : orderLists.back();
    }
    int Count(const std::string& name) const;

private:
    // Records the name and runs the during action; a callback such as OnResolutionFailed does
    // nothing else. An action that makes the hub broadcast to this listener again re-enters Note,
    // so it must clear during first if it is meant to run once.
    void Note(const std::string& name);
};

// A logger that keeps the messages and counts its deletion.
class RecordingLogger : public ZLogger {
public:
    // The counter is borrowed and is written when the logger dies. As the hub deletes the logger
    // it holds, the counter must be declared before the hub so that it outlives it.
    explicit RecordingLogger(int* deletions = nullptr) : ZLogger(L"test"), deletions_(deletions) {}
    ~RecordingLogger() override;
    void Log(LogEntryPriority priority, const wchar_t* namespaceName, const wchar_t* className,
             const wchar_t* methodName, const wchar_t* message) override;
    std::vector<std::wstring> lines;

private:
    int* deletions_;
};

// A router that records the hub's requests.
class FakeRouter : public IZManager {
public:
    // The request is held by value, so it can be inspected after the hub's own request object is
    // gone. The fields follow the parameter order of PlaceOrder.
    struct Placed {
        eOMOrderType type;
        eOMOrderSide side;
        ZOrderRequest request;
        int metricA;
        int metricB;
    };
    // The anchor is remembered by key and not by pointer, so a chain can still be checked once the
    // anchor status has been freed.
    struct Chain {
        std::vector<ZOCOChainItem> items;
        std::wstring anchorKey;  // empty without an anchor
    };

    bool PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& params, int metricA,
                    int metricB) override;
    bool PlaceOCOOrderChain(const std::vector<ZOCOChainItem>& items, const OMOrderStatus* anchor) override;
    bool ModifyOrder(const ZOrderRequest& params, const OMOrderStatus& order) override;
    bool CancelOrder(const OMOrderStatus& order) override;
    bool Reserved4(const OMOrderStatus& order) override;
    // Only records the wish; no new symbol information is sent back to the hub. A test that needs
    // the symbol to change afterwards has to deliver that itself.
    void ChangeSymbol(const std::wstring& symbol) override { changedSymbols.push_back(symbol); }
    // Returns the stop price unchanged, which amounts to an offset of zero: a stop at 100.0 gets a
    // second price of 100.0 on either side. A test about offsets needs a router that answers
    // differently.
    double GetStopLimitSecondPrice(eOMOrderSide, double stopPrice) override { return stopPrice; }
    std::int32_t Reserved7() override { return 0; }
    std::int32_t Reserved8() override { return 0; }
    void Reserved9(std::int32_t) override {}
    // Both account lookups answer null, so with this router the hub works without any account.
    OMAccount* GetAccountByFCMAcctID(const std::wstring&) override { return nullptr; }
    OMAccount* GetCurrentAccount() override { return nullptr; }
    std::wstring GetCurrentAccountMode() override { return {}; }
    void SetCurrentAccount(int) override {}
    bool IsTIEnabledForAccount(eOEMTradingInterface, int) override { return false; }
    int ShowPreferencesDialog() override { return 0; }
    void SetDocModified(int) override {}
    // Answers false and leaves no trace, so a test cannot see from this fake whether a bulk cancel
    // was requested. CancelOrder is the request to use for that.
    bool CancelOrders(eOMOrderSide, int, int, eOMParkedFlag) override { return false; }
    int ActivateOrders(eOMOrderSide, int, int) override { return 0; }
    void ResetQuantityToDefault() override {}
    // A fixed default of 1, which ResetQuantityToDefault above does not affect.
    int GetDefaultQty() override { return 1; }
    void Reserved23(std::int32_t) override {}
    void GetLastCancelReport(CancelOrdersReport&) override {}
    // Counted rather than flagged, so a start requested twice by mistake shows up as 2.
    void StartOCOMode() override { ++startOCOMode; }

    // The answers start as true, the accepting case. A test that wants the refusing path clears
    // the flag before it triggers the request.
    bool placeAnswer = true;
    bool chainAnswer = true;
    bool modifyAnswer = true;
    bool cancelAnswer = true;
    // Runs inside ModifyOrder, before it answers (host events arriving during the call).
    std::function<void()> duringModify;

    std::vector<Placed> placed;
    std::vector<Chain> chains;
    std::vector<std::wstring> modified;
    std::vector<ZOrderRequest> modifyRequests;
    std::vector<std::wstring> cancelled;
    std::vector<std::wstring> forwarded;
    std::vector<std::wstring> changedSymbols;
    int startOCOMode = 0;
};

// A view that records every call of the hub as "Name arguments".
class FakeView : public IZShellWindow {
public:
    FakeView();
    ~FakeView() override;

    // IZShellWindow
    HWND Create(HWND parent) override;
    void Attach(IZManager* router, IZShellMgr* hub) override;
    // Only the active tab goes into the text, so a difference in the other settings is not visible
    // in calls.
    void SetTabsSettings(const ZTabsSettings& tabs) override { Note("SetTabsSettings", tabs.active); }
    void GetTabsSettings(ZTabsSettings& tabs) override
    {
        Note("GetTabsSettings");
        // The getters of this view answer with fixed values, such as 3 here, 5 rows or quantity 7.
        // A test can recognise them and so prove that the hub passed on the view's answer and not
        // a default of its own.
        tabs.active = 3;
    }
    void GetMinMaxSize(SIZE* minSize, SIZE* maxSize, bool withLadder) override;
    // Copies the font as it is, without making it bold, and returns the caller's own out object.
    // The reference is therefore valid as long as that object lives.
    LOGFONTW& GetBoldShellFont(LOGFONTW& out, const LOGFONTW& in) override { return out = in; }
    // Read without being recorded, so a query for the height does not disturb an expected sequence
    // in calls.
    int GetMinimumHeight() override { return minimumHeight; }

    // IFontSizeMatcher
    unsigned int GetWidthForFont(const LOGFONTW&, bool) override { return 0; }
    unsigned int FindFontSizeForWidth(unsigned int) override { return 0; }
    unsigned int FindFontSizeForHeight(unsigned int) override { return 0; }
    unsigned int FindFontSizeForSize(const SIZE&) override { return 0; }
    unsigned int GetMinWidth() override { return 0; }
    unsigned int GetMaxWidth() override { return 0; }
    bool IsValid() override { return true; }

    // IZShellSettings
    bool Reserved0(int value) override
    {
        Note("Reserved0", value);
        return true;
    }
    void SetColorScheme(const ZColorScheme&) override { Note("SetColorScheme"); }
    // The pointer leads to a member, so it is valid only while the view lives, and later changes
    // to gridFont show through it.
    const LOGFONTW* GetGridFont() override
    {
        Note("GetGridFont");
        return &gridFont;
    }
    unsigned int GetMarketWindowRowCount() override
    {
        Note("GetMarketWindowRowCount");
        return 5;
    }
    void SetMarketWindowEnabled(bool enabled) override { Note("SetMarketWindowEnabled", enabled); }
    void SetMarketFlowVisible(bool visible) override { Note("SetMarketFlowVisible", visible); }
    void SetDOMVisible(bool visible) override { Note("SetDOMVisible", visible); }
    void SetSellColumnFirst(bool sellFirst) override { Note("SetSellColumnFirst", sellFirst); }
    void GetColumnsOrder(std::vector<int>& columns) override
    {
        Note("GetColumnsOrder");
        // Replaces whatever the caller's vector held. The order is deliberately not ascending, so
        // a sorted or defaulted result would be noticed.
        columns = {4, 0};
    }
    // Records the number of columns and not their order: {4, 0} gives "SetColumnsOrder 2".
    void SetColumnsOrder(const std::vector<int>& columns) override { Note("SetColumnsOrder", columns.size()); }
    void SetFontSet(const GridFontSet&) override { Note("SetFontSet"); }
    void SetFont(const LOGFONTW& font) override { Note("SetFont", font.lfHeight); }
    void SetMarketWindowRowCount(unsigned int rows) override { Note("SetMarketWindowRowCount", rows); }
    void SetWindowRect(const RECT* rect, bool force) override;
    void SetRadialMenuMode(int mode) override { Note("SetRadialMenuMode", mode); }
    // The call is recorded even when acceptQuantity is false, so a test can see both the attempt
    // and its refusal.
    bool SetQuantity(int quantity) override
    {
        Note("SetQuantity", quantity);
        return acceptQuantity;
    }
    int GetQuantity() override
    {
        Note("GetQuantity");
        return 7;
    }
    bool IsQuantityModified() override { return false; }
    // The symbol is left out of the record because a wide string cannot be streamed into the
    // narrow stream that Note uses. The other settings kept per symbol do the same.
    void SetScaleCompressionRatio(const std::wstring&, int ratio) override { Note("SetScaleCompressionRatio", ratio); }
    int GetScaleCompressionRatio(const std::wstring&) override
    {
        Note("GetScaleCompressionRatio");
        return 4;
    }
    void SetScaleCompressionModeState(const std::wstring&, bool on) override
    {
        Note("SetScaleCompressionModeState", on);
    }
    bool GetScaleCompressionModeState(const std::wstring&) override
    {
        Note("GetScaleCompressionModeState");
        return true;
    }
    void SetDomCompressionMode(const std::wstring&, const CDomCompressionMode& mode) override
    {
        Note("SetDomCompressionMode", mode.mode);
    }
    // Returns a reference to a member, so a test can change domMode beforehand to choose the
    // answer.
    const CDomCompressionMode& GetDomCompressionMode(const std::wstring&) override
    {
        Note("GetDomCompressionMode");
        return domMode;
    }
    void UpdateFixedRowOffset(int value) override { Note("UpdateFixedRowOffset", value); }
    void SetManualFillsEnabled(bool enabled) override { Note("SetManualFillsEnabled", enabled); }
    void SetSplitMarketEnabled(bool enabled) override { Note("SetSplitMarketEnabled", enabled); }
    void SetFastClickMode(int mode) override { Note("SetFastClickMode", mode); }
    int GetFastClickMode() override
    {
        Note("GetFastClickMode");
        return 2;
    }
    void SetDynamicMode(bool dynamic) override { Note("SetDynamicMode", dynamic); }
    bool IsDynamicMode() override
    {
        Note("IsDynamicMode");
        return true;
    }
    // The chart, symbol editor and key methods do nothing and are not recorded, so calls says
    // nothing about them.
    void ShowChartWindow(int, int) override {}
    bool IsChartWindowShown() override { return false; }
    void SetHeadsUpMenuEnabled(bool enabled) override { Note("SetHeadsUpMenuEnabled", enabled); }
    bool IsHeadsUpMenuEnabled() override
    {
        Note("IsHeadsUpMenuEnabled");
        return true;
    }
    void OpenSymbolEditor() override {}
    bool ProcessKeyDown(int) override { return false; }
    void ProcessKeyUp(int) override {}
    void SetPositionInfoVisible(int visible) override { Note("SetPositionInfoVisible", visible); }
    bool IsPositionInfoVisible() override
    {
        Note("IsPositionInfoVisible");
        return true;
    }
    void SetOTEDisplayMode(int mode) override { Note("SetOTEDisplayMode", mode); }
    int GetOTEDisplayMode() override
    {
        Note("GetOTEDisplayMode");
        return 3;
    }
    void SetDisplayTradeVolumeMode(int mode) override { Note("SetDisplayTradeVolumeMode", mode); }
    void SetBestPriceBlinking(bool on) override { Note("SetBestPriceBlinking", on); }
    void SetVolumeForLastTradeDisplayMode(int mode) override { Note("SetVolumeForLastTradeDisplayMode", mode); }
    void SetWatermarksMode(int mode) override { Note("SetWatermarksMode", mode); }
    void SetPanelRowVisible(int row, bool visible) override { Note("SetPanelRowVisible", row, visible); }
    void SetQuantityButtons(const std::vector<std::int32_t>& q) override { Note("SetQuantityButtons", q.size()); }
    void SetGradient(bool gradient) override { Note("SetGradient", gradient); }
    void Reserved49(int value) override { Note("Reserved49", value); }
    void Reserved50(int value) override { Note("Reserved50", value); }
    void Reserved51(int value) override { Note("Reserved51", value); }
    void Reserved52(int value) override { Note("Reserved52", value); }
    void Reserved53(int value) override { Note("Reserved53", value); }
    void SetKeyboardTradingEnabled(bool enabled) override { Note("SetKeyboardTradingEnabled", enabled); }
    // Not recorded, unlike the setters around it; do not expect it in calls.
    void SetTotalVolumeEnabled(bool) override {}
    // Answers from the member without a record, so the hub may ask as often as it likes without
    // changing an expected call list.
    bool IsManualFillMode() override { return manualFill; }
    void SetQtyEntryDisplayMode(int mode) override { Note("SetQtyEntryDisplayMode", mode); }
    void SelectPriceRow(double price) override { Note("SelectPriceRow", price); }
    void SetInsideMarketButtonsVisible(bool visible) override { Note("SetInsideMarketButtonsVisible", visible); }
    void SetBuySellButtonsVisible(bool visible) override { Note("SetBuySellButtonsVisible", visible); }
    void Reserved61(int value) override { Note("Reserved61", value); }
    void Reserved62(int value) override { Note("Reserved62", value); }
    void SetOptionModelButtonVisible(bool visible) override { Note("SetOptionModelButtonVisible", visible); }
    void SetGreeksVisible(bool visible) override { Note("SetGreeksVisible", visible); }
    void SetUnderlyingPriceVisible(bool visible) override { Note("SetUnderlyingPriceVisible", visible); }
    void SetMarketMovementIndicationVisible(bool visible) override
    {
        Note("SetMarketMovementIndicationVisible", visible);
    }
    // The answer depends on the option alone: option 2 gives 0 and any other gives 1, whatever the
    // value. Having both results available shows whether the hub returns the view's answer.
    int SetTradingOption(int option, int value) override
    {
        Note("SetTradingOption", option, value);
        return option == 2 ? 0 : 1;
    }
    // The five flags are written in parameter order, so true, false, true, false, false becomes
    // "SetCancelButtonsVisible 1 0 1 0 0".
    void SetCancelButtonsVisible(bool a, bool b, bool c, bool d, bool e) override
    {
        Note("SetCancelButtonsVisible", a, b, c, d, e);
    }
    void GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out) override;
    void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy&) override { Note("SetOrderDurationFillPolicy"); }
    void EnableIcebergs(bool enable) override { Note("EnableIcebergs", enable); }

    // Answers and state.
    bool manualFill = false;
    bool acceptQuantity = true;
    bool createWindow = true;
    int minimumHeight = 0;
    SIZE minSize{100, 200};
    SIZE maxSize{800, 900};
    LOGFONTW gridFont{};
    CDomCompressionMode domMode{-2};

    HWND window = nullptr;
    IZManager* attachedRouter = nullptr;
    IZShellMgr* attachedHub = nullptr;
    std::vector<std::string> calls;

private:
    // Appends each argument after a space, from left to right; without arguments the text is just
    // the name. Booleans print as 1 or 0, so SetPanelRowVisible(2, true) gives "SetPanelRowVisible
    // 2 1". Floating values use the stream's default six significant digits: 4325.25 stays whole,
    // while 12345.75 would be recorded as 12345.8.
    template <class... Args>
    void Note(const char* name, const Args&... args)
    {
        std::ostringstream text;
        text << name;
        ((text << ' ' << args), ...);
        calls.push_back(text.str());
    }
};

// A top-level window to be the view's parent; destroyed with the object.
using ParentWindow = vexa::host::ParentWindow;

// Host order statuses, owned until the builder goes.
class Orders {
public:
    // References returned by Make end here. Declare the builder before anything that keeps
    // pointers to its statuses, so that it is destroyed after them.
    ~Orders();
    // A status of the kind of the type (1 market, 2 limit, 3 stop, 4 stop-limit) whose place order has the
    // GUID text, side, price (the primary one) and size.
    OMOrderStatus& Make(const std::wstring& guid, eOMOrderType type, eOMOrderSide side, double price, int size = 1,
                        eOMOrderStat stat = OM_O_STAT_IN_ORDER_BOOK);
    static void AddTransaction(OMOrderStatus& status, const wchar_t* id);
    // A list of the statuses (null entries where a status is null); the list owns nothing.
    static std::unique_ptr<OMOrderStatusList> List(std::initializer_list<OMOrderStatus*> statuses);

private:
    // Holds pointers and not objects, so a status stays at its address when later calls of Make
    // enlarge the vector.
    std::vector<OMOrderStatus*> made_;
};

// A depth update of (price, bid, ask) rows; the update's levels live as long as the builder.
class DepthUpdate {
public:
    // Returns the builder so that rows can be chained. The default of lastTradeHere is false,
    // although a newly created ZDOMLevel starts with true.
    DepthUpdate& Level(double price, int bid, int ask, bool lastTradeHere = false);
    DepthUpdate& LastTrade(double price)
    {
        // A later call replaces the price; an update carries a single last trade.
        update.lastTradePrice = price;
        return *this;
    }
    ZDOMUpdate update;

private:
    // A deque does not move its elements when it grows at the end. With a vector, adding a row
    // could leave the update pointing at freed levels.
    std::deque<ZDOMLevel> levels_;
};

// A hub connected, with a router and a view attached (without their windows) and a listener.
struct HubWithView {
    HubWithView();
    // The hub is constructed first and destroyed last, so the router, view, parent and listener
    // are already gone when its destructor runs.
    ZShellMgr hub;
    FakeRouter router;
    FakeView view;
    ParentWindow parent;
    RecordingListener listener;
};

SeenOrder Seen(const ZOrderStatus& order);

}  // namespace hubtest
