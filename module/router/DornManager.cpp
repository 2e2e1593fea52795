/*
 * Turns the requests that the hub and the shell make into calls of the site service, and holds
 * back those that may not go out. An order action first passes the checks for a site, then for a
 * usable request where it carries one, then for a view-only account; the first check that fails
 * ends the action. Refusals end in a log line and a message box of the host. SetSite belongs
 * before Attach, because Attach applies the initial state, which takes the default quantity from
 * the site. Accounts answered by the host stay in two holders shared across the module, so their
 * lifetime is not tied to one router.
 */
#include "module/router/DornManager.h"

#include <algorithm>
#include <cmath>

#include "module/hub/IZShellWindow.h"
#include "module/hub/ZLogger.h"
#include "module/hub/ZOrderStatus.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/RouterTexts.h"
#include "module/site/ColorSchemeCache.h"
#include "module/site/DornSiteService.h"
#include "ordermodel/OrderPricing.h"

namespace {

// The rights of the accounts, asked of the host through the router.
class DornTradingInterfaceRights : public IZTradingInterfaceRights {
public:
    explicit DornTradingInterfaceRights(IZManager& router) : router_(router) {}

    bool IsTIEnabled(eOEMTradingInterface tradingInterface, int accountId) override
    {
        return router_.IsTIEnabledForAccount(tradingInterface, accountId);
    }

private:
    IZManager& router_;
};

// A price the host can act on: a finite number other than the no-price value.
bool IsValidRequestPrice(double price) { return std::isfinite(price) && IsPrice(price); }

// A request the host can act on: a positive quantity and, where the order needs one, a valid price.
bool IsValidRequest(bool needsPrice, const ZOrderRequest& request)
{
    // A market order with quantity 1 and no price passes, because the price is not looked at; a
    // limit order with quantity 1 and a NaN price fails, and quantity 0 fails for either.
    return request.quantity > 0 && (!needsPrice || IsValidRequestPrice(request.price));
}

// The module's holder of the last account one account operation answered, shared by every router.
std::unique_ptr<OMAccount>& AccountByFCMAcctIDHolder()
{
    // Separate from the holder below, so looking an account up by its id does not destroy the
    // account that GetCurrentAccount handed out last.
    static std::unique_ptr<OMAccount> held;
    return held;
}

std::unique_ptr<OMAccount>& CurrentAccountHolder()
{
    static std::unique_ptr<OMAccount> held;
    return held;
}

}  // namespace

// The rights object receives the router while it is still being built; this works because its
// constructor only stores the reference and makes no call through it.
DornManager::DornManager(int value) : value_(value), rights_(std::make_unique<DornTradingInterfaceRights>(*this))
{
    // The handler only logs, through Warn, which stays silent while no hub is attached.
    hostEvents_.OnFailure([this] {
        Warn(L"HostEvents", L"An exception ended a host event that had waited for the view's call to the host; "
                            L"the events after it were delivered.");
    });
}

// Defined here rather than in the header because ColorSchemeCache is only declared there, and the
// unique_ptr needs the complete type to delete it.
DornManager::~DornManager() = default;

void DornManager::SetSite(DornSiteService* site)
{
    site_ = site;
    colorSchemes_ = std::make_unique<ColorSchemeCache>(site ? site->GetColorProvider() : nullptr);
}

bool DornManager::Attach(ZShellMgr* hub, IZShellWindow* shell)
{
    hub_ = hub;
    shell_ = shell;
    // Must come before ApplyInitialState and any tab event: -1 stands for every tab until
    // SetTabsSettings brings an index from the host.
    tabColorSchemes_.fill(-1);
    ApplyInitialState();
    return true;
}

bool DornManager::PlaceOrder(eOMOrderType type, eOMOrderSide side, const ZOrderRequest& params, int metricA,
                             int metricB)
{
    // The site check has to stay first: both refusal helpers use site_ without testing it. A bad
    // request ends the chain before the account is asked for, so the user sees one message box at
    // most.
    if (!site_ || RefuseInvalidRequest(L"PlaceOrder", IsValidRequest(type != OM_ORDER_TYPE_MARKET, params)) ||
        RefuseForViewOnlyAccount(L"PlaceOrder"))
        return false;
    // With an offset of 1.25, a stop-limit buy at 100 gets 101.25 as its second price and a sell
    // gets 98.75. While the tick size is unknown the offset is 0 and both prices are equal.
    const double secondPrice = type == OM_ORDER_TYPE_STOP_LIMIT ? GetStopLimitSecondPrice(side, params.price)
                                                                : OM_NO_PRICE;
    return site_->PlaceOrder(type, side, params, secondPrice, metricA, metricB);
}

