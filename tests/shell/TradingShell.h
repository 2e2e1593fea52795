// A shell of the keyboard-trading, radial-menu and tip mix-ins over a real ZShell: the ladders, hub,
// router, menu, quantity and log are the real shell's; the order road and the stacked-orders popup
// (the shell's other operations) note their calls as "<call> <arguments>" in one log.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "shell/ZLadderPressRules.h"
#include "shell/ZShell.h"
#include "shell/ZShellHeadsUp.h"
#include "shell/ZShellKeys.h"
#include "shell/ZShellTips.h"
#include "tools/quantity/CQuantityParser.h"

#pragma GCC visibility push(hidden)

namespace shelltest {

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class TradingShell : public ZKeyboardTrading<TradingShell>,
                     public ZHeadsUpOrders<TradingShell>,
                     public ZLadderTips<TradingShell> {
public:
    explicit TradingShell(ZShell& shell) : shell_(shell) {}

    // The real shell's parts.
    ZGrid& GetMainGrid() { return shell_.GetMainGrid(); }
    ZGrid& GetMarketGrid() { return shell_.GetMarketGrid(); }
    IZShellMgr* GetShellMgr() { return shell_.GetShellMgr(); }
    IZManager* GetRouter() { return noRouter ? nullptr : shell_.GetRouter(); }
    IZgMenu* GetRadialMenu() { return shell_.GetRadialMenu(); }
    HWND GetShellWindow() { return shell_.m_hWnd; }
    ZDatamodule& GetDatamodule() { return shell_.GetDatamodule(); }
    tools::CQuantityParser& GetQuantityParser() { return shell_.GetQuantityParser(); }
    tools::CQuantityParser& GetModifyQuantityParser() { return modifyParser; }
    IZShellHolder* GetShellHolder() { return holder; }
    const ZOrderDurationFillPolicy& GetDurationFillPolicy() { return shell_.GetDurationFillPolicy(); }
    int GetDefaultStopAction() { return shell_.GetDefaultStopAction(); }
    bool IsManualFillMode() { return shell_.IsManualFillMode(); }
    bool IsDynamicMode() { return shell_.IsDynamicMode(); }
    bool IsHeadsUpMenuEnabled() { return shell_.IsHeadsUpMenuEnabled(); }
    int GetQuantity() { return shell_.GetQuantity(); }
    bool ApplyQuantity(tools::CQuantityParser* parser, bool modified) { return shell_.ApplyQuantity(parser, modified); }
    double GetMarketCenterPrice() { return shell_.GetMarketCenterPrice(); }
    void ShowMarketWindow(bool show, double price)
    {
        Note("ShowMarketWindow " + std::to_string(show));
        shell_.ShowMarketWindow(show, price);
    }
    void UpdateMarketWindow() { shell_.UpdateMarketWindow(); }
    std::wstring FormatPrice(double price) { return shell_.FormatPrice(price); }
    void AfterHeldHostEvents(std::function<void()> action) { shell_.AfterHeldHostEvents(std::move(action)); }
    void WriteLine(const std::wstring& line) { shell_.WriteLine(line); }
    std::wstring LogHeadsUp(int code) { return shell_.LogHeadsUp(code); }
    std::wstring LogKeyPress(unsigned short key) { return shell_.LogKeyPress(key); }
    std::wstring LogModification(int reason, const std::list<std::wstring>& orders, double price, int quantity)
    {
        return shell_.LogModification(reason, orders, price, quantity);
    }
    bool IsKeyboardTradingAllowed(int mode)
    {
        return ZLadderPressRules::IsKeyboardTradingAllowed(
            shell_.IsKeyboardTradingEnabled(), GetDatamodule().GetSymbolInfo().contractType == eCTINVALID, mode);
    }
    int GetSingleModifierKey()
    {
        auto down = [](int key) { return (::GetKeyState(key) & 0x8000) != 0; };
        return ZLadderPressRules::GetSingleModifierKey(down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU),
                                                       down(VK_NUMPAD0));
    }

