// What the shell's keyboard trading, radial menu and ladder tips ask of the shell that holds them: its
// ladders, hub, router and data module, the view's settings they read, the order road's requests, the
// modify mode, the stacked-orders popup and the order-action log.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "controls/ZDatamodule.h"
#include "grid/ZGrid.h"
#include "module/hub/IZManager.h"
#include "module/hub/IZShellHolder.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZOrderRequest.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OMTypes.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"
#include "platform/core/geometry.h"
#include "shell/faces/IZgMenu.h"
#include "tools/quantity/CQuantityParser.h"

class IZShellOperations {
public:
    virtual ~IZShellOperations() = default;

    // The parts of the view; null where the view has none.
    virtual ZGrid& GetMainGrid() = 0;
    virtual ZGrid& GetMarketGrid() = 0;
    virtual IZShellMgr* GetShellMgr() = 0;
    virtual IZManager* GetRouter() = 0;
    virtual IZShellHolder* GetShellHolder() = 0;
    virtual ZDatamodule& GetDatamodule() = 0;
    virtual IZgMenu* GetRadialMenu() = 0;
    virtual HWND GetShellWindow() = 0;
    // Runs the action once the host's held events have been delivered (ZShell::AfterHeldHostEvents).
    virtual void AfterHeldHostEvents(std::function<void()> action) = 0;

    // The view's settings.
    virtual bool IsDynamicMode() = 0;
    virtual bool IsManualFillMode() = 0;
    virtual bool IsHeadsUpMenuEnabled() = 0;
    virtual int GetDefaultStopAction() = 0;
    virtual const ZOrderDurationFillPolicy& GetDurationFillPolicy() = 0;
    virtual bool IsKeyboardTradingAllowed(int modeId) = 0;

    // The order quantity and its parsers.
    virtual int GetQuantity() = 0;
    virtual tools::CQuantityParser& GetQuantityParser() = 0;
    virtual tools::CQuantityParser& GetModifyQuantityParser() = 0;
    virtual bool ApplyQuantity(tools::CQuantityParser* parser, bool modifiedMark) = 0;
    virtual void ShowTypedQuantity(int quantity, const std::wstring& text, int filled) = 0;

    // The market and the ladder's modes.
    virtual double GetMarketCenterPrice() = 0;
    virtual double GetPriceForBuy() = 0;
    virtual double GetPriceForSell() = 0;
    virtual void ShowMarketWindow(bool show, double price) = 0;
    virtual void UpdateMarketWindow() = 0;
    virtual void UpdateBrowseMode() = 0;
    virtual void ResetView(bool recentre, bool markCtrlUsed) = 0;

    // The order road.
    virtual int GetSingleModifierKey() = 0;
    virtual void GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right) = 0;
    virtual void ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled,
                                     double price, double reference, double bid, double ask) = 0;
    virtual void PlaceKeyboardOrder(int arrowKey, const ZOrderType& type, bool crossSpread) = 0;
    virtual void PlaceColumnOrder(int columnKey, const ZOrderType& left, const ZOrderType& right, double price,
                                  int quantity, OrderInterfaceType gesture) = 0;
    virtual bool SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request,
                           OrderInterfaceType interfaceType) = 0;

    // Working orders: those of the current cell, the modify mode, cancellations.
    virtual void CollectActionOrders(std::list<std::wstring>& orders) = 0;
    virtual void EnterModifyMode(const std::list<std::wstring>& orders) = 0;
    virtual void LeaveModifyMode(bool apply) = 0;
    virtual const std::list<std::wstring>& GetModifyList() = 0;
    virtual void CancelActionOrders(int modeId, int source) = 0;

    // The stacked-orders popup.
    virtual bool IsStackedPopupVisible() = 0;
    virtual void ShowStackedOrdersPopup() = 0;
    // False when it was not shown.
    virtual bool HideStackedPopup() = 0;
    virtual bool HasBusyOrderGrid() = 0;

    // The order-action log.
    virtual void WriteLine(const std::wstring& line) = 0;
    virtual std::wstring LogKeyPress(unsigned short key) = 0;
    virtual std::wstring LogHeadsUp(int code) = 0;
    virtual std::wstring LogModification(int reason, const std::list<std::wstring>& orders, double price,
                                         int quantity) = 0;
    virtual std::wstring FormatPrice(double price) = 0;
};
