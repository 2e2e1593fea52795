// ZShell, the window of one trading view: an AX dialog over template 26006 that makes the main ladder
// and the market-window ladder inside its WM_INITDIALOG, holds the parts of the view that its factory
// makes (order-entry panels, position row, tab row, radial menu), keeps the per-view settings and pushes
// each one to the children that show it.
//
// Life: constructed (no window) -> attached to the router and the hub (Attach) -> created (Create; a
// ladder or part that cannot be made destroys the window and Create answers null) -> sized by
// SetWindowRect -> destroyed by the control, the window first.
//
// Every operation skips a part, row, router or hub that does not exist. A failed call into a ladder's
// grid raises _com_error: every window message of the shell catches it and ends there.
#pragma once

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "controls/IZWnd.h"
#include "controls/ZCommand.h"
#include "controls/ZControlPanel.h"
#include "controls/ZDatamodule.h"
#include "controls/ZPanelColors.h"
#include "controls/ZSplitter.h"
#include "grid/CStudySubscription.h"
#include "grid/ZGrid.h"
#include "module/hub/IZShellHolder.h"
#include "module/hub/IZShellObject.h"
#include "module/hub/IZShellWindow.h"
#include "module/typelib/VexaAxEnums.h"
#include "platform/atl/atl.h"
#include "platform/core/entry_depth.h"
#include "platform/mfc/wnd.h"
#include "shell/CScrollToOrderButtonsManager.h"
#include "shell/DornOrderModifierShowBtn.h"
#include "shell/IZShellGridEvents.h"
#include "shell/ZCompressionSettings.h"
#include "shell/ZLadderInteraction.h"
#include "shell/ZOrderActionLogFormatter.h"
#include "shell/ZOrderRoad.h"
#include "shell/ZPositionMgr.h"
#include "shell/ZShellAdapters.h"
#include "shell/ZShellArguments.h"
#include "shell/ZShellHeadsUp.h"
#include "shell/ZShellKeys.h"
#include "shell/ZShellLadderEvents.h"
#include "shell/ZShellLayoutBatch.h"
#include "shell/ZShellOperations.h"
#include "shell/ZShellTips.h"
#include "shell/ZStackedOrders.h"
#include "shell/ZViewSettings.h"
#include "shell/faces/IZActionController.h"
#include "shell/faces/IZOrderGrid.h"
#include "shell/faces/IZShellParts.h"
#include "shell/faces/IZStackedPopupController.h"
#include "tools/quantity/CQuantityParser.h"

// Module-local: the shell holds its ladders.
#pragma GCC visibility push(hidden)

class DornSiteService;