    // The order road and the popup: noted.
    bool SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request, OrderInterfaceType gesture)
    {
        Note("SendOrder " + std::to_string(type.GetOrderType()) + " " + std::to_string(side) + " " +
             Narrow(FormatPrice(request->price)) + " " + std::to_string(request->quantity) + " " +
             std::to_string(request->priceSource) + " " + std::to_string(gesture));
        if (sendAnswer && reportEntered) {
            OMOrderStatus entered;
            entered.OStat = OM_O_STAT_IN_CLIENT;
            UpdateMenuTicket(L"{entered}", entered);
        }
        return sendAnswer;
    }
    double GetPriceForBuy() { return bid; }
    double GetPriceForSell() { return ask; }
    void GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right)
    {
        left = right = ZOrderType::Market();
        if (GetSingleModifierKey() != 0)
            left = right = ZOrderType::Limit(false, false, false);
    }
    void ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool reset, double, double, double,
                             double)
    {
        Note("ChooseOrderTypePair " + std::to_string(ctrlAware) + " " + std::to_string(reset));
        *left = *right = ZOrderType::Limit(false, false, false);
    }
    void PlaceKeyboardOrder(int key, const ZOrderType& type, bool across)
    {
        Note("PlaceKeyboardOrder " + std::to_string(key) + " " + std::to_string(type.GetOrderType()) + " " +
             std::to_string(across));
    }
    void PlaceColumnOrder(int key, const ZOrderType& left, const ZOrderType&, double price, int quantity,
                          OrderInterfaceType gesture)
    {
        Note("PlaceColumnOrder " + std::to_string(key) + " " + std::to_string(left.GetOrderType()) + " " +
             Narrow(FormatPrice(price)) + " " + std::to_string(quantity) + " " + std::to_string(gesture));
    }
    void CollectActionOrders(std::list<std::wstring>& out) { out = actionOrders; }
    void EnterModifyMode(const std::list<std::wstring>& orders)
    {
        Note("EnterModifyMode " + std::to_string(orders.size()));
        modifyList = orders;
        if (enterMode5)
            GetMainGrid().SetMode(5);
    }
    void LeaveModifyMode(bool apply) { Note("LeaveModifyMode " + std::to_string(apply)); }
    const std::list<std::wstring>& GetModifyList() { return modifyList; }
    void CancelActionOrders(int mode, int source)
    {
        Note("CancelActionOrders " + std::to_string(mode) + " " + std::to_string(source));
    }
    void UpdateBrowseMode()
    {
        Note("UpdateBrowseMode");
        GetMainGrid().SetMode(1);
    }
    void ResetView(bool recentre, bool markCtrlUsed)
    {
        Note("ResetView " + std::to_string(recentre) + " " + std::to_string(markCtrlUsed));
    }
    bool IsStackedPopupVisible() { return popupVisible; }
    void ShowStackedOrdersPopup() { Note("ShowStackedOrdersPopup"); }
    bool HideStackedPopup()
    {
        if (!popupVisible)
            return false;
        Note("HideStackedPopup");
        return true;
    }
    bool HasBusyOrderGrid() { return busyGrid; }
    void ShowTypedQuantity(int quantity, const std::wstring& text, int)
    {
        Note("ShowTypedQuantity " + std::to_string(quantity) + " " + Narrow(text));
    }

    // The calls noted since the last Take, then none.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    void Note(const std::string& call) { calls.push_back(call); }

    std::vector<std::string> calls;
    tools::CQuantityParser modifyParser{4, 1,
                                        [this](const tools::CQuantityParser&) { ApplyTypedQuantity(modifyParser); }};
    IZShellHolder* holder = nullptr;
    bool noRouter = false;
    bool sendAnswer = true;
    bool reportEntered = true;
    bool enterMode5 = true;
    bool popupVisible = false;
    bool busyGrid = false;
    double bid = OM_NO_PRICE;
    double ask = OM_NO_PRICE;
    std::list<std::wstring> actionOrders;
    std::list<std::wstring> modifyList;

private:
    ZShell& shell_;
};

}  // namespace shelltest

#pragma GCC visibility pop