bool DornManager::PlaceOCOOrderChain(const std::vector<ZOCOChainItem>& items, const OMOrderStatus* anchor)
{
    // One unusable item refuses the whole chain, so no part of it reaches the host. An empty list
    // counts as valid and is passed on.
    const bool valid = std::all_of(items.begin(), items.end(), [](const ZOCOChainItem& item) {
        return IsValidRequest(item.orderType != OM_ORDER_TYPE_MARKET, item.request);
    });
    if (!site_ || RefuseInvalidRequest(L"PlaceOCOOrderChain", valid) || RefuseForViewOnlyAccount(L"PlaceOCOOrderChain"))
        return false;
    return site_->PlaceOCOOrderChain(items, anchor);
}

bool DornManager::ModifyOrder(const ZOrderRequest& params, const OMOrderStatus& order)
{
    // The stored order decides whether a price is needed, not the new request; an order without a
    // PlaceOrder record has only its quantity checked.
    const bool needsPrice = order.PlaceOrder && order.PlaceOrder->HasPrimaryPrice();
    if (!site_ || RefuseInvalidRequest(L"ModifyOrder", IsValidRequest(needsPrice, params)) ||
        RefuseForViewOnlyAccount(L"ModifyOrder"))
        return false;
    return site_->ModifyOrder(OrderGuidKey(order).str(), params);
}

bool DornManager::CancelOrder(const OMOrderStatus& order)
{
    if (!site_ || RefuseForViewOnlyAccount(L"CancelOrder"))
        return false;
    return site_->CancelOrder(OrderGuidKey(order).str());
}

void DornManager::ChangeSymbol(const std::wstring& symbol)
{
    if (site_)
        site_->ChangeSymbol(symbol);
}

double DornManager::GetStopLimitSecondPrice(eOMOrderSide side, double stopPrice)
{
    return side == OM_ORDER_SIDE_BUY ? stopPrice + stopLimitOffsetPrice_ : stopPrice - stopLimitOffsetPrice_;
}

OMAccount* DornManager::GetAccountByFCMAcctID(const std::wstring& fcmAccountId)
{
    std::unique_ptr<OMAccount>& held = AccountByFCMAcctIDHolder();
    if (!site_)
        return nullptr;
    // The assignment destroys the account handed out before, so callers must not keep the pointer
    // across calls. A null answer from the site empties the holder and is returned as null.
    held = site_->GetAccountByFCMAcctID(fcmAccountId);
    return held.get();
}

OMAccount* DornManager::GetCurrentAccount()
{
    std::unique_ptr<OMAccount>& held = CurrentAccountHolder();
    if (!site_)
        return nullptr;
    held = site_->GetCurrentAccount();
    return held.get();
}

std::wstring DornManager::GetCurrentAccountMode() { return site_ ? site_->GetCurrentAccountMode() : std::wstring(); }

void DornManager::SetCurrentAccount(int accountId)
{
    if (site_)
        site_->SetCurrentAccount(accountId);
}

bool DornManager::IsTIEnabledForAccount(eOEMTradingInterface ti, int accountId)
{
    return site_ && site_->IsTIEnabledForAccount(ti, accountId);
}

int DornManager::ShowPreferencesDialog()
{
    if (site_)
        site_->ShowPreferencesDialog();
    return 0;
}

void DornManager::SetDocModified(int modified)
{
    if (site_)
        site_->SetDocModified(modified);
}

bool DornManager::CancelOrders(eOMOrderSide side, int forAllAccounts, int forAllContracts, eOMParkedFlag parked)
{
    if (!site_ || RefuseForViewOnlyAccount(L"CancelOrders"))
        return false;
    return site_->CancelOrders(side, forAllAccounts != 0, forAllContracts != 0, parked);
}