class ZShell : public CAxDialogImpl<ZShell, CWindow>,
               public IZShellWindow,
               public IZCommandExecutioner,
               public IZWnd,
               public ZOrderActionLogFormatter<ZShell>,
               public IZSiteServiceHolder,
               public IZStackedPopupController,
               public IZActionController {
public:
    enum { IDD = 26006 };
    // The placeholders of the two ladders and the order-modifier show button.
    static constexpr int kMainLadderPlace = 26020;
    static constexpr int kMarketLadderPlace = 26022;
    static constexpr int kModifierButton = 26026;
    // The message that tells the parent window the view's size limits may have changed.
    static constexpr UINT kMinMaxSizeChangedMessage = 0x1405;
    static constexpr UINT kLiquidateMenuMessage = WM_USER + 100;
    static constexpr UINT kQuantityToPositionMessage = WM_USER + 101;

    // The providers manager of the host's studies, the default colour table of both ladders, the
    // router's holder face (null without one) and the factory of the view's parts (null: none).
    ZShell(ITRIProvidersManager* providers, const ZColorScheme& colours, IZShellHolder* holder, IZShellParts* parts);
    ~ZShell() override;
    ZShell(const ZShell&) = delete;
    ZShell& operator=(const ZShell&) = delete;

    // The site of the host calls (not owned); the control's initialisation sets it.
    void SetSiteService(DornSiteService* site) { site_ = site; }
    // Runs the action once the current entry has ended, after the host's events that the control held
    // while it called the host (module/site/HostEventHold.h): code that reads what the host changes from
    // inside a call reads it there. Dropped when the shell goes first.
    void AfterHeldHostEvents(std::function<void()> action) { afterEntries_.Run(std::move(action)); }

    // IZShellWindow
    HWND Create(HWND parent) override;
    void Attach(IZManager* router, IZShellMgr* hub) override;
    void SetTabsSettings(const ZTabsSettings& tabs) override;
    void GetTabsSettings(ZTabsSettings& tabs) override;
    void GetMinMaxSize(SIZE* minSize, SIZE* maxSize, bool withLadder) override;
    LOGFONTW& GetBoldShellFont(LOGFONTW& out, const LOGFONTW& in) override;
    int GetMinimumHeight() override;

    // IFontSizeMatcher: the fitter's answers, or the main ladder's smallest size while it has none.
    unsigned int GetWidthForFont(const LOGFONTW& font, bool remeasure) override;
    unsigned int FindFontSizeForWidth(unsigned int width) override;
    unsigned int FindFontSizeForHeight(unsigned int height) override;
    unsigned int FindFontSizeForSize(const SIZE& size) override;
    unsigned int GetMinWidth() override { return fitter_.GetMinWidth(); }
    unsigned int GetMaxWidth() override { return fitter_.GetMaxWidth(); }
    bool IsValid() override { return fitter_.IsValid(); }

    // IZShellSettings
    bool Reserved0(int) override { return false; }
    void SetColorScheme(const ZColorScheme& scheme) override;
    const LOGFONTW* GetGridFont() override;
    unsigned int GetMarketWindowRowCount() override { return settings_.Get().marketWindowRows; }
    void SetMarketWindowEnabled(bool enabled) override;
    void SetMarketFlowVisible(bool visible) override;
    void SetDOMVisible(bool visible) override;
    void SetSellColumnFirst(bool sellFirst) override;
    void GetColumnsOrder(std::vector<int>& columns) override;
    void SetColumnsOrder(const std::vector<int>& columns) override;
    void SetFontSet(const GridFontSet& fontSet) override;
    void SetFont(const LOGFONTW& font) override;
    void SetMarketWindowRowCount(unsigned int rows) override;
    void SetWindowRect(const RECT* rect, bool force) override;
    void SetRadialMenuMode(int mode) override;
    bool SetQuantity(int quantity) override { return SetQuantityValue(quantity, false); }
    int GetQuantity() override;
    bool IsQuantityModified() override;
    void SetScaleCompressionRatio(const std::wstring& symbol, int ratio) override;
    int GetScaleCompressionRatio(const std::wstring& symbol) override;
    void SetScaleCompressionModeState(const std::wstring& symbol, bool enabled) override;
    bool GetScaleCompressionModeState(const std::wstring& symbol) override;
    void SetDomCompressionMode(const std::wstring& symbol, const CDomCompressionMode& mode) override;
    const CDomCompressionMode& GetDomCompressionMode(const std::wstring& symbol) override;
    void UpdateFixedRowOffset(int unused) override;
    void SetManualFillsEnabled(bool enabled) override;
    void SetSplitMarketEnabled(bool enabled) override;
    void SetFastClickMode(int mode) override;
    int GetFastClickMode() override { return settings_.Get().fastClickMode; }
    void SetDynamicMode(bool dynamic) override;
    bool IsDynamicMode() override { return settings_.Get().dynamicMode; }
    void ShowChartWindow(int mode, int argument) override;
    // No chart window is ever made: always false.
    bool IsChartWindowShown() override { return false; }
    void SetHeadsUpMenuEnabled(bool enabled) override { settings_.Set(&ZViewSettings::headsUpMenu, enabled); }
    bool IsHeadsUpMenuEnabled() override { return settings_.Get().headsUpMenu; }
    void OpenSymbolEditor() override;
    bool ProcessKeyDown(int key) override;
    void ProcessKeyUp(int key) override;
    void SetPositionInfoVisible(int visible) override;
    bool IsPositionInfoVisible() override { return settings_.Get().positionVisible; }
    void SetOTEDisplayMode(int mode) override;
    int GetOTEDisplayMode() override;
    void SetDisplayTradeVolumeMode(int mode) override;
    void SetBestPriceBlinking(bool blinking) override;
    void SetVolumeForLastTradeDisplayMode(int mode) override;
    void SetWatermarksMode(int mode) override;
    void SetPanelRowVisible(int row, bool visible) override;
    void SetQuantityButtons(const std::vector<std::int32_t>& quantities) override;
    void SetGradient(bool gradient) override;
    void Reserved49(int) override {}
    void Reserved50(int) override {}
    void Reserved51(int) override {}
    void Reserved52(int) override {}
    void Reserved53(int) override {}
    void SetKeyboardTradingEnabled(bool enabled) override { settings_.Set(&ZViewSettings::keyboardTrading, enabled); }
    void SetTotalVolumeEnabled(bool enabled) override;
    bool IsManualFillMode() override { return settings_.Get().manualFill; }
    void SetQtyEntryDisplayMode(int) override {}
    void SelectPriceRow(double price) override;
    void SetInsideMarketButtonsVisible(bool visible) override;
    void SetBuySellButtonsVisible(bool visible) override;
    void Reserved61(int) override {}
    void Reserved62(int) override {}
    void SetOptionModelButtonVisible(bool visible) override;
    void SetGreeksVisible(bool visible) override;
    void SetUnderlyingPriceVisible(bool visible) override;
    void SetMarketMovementIndicationVisible(bool visible) override;
    int SetTradingOption(int option, int value) override;
    void SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                 bool cancelGlobal) override;
    void GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out) override
    {
        out = settings_.Get().durationFillPolicy;
    }
    void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) override;
    void EnableIcebergs(bool enable) override;

    // IZMessenger: the effective modes follow the account and the enablements.
    void OnAccountChanged(int accountId) override;
    void OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    void OnCancelOrdersReport(const CancelOrdersReport& report) override;
    void OnDefaultStopActionChanged(eZStopAction action) override;

    // IZCommandExecutioner: every command of the view's buttons; always true.
    bool Execute(int command, int argument) override;

    // ---- The order road: ladder events, order requests, commands, stacked orders, fan-out ----

    // The handlers of the ladders', the tab row's and the position row's events (the adapters reach them
    // through ladderEvents_).
    void OnGridKeyDown(const ZLadderKeyEvent& event);
    void OnGridKeyUp(const ZLadderKeyEvent& event);
    void ScrollLadder(int notches);
    bool CanAcceptTypedKey(const ZLadderKeyEvent& event);
    void OnMainGridMouseDown(const ZLadderPointerEvent& press);
    void OnMarketWindowMouseDown(const ZLadderPointerEvent& press);
    void OnMainGridDoubleClick(int row, int column);
    void OnMainGridMouseUp(const ZLadderPointerEvent& release);
    void OnMarketWindowMouseUp(const ZLadderPointerEvent& release);
    void OnGridMouseMove(const ZLadderPointerEvent& move);
    void OnGridNcLButtonDown(POINT point);
    void OnGridNcMouseMove(POINT point);
    void OnGridModeChanged(bool relayout);
    void OnGridFocusLost();
    ZCellLayoutSettingsPtr MakeCellLayoutSettings(FontHeightSource fontHeight);
    bool FindDropTarget(const ZLadderDropEvent& drop, int& column, int& row);
    void GetClickOrderTypes(double& price, double& reference, double& bid, double& ask, ZOrderType& buy,
                            ZOrderType& sell);
    bool IsActionCell(int row, int column);
    void MirrorHoverToMarketWindow(double price, bool columnIsBuy, bool flag);
    bool IsOrderEntryActive();
    bool CanDragCell(const ZLadderPointerEvent& start, EColumnType column, ZOrderType& left, ZOrderType& right,
                     int& quantity);
    void OnDragDropOrder(const ZLadderDropEvent& drop);
    void OnDragCancelled();
    void CollectActionOrders(std::list<std::wstring>& orders);
    void OnModifyModeChanged(bool modify);
    bool IsFastClickCell(int row, int column, int button);
    void ChangeViewSymbol(const std::wstring& symbol);
    void OnTabSwitching();

    // The same handlers with the arguments the ladder's faces give, the modifier keys and the cursor
    // those the input state holds now.
    void OnGridKeyDown(int key, int shift);
    void OnGridKeyUp(int key, int shift);
    bool CanAcceptTypedKey(int key, int shift);
    void OnMainGridMouseDown(int row, int column, int button, bool cellEnabled, bool modeConsulted, bool notHoverClick);
    void OnMarketWindowMouseDown(int row, int column);
    void OnMainGridMouseUp(int button);
    void OnMarketWindowMouseUp(int button);
    bool FindDropTarget(int& column, int& row, bool outside);
    bool CanDragCell(EColumnType column, ZOrderType& left, ZOrderType& right, int& quantity);
    void OnDragDropOrder(EColumnType target);

    // Price sources: the best bid and ask of the hub's depth; no price without them.
    double GetPriceForBuy();
    double GetPriceForSell();
    // Fills the prices that hold none; false when the price itself stays missing.
    bool FillMarketPrices(double& price, double& reference, double& bid, double& ask);

    // Order types from the view's settings, the enablements and the modifier keys held now.
    int GetSingleModifierKey();
    ZOrderType GetLimitOrderType();
    ZOrderType GetPreferredStopOrderType(bool ctrlAware);
    void GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right);
    void ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled, double price,
                             double reference, double bid, double ask);
    void SwapLimitAndStop(ZOrderType& type);
    void GetFastClickOrderTypes(ZOrderType* first, ZOrderType* second, bool allowCtrl);
    // The types a click or drag on the ladder places now, in column order.
    void GetClickOrderTypes(ZOrderType* left, ZOrderType* right, bool applyEnablements);
    // How much of the main ladder RefreshClickOrderTypes refills: every row, or only the cells whose
    // order-type texts changed (a mouse move, which mostly changes nothing), or every row only when the
    // click order types differ from the last full refill's (a depth event, which the ladder has applied
    // itself).
    enum class ERowRefill { eAllRows, eChangedTypes, eIfTypesChanged };
    // The order-type indicator, the drag's types and the ladder's rows after anything that changes them.
    void RefreshClickOrderTypes(ERowRefill refill = ERowRefill::eAllRows);

    // Order requests; each needs the hub. A refused type or side shows the refused-order box.
    void PlaceOrderAtPrice(eOMOrderSide side, const ZOrderType& type, double price, int quantity,
                           OrderInterfaceType gesture);
    void PlaceColumnOrder(int columnKey, const ZOrderType& left, const ZOrderType& right, double price, int quantity,
                          OrderInterfaceType gesture);
    void PlaceMarketOrderFromButton(bool otherColumnFirst, OrderInterfaceType gesture);
    void PlaceInsideOrderFromButton(bool buy, bool atBid, OrderInterfaceType gesture, eOMAggressiveFlag aggressive);
    void PlaceKeyboardOrder(int arrowKey, const ZOrderType& type, bool crossSpread);
    void PlaceFastClickOrder(int row, int column, bool rightButton);
    // The single exit of every placed order: the hub's answer.
    bool SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request, OrderInterfaceType interfaceType);
    void ShowRefusedOrderBox();
    bool IsKeyboardTradingAllowed(int gridModeId);
    OrderInterfaceType GetInterfaceType(EZOrderGesture gesture);

    // The modify mode of working orders (ladder mode 5).
    void EnterModifyMode(const std::list<std::wstring>& orders);
    void LeaveModifyMode(bool apply);
    void AdjustAggressiveForBond(const std::wstring& order, ZOrderRequest& request);
    // source is one of EZCancelSource (the Delete key, a drop out of the order columns, a right click).
    void CancelActionOrders(int modeId, int source);
    const std::list<std::wstring>& GetModifyList() const { return modifyList_; }
    tools::CQuantityParser& GetModifyQuantityParser() { return modifyQuantity_; }

    // Drags of new orders.
    bool IsSweepDrag() const;
    int GetDragQuantity(double price);
    int GetSweepQuantity(double price);
    bool IsNearInsideMarket(double price);
    int GetDragSourceColumn() const { return interaction_.GetDragSourceColumn(); }
    const ZLadderInteraction& GetInteraction() const { return interaction_; }

    // The command executor's steps.
    void OnQuantityCommand(int command, int value, bool relative);
    void ChangeQuantity(int value, bool relative);
    void ChangeSelectedOrderQuantity(int value, bool relative);
    void ResetView(bool recenter, bool markCtrlUsed);
    void StartCommandHighlight(int command);
    bool IsCommandHighlighted() const { return highlight_; }
    static constexpr UINT_PTR kCommandTimer = 2;

    // IZStackedPopupController
    void OnPopupClosed() override;
    double GetPopupPrice() const override;
    int GetPopupSide() const override;
    // IZActionController
    void SetActiveAction(IZOrderGrid* grid) override { stacked_.SetActiveAction(grid); }
    void ClearActiveAction(IZOrderGrid*) override { stacked_.ClearActiveAction(); }
    bool PreTranslateKeyMessage(HWND sender, UINT message, UINT key, UINT repeatCount, UINT flags) override;
    void ExecuteKey(UINT key) override;
    void StartDragAtCurrentCell() override;
    void DragOverMouseCell() override;
    void DropAtMouseCell() override;
    void CloseStackedPopup() override { stacked_.Hide(); }
    void SelectCurrentRow(const std::wstring& orderId) override;
    void HighlightOrder(const std::wstring& orderId) override;
    bool IsModifyMode() const override;
    // The stacked-orders window: opened at the current cell when it holds two or more orders.
    void ShowStackedOrdersPopup();
    // Hides the window when it is shown; false when it was not.
    bool HideStackedPopup() { return stacked_.Hide(); }
    bool BringStackedPopupToFront() { return stacked_.BringToFront(); }
    IZOrderGrid* GetBusyOrderGrid() const { return stacked_.GetBusyOrderGrid(); }
    bool HasBusyOrderGrid() const { return GetBusyOrderGrid() != nullptr; }
    void ShowTypedQuantity(int quantity, const std::wstring& text, int filled);
    void RestoreModifiedOrderQuantity();
    std::wstring FormatPriceText(double price, std::uint8_t format1, std::uint8_t format2);
    bool IsQuantityEntryKey(UINT key);
    IZStackedOrderWnd* GetStackedOrderWnd() const { return stacked_.GetWnd(); }

    // IZMessenger: the fan-out the children cannot do alone.
    void OnOrders(const std::list<ZOrderStatus>& orders) override;
    void OnDomData(const ZDOMDataEx& depth) override;
    void OnSymbolInfo(const ZSymbolInfo& symbol) override;
    void OnConnectionState(const COrderRoutingConnectionState& state) override;

    // ---- end of the order road ----

    // IZWnd: the root of the parts' layout.
    SIZE GetPreferredSize(const LOGFONTW*) override { return SIZE{0, 0}; }
    void Move(const RECT&) override {}
    // Re-measures, lays the view out and places the market window again.
    void RequestLayout() override;

    // The router's preferences batch (the control hands it to the router).
    ZShellLayoutBatch& GetLayoutBatch() { return layoutBatch_; }
    HWND GetShellWindow() const { return m_hWnd; }
    // Unless a batch runs, the fitter measures the parts again with the main ladder's font.
    void OnSettingsChanged() { layoutBatch_.OnSettingsChanged(); }

    // IZSiteServiceHolder
    DornSiteService* GetSiteService() const override { return site_; }

    // The order-action log's view of the main ladder.
    IZShellMgr* GetShellMgr() { return hub_; }
    EColumnType GetLogColumnType(int column) { return main_.GetColumnType(column); }
    int GetLogRowMarketPosition(int row) { return main_.GetRowMarketPosition(row); }
    double GetLogCurrentRowPrice() { return main_.GetCurrentRowPrice(); }
    int GetLogModeId() { return main_.GetModeId(); }
    int GetLogCurrentRow();

    // ---- Keyboard trading, the radial menu and the ladder tips: the shell's parts ----
    // The radial menu's order callback is PlaceOrder, both quantity parsers' result callback
    // ApplyTypedQuantity.
    IZShellHolder* GetShellHolder() const { return holder_; }
    bool IsStackedPopupVisible() const { return stacked_.IsVisible(); }
    ZGrid& LadderOf(EZShellLadder ladder) { return ladder == EZShellLadder::eMain ? main_ : market_; }
    ZKeyboardTrading& GetKeyboardTrading() { return keys_; }
    ZHeadsUpOrders& GetHeadsUpOrders() { return headsUp_; }
    ZLadderTips& GetTips() { return tips_; }
    // The parts' members that the shell's other members call.
    void OnTradingKey(int key, int modeId) { keys_.OnTradingKey(key, modeId); }
    void OnNavigationKey(int key, int modeId) { keys_.OnNavigationKey(key, modeId); }
    void LineKey(int key, int modeId) { keys_.LineKey(key, modeId); }
    void PageKey(int key, int modeId) { keys_.PageKey(key, modeId); }
    void MoveCursorRows(int rows, int modeId) { keys_.MoveCursorRows(rows, modeId); }
    void ArrowTrade(int key, int modeId) { keys_.ArrowTrade(key, modeId); }
    void BrowseOrdersKey(int key) { keys_.BrowseOrdersKey(key); }
    void ModifyModeKey(int key) { keys_.ModifyModeKey(key); }
    void FeedQuantityKey(int key, tools::CQuantityParser& parser) { keys_.FeedQuantityKey(key, parser); }
    void ApplyTypedQuantity(tools::CQuantityParser& parser) { keys_.ApplyTypedQuantity(parser); }
    void GoToNearestOrder(int modeId) { keys_.GoToNearestOrder(modeId); }
    const ZNearestOrder* ChooseNearestOrder(int modeId, const ZNearestOrder* sell, const ZNearestOrder* buy)
    {
        return keys_.ChooseNearestOrder(modeId, sell, buy);
    }
    void GoToOrder(int modeId, const ZNearestOrder& candidate) { keys_.GoToOrder(modeId, candidate); }
    void ShowHeadsUpMenu(HWND owner, int x, int y) { headsUp_.ShowHeadsUpMenu(owner, x, y); }
    void FillMenuHeader(IZgMenu& menu) { headsUp_.FillMenuHeader(menu); }
    void PlaceOrder(const PlaceOrderInfo& info) { headsUp_.PlaceOrder(info); }
    void PlaceOrderWithStopAction(eZStopAction action, eOMOrderSide side, ZOrderRequest& request,
                                  OrderInterfaceType gesture, bool& sent)
    {
        headsUp_.PlaceOrderWithStopAction(action, side, request, gesture, sent);
    }
    void UpdateMenuTicket(const std::wstring& orderId, const OMOrderStatus& order)
    {
        headsUp_.UpdateMenuTicket(orderId, order);
    }
    void SendCommandToParent() { headsUp_.SendCommandToParent(); }
    void ShowCellOrders(int column, int row, bool keep) { tips_.ShowCellOrders(column, row, keep); }
    void ShowOrderTip(int column, int row, bool onHover) { tips_.ShowOrderTip(column, row, onHover); }
    void ShowStudyBox(int column, int row, bool onHover) { tips_.ShowStudyBox(column, row, onHover); }
    void ToggleStudyBox(int column, int row, bool onHover) { tips_.ToggleStudyBox(column, row, onHover); }
    void HideOrderTip() { tips_.HideOrderTip(); }
    void HideStudyBox() { tips_.HideStudyBox(); }
    void ArmDomTip(ZGrid& ladder, int column, int row) { tips_.ArmDomTip(ladder, column, row); }
    void EndTips() { tips_.EndTips(); }
    // ---- end of keyboard trading, the radial menu and the ladder tips ----

    // The quantity road: the order quantity into the parser and from there to every view of it.
    bool SetQuantityValue(double quantity, bool modifiedMark);
    bool ApplyQuantity(tools::CQuantityParser* parser, bool modifiedMark);

    // The main ladder's modes: the market mode of the family (7 dynamic, else 0), and the browse mode
    // (8 dynamic while the current row lies in the centre range, else 1).
    void ApplyBaseGridMode();
    void UpdateBrowseMode();
    bool IsCurrentRowInCentreRange();
    // With true, the keyboard focus goes to the main ladder's window and its DOM tips end.
    void FocusMainGrid(bool focus);

    // The panel callbacks of the order options and the compression buttons.
    void ChangeDurationFillPolicy(const ZDurationFillPolicyType& choice);
    void ChangeDefaultStopAction(eZStopAction action);
    void ChangeOrderSpecPropPanelShowMode(bool minimize);
    void ChangeManualFillMode(bool on);
    void ChangeGreekType(EGreekType greek);
    void SelectOptionModel(HWND parent);
    bool ExecuteChainCommand(ZChainCommand command);
    void SetScaleCompression(bool on);
    int GetCurrentScaleCompressionRatio();
    bool GetCurrentScaleCompressionModeState();
    CDomCompressionMode GetCurrentDomCompressionMode();
    void SetDomCompression(bool compress);
    bool IsSplitMarketEnabled() const { return settings_.Get().splitMarket; }
    // The manual-fill flag, to both ladders.
    void SetManualFillMode(bool on);
    void UpdateScaleCompression(const std::wstring& symbol, const ScaleCompressionSetting& setting);
    void UpdateDomCompression(const std::wstring& symbol, const CDomCompressionMode& mode);

    // The effective modes: the fast-click preference less what the current account may not do (no
    // router, rights or account: none), and the dynamic-mode preference.
    void UpdateEffectiveFastClickMode();
    void UpdateEffectiveDynamicMode() { settings_.Set(&ZViewSettings::dynamicMode, settings_.Get().dynamicPreference); }

    // Font fitting of the panels.
    void MakeFontForWidth(LOGFONTW& font, int width);
    bool FitFontToWidth(int width);
    void ApplyFont(const LOGFONTW& font, bool invalidate);
    int ComputeMinimumHeight(int width);
    // Sends 0x1405 to the parent and tells the host.
    virtual void NotifyMinMaxSizeChange();
    void UpdateVolumeColumns();
    static EDialogResult ShowMessageBox(ZShell* shell, const std::wstring& title, const std::wstring& message,
                                        EMessageBoxButtons buttons, EMessageBoxIcon icon);

    // Layout, market window and the splitter between the ladders.
    // Places every child; forceFit goes to the ladders' fitting, splitterPosition is -1 or the screen y
    // to which the boundary between the ladders was dragged, freezeDrawing repaints the view once at
    // the end.
    void RecalcLayout(bool forceFit, int splitterPosition, bool chartSplitterDrag, bool freezeDrawing);
    // A warning in the host's log for each host text longer than a tab's caption shows (the tab row cuts
    // it to IZTabControlRow::kLongestCaption).
    void LogCutTabTexts(const wchar_t* method, std::span<const std::wstring> texts);
    // A host's rectangle for the view's window as the layout can lay it out: its sides taken apart in 64
    // bits, its place and size held within 16-bit coordinates.
    static RECT LayoutRect(const RECT& host);
    // The client area holds the minimum size and the minimum height.
    bool IsMinimumSizeMet();
    // The hub's centre of the depth for the tick size, else the last price; no price without a hub.
    double GetMarketCenterPrice();
    // Shows or hides the market window; a valid price becomes the main ladder's top row afterwards.
    void ShowMarketWindow(bool show, double price);
    void SwapMarketWindowSide();
    // Decides whether the market window shows, on which side, and where the main ladder scrolls.
    void UpdateMarketWindow();
    bool IsMarketWindowAbove() const { return marketWindowAbove_; }
    // The order side a scroll-to-order strip's action stands for.
    static int ScrollButtonSide(int action) { return ::ScrollButtonSide(action); }
    // The splitter between the ladders, in screen coordinates. The cancel road (a focus or capture lost)
    // erases the band and lays nothing out.
    bool HitTestGridSplitter(POINT point);
    void UpdateSplitterCursor(POINT point);
    void BeginGridSplitterDrag(POINT point);
    void TrackGridSplitterDrag(POINT point);
    void EndGridSplitterDrag();
    void CancelGridSplitterDrag();
    bool IsGridSplitterDragging() const { return splitterDragging_; }
    const RECT& GetGridSplitterBand() const { return splitterRect_; }
    CScrollToOrderButtonsManager<ZShell>& GetScrollButtons() { return scrollButtons_; }
    DornOrderModifierShowBtn& GetModifierButton() { return modifierButton_; }

    // The ladders and parts, for the layout and the tests.
    ZGrid& GetMainGrid() { return main_; }
    ZGrid& GetMarketGrid() { return market_; }
    ZDatamodule& GetDatamodule() { return document_; }
    CWnd& GetWnd() { return wnd_; }
    IZTrelvoCtrlPanel* GetPanelA() const { return panelA_.get(); }
    IZTrelvoCtrlPanel* GetPanelB() const { return panelB_.get(); }
    IZTabControlRow* GetTabRow() const { return tabRow_.get(); }
    IZPositionInformationRow* GetPositionRow() const { return positionRow_.get(); }
    IZgMenu* GetRadialMenu() const { return radialMenu_.get(); }
    ZPositionMgr& GetFitter() { return fitter_; }
    tools::CQuantityParser& GetQuantityParser() { return quantity_; }
    const std::vector<std::int32_t>& GetQuantityButtons() const { return settings_.Get().quantityButtons; }
    bool IsSweepMode() const { return settings_.Get().sweep; }
    bool IsKeyboardTradingEnabled() const { return settings_.Get().keyboardTrading; }
    int GetFastClickPreference() const { return settings_.Get().fastClickPreference; }
    int GetDisplayTradeVolumeMode() const { return settings_.Get().displayTradeVolume; }
    int GetDefaultStopAction() const { return settings_.Get().defaultStopAction; }
    int GetChartMode() const { return settings_.Get().chartMode; }
    const ZOrderDurationFillPolicy& GetDurationFillPolicy() const { return settings_.Get().durationFillPolicy; }
    const std::wstring& GetFontFace() const { return settings_.Get().fontFace; }
    IZManager* GetRouter() const { return router_; }

    BEGIN_MSG_MAP(ZShell)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnCloseCommand)
        COMMAND_ID_HANDLER(IDCANCEL, OnCloseCommand)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyMessage)
        MESSAGE_HANDLER(WM_KEYUP, OnKeyMessage)
        MESSAGE_HANDLER(kLiquidateMenuMessage, OnLiquidateMenuPopup)
        MESSAGE_HANDLER(kQuantityToPositionMessage, OnSetQuantityToPosition)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnCloseCommand(WORD, WORD, HWND, BOOL&) { return 0; }
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&);
    // Keys that reach the shell's own window go to the main ladder's grid.
    LRESULT OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL&);
    LRESULT OnLiquidateMenuPopup(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSetQuantityToPosition(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnEraseBkgnd(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL& handled);
    // Timer 2 ends the command highlight.
    LRESULT OnTimer(UINT, WPARAM id, LPARAM, BOOL& handled);

private:
    // Takes the shell and its rows' messengers off the hub they were subscribed to; the ladders leave
    // it by themselves.
    void UnsubscribeFromHub();
    // Prepares one ladder and makes its dialog inside the shell; false (the shell window destroyed)
    // when no window results.
    bool CreateLadder(ZGrid& ladder);
    bool InitDialog();
    // The market window's height for the pass: its rows, or the rows a drag to the position leaves.
    int MarketWindowHeight(int splitterPosition, int rowHeight);
    // The strips over the upper ladder's top, the lower ladder's bottom and the main ladder's edge that
    // faces the market window.
    void PlaceScrollButtons();
    void ThawAndRedraw();
    // The upper ladder's bottom frame line and the lower ladder's top one in the panel colours 25 and 27.
    void ColourFacingFrameLines();
    void FinishGridSplitterDrag(bool drop);
    // The special-properties row of panel A, null without one.
    IZControl* SpecialPropertiesRow() const;
    // The focus goes to the main ladder's window when the holder allows it.
    void ReturnFocus();
    ZTrelvoCtrlPanelCallbacks MakePanelCallbacks();
    // For the instrument on screen, the main ladder is given the hub's symbol and depth again; false
    // for any other instrument or without a hub.
    bool RebuildMainLadderFor(const std::wstring& symbol);
    // Each ladder, the main ladder first.
    template <class F>
    void ForBothLadders(F&& f)
    {
        f(main_);
        f(market_);
    }

    std::unique_ptr<CStudySubscription> studies_;
    ZDatamodule document_;
    ZGrid main_;
    ZGrid market_;
    std::unique_ptr<IZTabControlRow> tabRow_;
    std::unique_ptr<IZPositionInformationRow> positionRow_;
    std::unique_ptr<IZTrelvoCtrlPanel> panelA_;
    std::unique_ptr<IZTrelvoCtrlPanel> panelB_;
    std::unique_ptr<ZControlPanel> controlPanel_;
    // The class library's window over the shell's own, for the parts that take a CWnd.
    CWnd wnd_;
    // The view's settings, as its settings face stores them.
    ZViewSettingsStore settings_;
    ZPositionMgr fitter_;
    IZManager* router_ = nullptr;
    IZShellMgr* hub_ = nullptr;
    tools::CQuantityParser quantity_;
    tools::CQuantityParser modifyQuantity_;
    ZCompressionSettings compression_;
    bool domBarVisible_ = false;
    bool cumDomVisible_ = false;
    bool cumDomBarVisible_ = false;
    bool avgPriceVisible_ = false;
    std::unique_ptr<IZgMenu> radialMenu_;
    bool marketWindowAbove_ = false;
    bool highlight_ = false;
    // The click order types (left, right, indicator) the main ladder's rows were last refilled with.
    std::optional<std::array<ZOrderType, 3>> refilledTypes_;
    int layoutLock_ = 0;
    IZShellHolder* holder_;
    ZSplitter splitter1_{1, 0};
    ZSplitter splitter2_{1, 0};
    ZShellLayoutBatch layoutBatch_{[this] { fitter_.Refit(main_.GetFont()); }, [this] { return GetShellWindow(); }};
    ZPanelColors panelColors_;
    DornSiteService* site_ = nullptr;
    // The width of the last window rectangle, for a rectangle of width 0.
    int savedWidth_ = 0;
    // Layout, market window and the splitter between the ladders.
    CScrollToOrderButtonsManager<ZShell> scrollButtons_{*this};
    DornOrderModifierShowBtn modifierButton_;
    bool splitterDragging_ = false;
    RECT splitterRect_{};

    // The order road, fed the view's state as each call finds it.
    ZOrderRoadState MakeOrderRoadState();
    ZOrderRoad orderRoad_{[this] { ShowRefusedOrderBox(); }};
    bool IsBond();
    bool IsInvalidContract();
    // The browse-orders mode whose column is the main ladder's current column (eBrowseBuyOrdersMode or
    // eBrowseSellOrdersMode); 0 for any other column.
    int BrowseOrdersModeOfCurrentColumn();
    void ShowOrderQuantityInLadder();
    void HighlightOcoOf(const std::wstring& order);
    // The drag of working orders ends over a trailing order's own row and column.
    bool IsDropOnOwnTrailRow(double trailPrice, int side);
    ZShellLadderEvents ladderEvents_{*this};
    CMainGridOperImpl mainAdapter_{ladderEvents_, main_.GetPointerRecord()};
    CMarketWindowOperImpl marketAdapter_{ladderEvents_, market_.GetPointerRecord()};
    CUpperTabOperImpl tabAdapter_{ladderEvents_};
    CControlOperImpl controlAdapter_{ladderEvents_};
    // The presses, drags, drops and CTRL taps on the main ladder.
    ZLadderInteraction interaction_;
    std::list<std::wstring> modifyList_;
    bool modifying_ = false;
    IZShellParts* parts_ = nullptr;
    // The stacked-orders popup, made by the parts' factory on first use.
    ZStackedOrders stacked_{
        [this] { return parts_ ? parts_->CreateStackedOrderWnd(*this, *this, hub_, this, main_) : nullptr; }};
    // The parts over the shell's operations; the ladder tips before the keyboard trading that uses them.
    ZShellOperations operations_{*this};
    ZLadderTips tips_{operations_};
    ZHeadsUpOrders headsUp_{operations_};
    ZKeyboardTrading keys_{operations_, tips_};
    // Last, so that what waits goes first.
    platform::AfterEntries afterEntries_;
};

#pragma GCC visibility pop
