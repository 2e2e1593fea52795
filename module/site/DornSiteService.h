// The control's one proxy over the host's site: every call the control makes on the host for orders,
// accounts, symbols, tabs, defaults, OCO chains, message boxes, focus and size goes through it. It turns
// the control's values into COM arguments and the host's answers back into the control's values.
//
// Every out-value is preset to the method's default answer before the call. A boolean answer counts
// only when the host's call succeeds: a failing HRESULT is false whatever the host wrote. Apart from
// those, Init and the two account calls the host's HRESULT is not examined. Without a site no call is
// made and each method gives its default answer: false, 0, null, the empty text, dlgNone, nothing, and
// 1 for GetDefaultQty.
// A text or an array that cannot be allocated raises the COM error E_OUTOFMEMORY before the call.
// The host's GetConnectionString is never called.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "module/hub/IZShellObject.h"
#include "module/hub/ZOrderRequest.h"
#include "module/site/IZTransactionBalloon.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OMOrderStatus.h"
#include "platform/com/com_ptr.h"
#include "platform/core/handles.h"

class DornSiteService {
public:
    // Releases what it held, then asks the site for IDornSiteService and, only when that succeeds, for
    // IZColorProvider (which the host may lack). True when the site is an IDornSiteService.
    bool Init(IUnknown* site);
    // The host's colour provider, without an added reference (a holder beyond the call takes its own);
    // null when the host offers none.
    IZColorProvider* GetColorProvider() const { return colorProvider_; }

    void ShowPreferencesDialog();
    // The host's balloon for the parent window, owned by the caller; null when the host gives none.
    std::unique_ptr<IZTransactionBalloon> CreateTransactionBalloon(HWND parent);

    // The metrics text of the two numbers goes with the order; the GUID the host answers is not kept.
    bool PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& request, double secondaryPrice,
                    int metricA, int metricB);
    bool ModifyOrder(const std::wstring& orderGuid, const ZOrderRequest& request);
    bool CancelOrder(const std::wstring& orderGuid);
    bool CancelOrders(eOMOrderSide side, bool forAllAccounts, bool forAllContracts, eOMParkedFlag parked);
    void ActivateOrders(eOMOrderSide side, bool forAllAccounts, bool forAllContracts);
    bool CancelAllLiquidateAll();
    void ChangeSymbol(const std::wstring& symbol);
    void ChangeActiveTab(int index);
    void LiquidateMenuPopup();
    void ChangeDefaultQuantity(int quantity);
    void ChangeDefaultStopAction(eZStopAction action);
    // true goes to the host as VARIANT_TRUE (-1).
    void ChangeOrderSpecPropPanelShowMode(bool minimize);
    bool IsSetFocusAllowed();
    void StartOCOMode();
    // Thirteen arrays of one element per order; false without a call for an empty chain. The anchor's
    // GUID text goes as the initial order (null without an anchor or its place order).
    bool PlaceOCOOrderChain(const std::vector<ZOCOChainItem>& orders, const OMOrderStatus* anchor);
    EDialogResult ShowMessageBox(const std::wstring& title, const std::wstring& message, EMessageBoxButtons buttons,
                                 EMessageBoxIcon icon);
    void SetDocModified(int modified);
    void ResetQuantityToDefault();
    int GetDefaultQty();
    // A new account owned by the caller when the host succeeds and answers true; none otherwise.
    std::unique_ptr<OMAccount> GetAccountByFCMAcctID(const std::wstring& fcmAccountId);
    std::unique_ptr<OMAccount> GetCurrentAccount();
    std::wstring GetCurrentAccountMode();
    void SetCurrentAccount(int accountId);
    bool IsTIEnabledForAccount(eOEMTradingInterface tradingInterface, int accountId);
    std::wstring ConvertKetraSymbolToGWSymbol(const std::wstring& symbol);
    void EnableIcebergs(bool enable);
    void OnMinMaxSizeChange();

private:
    // Makes the call when there is a site.
    template <typename Call>
    void Tell(Call call);
    // The host's boolean answer (preset false); false without a site or when the call fails.
    template <typename Call>
    bool Ask(Call call);
    // The host's text answer (preset null, freed after reading); empty without a site.
    template <typename Call>
    std::wstring AskText(Call call);
    // The account record the call fills, as an account when the call succeeds with true.
    template <typename Call>
    std::unique_ptr<OMAccount> AskAccount(Call call);

    CComPtr<IDornSiteService> site_;
    CComPtr<IZColorProvider> colorProvider_;
};

// The host's transaction balloon for a view that has no site service of its own: through the site
// service of the shell object. Null when the object is not the shell (no IZSiteServiceHolder) or the
// shell has no site service.
std::unique_ptr<IZTransactionBalloon> MakeTransactionBalloon(IZShellObject* shell, HWND parent);