int DornManager::ActivateOrders(eOMOrderSide side, int forAllAccounts, int forAllContracts)
{
    // The answer is 0 whether the orders were activated or refused, so a caller cannot tell the
    // two apart from it.
    if (!site_ || RefuseForViewOnlyAccount(L"ActivateOrders"))
        return 0;
    site_->ActivateOrders(side, forAllAccounts != 0, forAllContracts != 0);
    return 0;
}

void DornManager::ResetQuantityToDefault()
{
    if (site_)
        site_->ResetQuantityToDefault();
}

int DornManager::GetDefaultQty() { return site_ ? site_->GetDefaultQty() : 1; }

void DornManager::GetLastCancelReport(CancelOrdersReport& out)
{
    if (&out != &lastCancelReport_)
        out = lastCancelReport_;
}

void DornManager::StartOCOMode()
{
    if (site_)
        site_->StartOCOMode();
}

bool DornManager::CancelAllLiquidateAll()
{
    if (!site_ || RefuseForViewOnlyAccount(L"CancelAllLiquidateAll"))
        return false;
    return site_->CancelAllLiquidateAll();
}

std::wstring DornManager::ConvertKetraSymbolToGWSymbol(const std::wstring& symbol)
{
    return site_ ? site_->ConvertKetraSymbolToGWSymbol(symbol) : std::wstring();
}

void DornManager::ChangeActiveTab()
{
    if (!hub_)
        return;
    ZTabsSettings tabs;
    hub_->GetTabsSettings(tabs);
    // The view answers 0 to 3; any other index names no tab of the router's.
    if (tabs.active < 0 || tabs.active >= static_cast<int>(tabColorSchemes_.size()))
        return;
    ApplyTabColorScheme(tabs.active);
    if (site_)
        site_->ChangeActiveTab(tabs.active);
}

void DornManager::ChangeDefaultQuantity(int quantity)
{
    if (site_)
        site_->ChangeDefaultQuantity(quantity);
}

void DornManager::ChangeDefaultStopAction(eZStopAction action)
{
    if (site_)
        site_->ChangeDefaultStopAction(action);
}

void DornManager::ChangeOrderSpecPropPanelShowMode(bool minimize)
{
    if (site_)
        site_->ChangeOrderSpecPropPanelShowMode(minimize);
}

bool DornManager::IsSetFocusAllowed() { return site_ && site_->IsSetFocusAllowed(); }

void DornManager::EnableIcebergs(bool enable)
{
    if (site_)
        site_->EnableIcebergs(enable);
}

void DornManager::ApplyTabColorScheme(int tab)
{
    // Covers a router whose SetSite was never called. The caller must have checked hub_ and the
    // range of the tab, since neither is tested here.
    if (!colorSchemes_)
        colorSchemes_ = std::make_unique<ColorSchemeCache>(nullptr);
    hub_->SetColorScheme(colorSchemes_->GetColors(tabColorSchemes_[tab]));
}

bool DornManager::RefuseForViewOnlyAccount(const wchar_t* action)
{
    if (!IsCurrentAccountViewOnly())
        return false;
    Refuse(action, GetViewOnlyRefusalMessage());
    return true;
}

bool DornManager::RefuseInvalidRequest(const wchar_t* action, bool valid)
{
    if (valid)
        return false;
    Refuse(action, GetInvalidRequestMessage());
    return true;
}

void DornManager::Refuse(const wchar_t* action, const std::wstring& message)
{
    Warn(action, message);
    site_->ShowMessageBox(GetViewOnlyRefusalTitle(), message, btnOK, icnExclamation);
}

void DornManager::Warn(const wchar_t* method, const std::wstring& message)
{
    if (hub_)
        hub_->GetLogger()->Log(enLogPriorityWarning, nullptr, L"DornManager", method, message.c_str());
}

bool DornManager::IsCurrentAccountViewOnly()
{
    // The host is asked afresh for each check, so a switch of account counts at once. The answer
    // stays in a local and does not go through CurrentAccountHolder, which keeps pointers given
    // out by GetCurrentAccount valid during the check.
    if (std::unique_ptr<OMAccount> account = site_->GetCurrentAccount())
        return account->ViewOnly;
    return !lastAccount_ || lastAccount_->ViewOnly;
}
