// The shell's operations for its keyboard-trading, radial-menu and tip parts over a real ZShell, with
// those parts: the ladders, hub, router, menu, quantity and log are the real shell's; the order road and
// the stacked-orders popup (the shell's other operations) note their calls as "<call> <arguments>" in
// one log.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "shell/IZShellOperations.h"
#include "shell/ZLadderPressRules.h"
#include "shell/ZShell.h"
#include "shell/ZShellHeadsUp.h"
#include "shell/ZShellKeys.h"
#include "shell/ZShellTips.h"
#include "tools/quantity/CQuantityParser.h"

#pragma GCC visibility push(hidden)

namespace shelltest {

// Cuts each wide character down to one byte, so it is only faithful for ASCII such as prices and
// quantities.
inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The parts get this object as their shell. A test calls a part through the forwarding members,
// the part calls back through the overrides, and each override passes the call to the real shell,
// notes it or answers from a public field that the test sets.
class TradingShell final : public IZShellOperations {
public:
    // Keeps a reference, so the real shell must outlive this object.
    explicit TradingShell(ZShell& shell) : shell_(shell) {}

    // The parts' members the tests call.
    void OnTradingKey(int key, int modeId) { keys.OnTradingKey(key, modeId); }
    bool IsArrowKeyGuardSet() const { return keys.IsArrowKeyGuardSet(); }
    void ClearArrowKeyGuard() { keys.ClearArrowKeyGuard(); }
    void ApplyTypedQuantity(tools::CQuantityParser& parser) { keys.ApplyTypedQuantity(parser); }
    void ShowHeadsUpMenu(HWND owner, int x, int y) { headsUp.ShowHeadsUpMenu(owner, x, y); }
    void PlaceOrder(const PlaceOrderInfo& info) { headsUp.PlaceOrder(info); }
    void UpdateMenuTicket(const std::wstring& orderId, const OMOrderStatus& order)
    {
        headsUp.UpdateMenuTicket(orderId, order);
    }
    const std::wstring& GetLastEnteredOrder() const { return headsUp.GetLastEnteredOrder(); }

    // The real shell's parts.
    ZGrid& GetMainGrid() override { return shell_.GetMainGrid(); }
    ZGrid& GetMarketGrid() override { return shell_.GetMarketGrid(); }
    IZShellMgr* GetShellMgr() override { return shell_.GetShellMgr(); }
    // noRouter hides the router from the parts alone; the real shell keeps its own and goes on
    // working.
    IZManager* GetRouter() override { return noRouter ? nullptr : shell_.GetRouter(); }
    IZgMenu* GetRadialMenu() override { return shell_.GetRadialMenu(); }
    HWND GetShellWindow() override { return shell_.m_hWnd; }
    ZDatamodule& GetDatamodule() override { return shell_.GetDatamodule(); }
    tools::CQuantityParser& GetQuantityParser() override { return shell_.GetQuantityParser(); }
    // Held here and not taken from the real shell, so typing a modified quantity leaves the
    // shell's own parser untouched.
    tools::CQuantityParser& GetModifyQuantityParser() override { return modifyParser; }
    // Null unless a test sets one; the real shell's holder is not passed on.
    IZShellHolder* GetShellHolder() override { return holder; }
    const ZOrderDurationFillPolicy& GetDurationFillPolicy() override { return shell_.GetDurationFillPolicy(); }
    int GetDefaultStopAction() override { return shell_.GetDefaultStopAction(); }
    bool IsManualFillMode() override { return shell_.IsManualFillMode(); }
    bool IsDynamicMode() override { return shell_.IsDynamicMode(); }
    bool IsHeadsUpMenuEnabled() override { return shell_.IsHeadsUpMenuEnabled(); }
    int GetQuantity() override { return shell_.GetQuantity(); }
    bool ApplyQuantity(tools::CQuantityParser* parser, bool modified) override
    {
        return shell_.ApplyQuantity(parser, modified);
    }
    double GetMarketCenterPrice() override { return shell_.GetMarketCenterPrice(); }
    void ShowMarketWindow(bool show, double price) override
    {
        // Noted and also carried out, so a test can check the call and its effect on the market
        // ladder. The price is not in the note.
        Note("ShowMarketWindow " + std::to_string(show));
        shell_.ShowMarketWindow(show, price);
    }
    void UpdateMarketWindow() override { shell_.UpdateMarketWindow(); }
    std::wstring FormatPrice(double price) override { return shell_.FormatPrice(price); }
    void AfterHeldHostEvents(std::function<void()> action) override { shell_.AfterHeldHostEvents(std::move(action)); }
    void WriteLine(const std::wstring& line) override { shell_.WriteLine(line); }
    std::wstring LogHeadsUp(int code) override { return shell_.LogHeadsUp(code); }
    std::wstring LogKeyPress(unsigned short key) override { return shell_.LogKeyPress(key); }
    std::wstring LogModification(int reason, const std::list<std::wstring>& orders, double price, int quantity) override
    {
        return shell_.LogModification(reason, orders, price, quantity);
    }
    bool IsKeyboardTradingAllowed(int mode) override
    {
        // Uses the real rule with live inputs: the shell's setting, whether the current symbol has
        // an invalid contract type, and the mode asked about.
        return ZLadderPressRules::IsKeyboardTradingAllowed(
            shell_.IsKeyboardTradingEnabled(), GetDatamodule().GetSymbolInfo().contractType == eCTINVALID, mode);
    }
    int GetSingleModifierKey() override
    {
        // The high bit means that the key is down. The low bit is the toggle state, so testing for
        // any nonzero value would mistake a toggled key for a held one.
        auto down = [](int key) { return (::GetKeyState(key) & 0x8000) != 0; };
        return ZLadderPressRules::GetSingleModifierKey(down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU),
                                                       down(VK_NUMPAD0));
    }

