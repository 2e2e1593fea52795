// The shell's operations face for its keyboard trading, radial menu and ladder tips: each operation is
// the shell's own.
#pragma once

#include "shell/IZShellOperations.h"

// Module-local, as the shell is.
#pragma GCC visibility push(hidden)

class ZShell;

// Lets code that knows only the interface work on a shell without including its class. It has no
// state besides the reference, so several calls in a row see whatever the shell holds at each of
// them, not one common snapshot.
class ZShellOperations final : public IZShellOperations {
public:
    // Only binds the reference, so this can run while the shell is itself still being constructed,
    // provided that no operation is called before the shell is ready. Being explicit, it keeps a
    // shell from turning into this type unnoticed in an argument.
    explicit ZShellOperations(ZShell& shell) : shell_(shell) {}
    // The reference member would rule out assignment by itself, but not copying, so the copy
    // constructor has to be deleted by name.
    ZShellOperations(const ZShellOperations&) = delete;
    ZShellOperations& operator=(const ZShellOperations&) = delete;

    ZGrid& GetMainGrid() override;
    ZGrid& GetMarketGrid() override;
    IZShellMgr* GetShellMgr() override;
    IZManager* GetRouter() override;
    IZShellHolder* GetShellHolder() override;
    ZDatamodule& GetDatamodule() override;
    IZgMenu* GetRadialMenu() override;
    HWND GetShellWindow() override;
    void AfterHeldHostEvents(std::function<void()> action) override;
    bool IsDynamicMode() override;
    bool IsManualFillMode() override;
    bool IsHeadsUpMenuEnabled() override;
    int GetDefaultStopAction() override;
    const ZOrderDurationFillPolicy& GetDurationFillPolicy() override;
    bool IsKeyboardTradingAllowed(int modeId) override;
    int GetQuantity() override;
    tools::CQuantityParser& GetQuantityParser() override;
    tools::CQuantityParser& GetModifyQuantityParser() override;
    bool ApplyQuantity(tools::CQuantityParser* parser, bool modifiedMark) override;
    void ShowTypedQuantity(int quantity, const std::wstring& text, int filled) override;
    double GetMarketCenterPrice() override;
    double GetPriceForBuy() override;
    double GetPriceForSell() override;
    void ShowMarketWindow(bool show, double price) override;
    void UpdateMarketWindow() override;
    void UpdateBrowseMode() override;
    void ResetView(bool recentre, bool markCtrlUsed) override;
    int GetSingleModifierKey() override;
    // Both arguments are outputs of the shell's choice, which depends on the modifier keys held
    // during the call.
    void GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right) override;
    void ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled, double price,
                             double reference, double bid, double ask) override;
    void PlaceKeyboardOrder(int arrowKey, const ZOrderType& type, bool crossSpread) override;
    void PlaceColumnOrder(int columnKey, const ZOrderType& left, const ZOrderType& right, double price, int quantity,
                          OrderInterfaceType gesture) override;
    bool SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request,
                   OrderInterfaceType interfaceType) override;
    void CollectActionOrders(std::list<std::wstring>& orders) override;
    void EnterModifyMode(const std::list<std::wstring>& orders) override;
    void LeaveModifyMode(bool apply) override;
    // Returns a reference, not a copy, so take a copy before a call that may change the list.
    const std::list<std::wstring>& GetModifyList() override;
    void CancelActionOrders(int modeId, int source) override;
    bool IsStackedPopupVisible() override;
    void ShowStackedOrdersPopup() override;
    bool HideStackedPopup() override;
    bool HasBusyOrderGrid() override;
    void WriteLine(const std::wstring& line) override;
    std::wstring LogKeyPress(unsigned short key) override;
    std::wstring LogHeadsUp(int code) override;
    std::wstring LogModification(int reason, const std::list<std::wstring>& orders, double price,
                                 int quantity) override;
    std::wstring FormatPrice(double price) override;

private:
    // Not owned: the shell must outlive this object. A reference needs just the forward
    // declaration above, which keeps the shell's full header out of this one.
    ZShell& shell_;
};

#pragma GCC visibility pop