    // The order road and the popup: noted.
    bool SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request,
                   OrderInterfaceType gesture) override
    {
        // Reads price, quantity and source from the request, so it must not be null. The price is
        // formatted by the real shell and so follows the current symbol.
        Note("SendOrder " + std::to_string(type.GetOrderType()) + " " + std::to_string(side) + " " +
             Narrow(FormatPrice(request->price)) + " " + std::to_string(request->quantity) + " " +
             std::to_string(request->priceSource) + " " + std::to_string(gesture));
        // The report comes before SendOrder returns, so the caller must cope with its ticket being
        // updated in the middle of the call. A refused order, with sendAnswer false, reports
        // nothing.
        if (sendAnswer && reportEntered) {
            OMOrderStatus entered;
            entered.OStat = OM_O_STAT_IN_CLIENT;
            UpdateMenuTicket(L"{entered}", entered);
        }
        return sendAnswer;
    }
    // No price until a test sets bid or ask, which lets the case of an empty market be tried
    // without delivering one.
    double GetPriceForBuy() override { return bid; }
    double GetPriceForSell() override { return ask; }
    void GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right) override
    {
        // Market on both sides, unless GetSingleModifierKey returns a key, when both become limit;
        // this makes the effect of a held key visible in the noted type.
        left = right = ZOrderType::Market();
        if (GetSingleModifierKey() != 0)
            left = right = ZOrderType::Limit(false, false, false);
    }
    void ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool reset, double, double, double,
                             double) override
    {
        // The four prices are ignored and both sides are always limit, so the result does not
        // depend on the market.
        Note("ChooseOrderTypePair " + std::to_string(ctrlAware) + " " + std::to_string(reset));
        *left = *right = ZOrderType::Limit(false, false, false);
    }
    void PlaceKeyboardOrder(int key, const ZOrderType& type, bool across) override
    {
        Note("PlaceKeyboardOrder " + std::to_string(key) + " " + std::to_string(type.GetOrderType()) + " " +
             std::to_string(across));
    }
    void PlaceColumnOrder(int key, const ZOrderType& left, const ZOrderType&, double price, int quantity,
                          OrderInterfaceType gesture) override
    {
        // Only the left type is noted, so a wrong right type would not show in this entry.
        Note("PlaceColumnOrder " + std::to_string(key) + " " + std::to_string(left.GetOrderType()) + " " +
             Narrow(FormatPrice(price)) + " " + std::to_string(quantity) + " " + std::to_string(gesture));
    }
    void CollectActionOrders(std::list<std::wstring>& out) override { out = actionOrders; }
    void EnterModifyMode(const std::list<std::wstring>& orders) override
    {
        Note("EnterModifyMode " + std::to_string(orders.size()));
        // Stored before the mode changes, so whatever runs during SetMode already finds the new
        // list through GetModifyList.
        modifyList = orders;
        // With enterMode5 false the ladder keeps its mode, which lets a test try an attempt to
        // modify that does not take hold.
        if (enterMode5)
            GetMainGrid().SetMode(5);
    }
    // Noted only: the modify list and the ladder's mode stay as they were.
    void LeaveModifyMode(bool apply) override { Note("LeaveModifyMode " + std::to_string(apply)); }
    const std::list<std::wstring>& GetModifyList() override { return modifyList; }
    void CancelActionOrders(int mode, int source) override
    {
        Note("CancelActionOrders " + std::to_string(mode) + " " + std::to_string(source));
    }
    void UpdateBrowseMode() override
    {
        Note("UpdateBrowseMode");
        // Really changes the main ladder's mode, so a part that reads the mode afterwards sees 1.
        GetMainGrid().SetMode(1);
    }
    void ResetView(bool recentre, bool markCtrlUsed) override
    {
        Note("ResetView " + std::to_string(recentre) + " " + std::to_string(markCtrlUsed));
    }
    bool IsStackedPopupVisible() override { return popupVisible; }
    void ShowStackedOrdersPopup() override { Note("ShowStackedOrdersPopup"); }
    bool HideStackedPopup() override
    {
        // False without a note when there is nothing to hide. Otherwise it answers true, but
        // popupVisible stays set until the test clears it.
        if (!popupVisible)
            return false;
        Note("HideStackedPopup");
        return true;
    }
    bool HasBusyOrderGrid() override { return busyGrid; }
    void ShowTypedQuantity(int quantity, const std::wstring& text, int) override
    {
        Note("ShowTypedQuantity " + std::to_string(quantity) + " " + Narrow(text));
    }

    // The calls noted since the last Take, then none.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping with an empty list hands over the calls and clears them in one step.
        taken.swap(calls);
        return taken;
    }
    void Note(const std::string& call) { calls.push_back(call); }

    std::vector<std::string> calls;
    // The callback reaches keys, which is declared further down, so it must not run until this
    // object is fully built.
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
    // What CollectActionOrders hands out; it replaces the caller's list and does not add to it.
    std::list<std::wstring> actionOrders;
    std::list<std::wstring> modifyList;

    // The parts, the tips before the keyboard trading that uses them.
    ZLadderTips tips{*this};
    ZHeadsUpOrders headsUp{*this};
    ZKeyboardTrading keys{*this, tips};

private:
    // Declared last, so it is bound after the parts above are built. Their constructors may keep
    // the reference to this object but must not call operations that go on to the real shell.
    ZShell& shell_;
};

}  // namespace shelltest

#pragma GCC visibility pop
