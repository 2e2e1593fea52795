#include "module/control/VexaControl.h"

#include <new>
#include <string>

#include "module/hub/ZOrderStatus.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/router/HostRecordConversion.h"
#include "module/site/DornFormatter.h"
#include "module/site/DornLogger.h"
#include "module/site/DornSiteService.h"
#include "module/site/ZColorScheme.h"
#include "module/typelib/FillOrderStatusStruct.h"
#include "module/typelib/RecordTexts.h"
#include "platform/com/bstr.h"
#include "platform/mfc/app.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"
#include "tools/CGradientControl.h"

namespace {

std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

}  // namespace

// Each method checks its thread first, then its arguments and the member it uses in its own order.
#define VEXA_CHECK_THREAD()                                                  \
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread)) \
    return wrongThread

VexaControl::VexaControl() = default;
VexaControl::~VexaControl() = default;

HRESULT VexaControl::FinalConstruct()
{
    CComObject<CTransientTRIProvidersManager>* providers = nullptr;
    const HRESULT hr = CComObject<CTransientTRIProvidersManager>::CreateInstance(&providers);
    if (FAILED(hr))
        return S_OK;  // without a providers manager Initialize fails
    providers_ = providers;
    return S_OK;
}

void VexaControl::FinalRelease()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (shell_ && shell_->IsWindow())
        shell_->DestroyWindow();
    shell_.reset();
    hub_.reset();
    router_.reset();
    site_.reset();
    partsContext_ = {};
}

bool VexaControl::InitializeImpl(HWND parent, const RECT& client, IUnknown* site)
{
    if (!providers_)
        return false;
    auto router = std::shared_ptr<DornManager>(new (std::nothrow) DornManager(0));
    auto hub = std::shared_ptr<ZShellMgr>(new (std::nothrow) ZShellMgr);
    if (router && hub)
        providers_->SetShellMgr(hub);
    std::shared_ptr<ZShell> shell;
    if (router && hub)
        shell = std::shared_ptr<ZShell>(new (std::nothrow)
                                            ZShell(providers_, GetDefaultColorScheme(), router.get(), &parts_));
    if (!router || !hub || !shell)
        return false;
    router->SetGradientLookSwitch(&CGradientControl::SetGradientMode);
    router_ = router;
    hub_ = hub;
    shell_ = shell;
    site_ = std::make_shared<DornSiteService>();
    partsContext_ = VexaPartsContext{site_.get(), router_.get(), hub_.get()};
    if (!site_->Init(site))
        return false;
    shell_->SetSiteService(site_.get());
    router_->SetSite(site_.get());
    if (!hub_->Init(router_.get(), shell_.get(), parent, &client))
        return false;
    if (!router_->Attach(hub_.get(), shell_.get()))
        return false;
    shell_->GetModifierButton().Show(false);
    return true;
}

// IVexaControl

STDMETHODIMP VexaControl::SetTabsSettings(TabSettingsStruct* tabSettings, INT tabsCount, LONG nActiveTabIndex)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!tabSettings || tabsCount != 4)
        return E_INVALIDARG;
    if (!router_)
        return E_UNEXPECTED;
    router_->SetTabsSettings(tabSettings, 4, nActiveTabIndex);
    return S_OK;
}

STDMETHODIMP VexaControl::GetTabsSettings(TabSettingsStruct* tabSettings, INT tabsCount, LONG* nActiveTabIndex)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!tabSettings || !nActiveTabIndex || tabsCount != 4)
        return E_INVALIDARG;
    if (!router_)
        return E_UNEXPECTED;
    int index = 0;
    router_->GetTabsSettings(tabSettings, 4, &index);
    *nActiveTabIndex = index;
    return S_OK;
}

STDMETHODIMP VexaControl::SetPreferences(TrelvoPrefStruct* pPreferences)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pPreferences)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->SetPreferences(pPreferences);
    return S_OK;
}

STDMETHODIMP VexaControl::SetQuantity(LONG nQuantity)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!hub_)
        return E_UNEXPECTED;
    hub_->SetQuantity(static_cast<unsigned long>(nQuantity));
    return S_OK;
}

STDMETHODIMP VexaControl::IsQuantityModified(LONG* bIsModified)
{
    VEXA_CHECK_THREAD();
    if (!shell_)
        return E_UNEXPECTED;
    if (!bIsModified)
        return E_POINTER;
    *bIsModified = shell_->IsQuantityModified() ? 1 : 0;
    return S_OK;
}

STDMETHODIMP VexaControl::SetScaleCompressionRatio(BSTR bstrSymbol, INT nScaleCompressionRatio)
{
    VEXA_CHECK_THREAD();
    if (!hub_)
        return E_UNEXPECTED;
    if (!bstrSymbol)
        return E_POINTER;
    hub_->SetScaleCompressionRatio(Text(bstrSymbol), nScaleCompressionRatio);
    return S_OK;
}

STDMETHODIMP VexaControl::SetScaleCompressionModeState(BSTR bstrSymbol, LONG bState)
{
    VEXA_CHECK_THREAD();
    if (!hub_)
        return E_UNEXPECTED;
    if (!bstrSymbol)
        return E_POINTER;
    // Only 1 turns the mode on.
    hub_->SetScaleCompressionModeState(Text(bstrSymbol), bState == 1);
    return S_OK;
}

STDMETHODIMP VexaControl::GetScaleCompressionModeState(BSTR bstrSymbol, LONG* bState)
{
    VEXA_CHECK_THREAD();
    if (!hub_)
        return E_UNEXPECTED;
    if (!bstrSymbol || !bState)
        return E_POINTER;
    *bState = hub_->GetScaleCompressionModeState(Text(bstrSymbol)) ? 1 : 0;
    return S_OK;
}

STDMETHODIMP VexaControl::OnOrderEvent(OrderStatusStruct* pZOrderStatus, OrderTransactionStruct* transactions,
                                       INT transactionsCount)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pZOrderStatus || !transactions)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnOrderEvent(pZOrderStatus, transactions, transactionsCount);
    return S_OK;
}

STDMETHODIMP VexaControl::OnQuoteDOMEvent(DOMDataStruct* domData, INT domDataCount, LastTradeInfoStruct* pLastTradeInfo)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!domData || !pLastTradeInfo)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnQuoteDOMEvent(domDataCount, domData, pLastTradeInfo);
    return S_OK;
}

STDMETHODIMP VexaControl::OnQuoteExEvent(BSTR FullSymbol, ThermometerDataStruct* pThemometerData)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!FullSymbol || !pThemometerData)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnQuoteExEvent(ConvertThermometerData(FullSymbol, *pThemometerData));
    return S_OK;
}

STDMETHODIMP VexaControl::OnVolumeUpdateEvent(VolumeDataStruct* volumeData, INT volumeDataCount,
                                              VolumeStatisticsStruct* pVolumeStatistics)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!router_)
        return E_UNEXPECTED;
    if (!pVolumeStatistics || (!volumeData && volumeDataCount > 0))
        return E_POINTER;
    router_->OnVolumeUpdateEvent(volumeData, volumeDataCount, pVolumeStatistics);
    return S_OK;
}

STDMETHODIMP VexaControl::OnSymbolEvent(SymbolInfoStruct* pZSymbolInfo)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pZSymbolInfo)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnSymbolEvent(pZSymbolInfo);
    return S_OK;
}

STDMETHODIMP VexaControl::OnReferenceSymbolEvent(SymbolInfoStruct* pZSymbolInfo)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pZSymbolInfo)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnReferenceSymbolEvent(pZSymbolInfo);
    return S_OK;
}

STDMETHODIMP VexaControl::OnPositionEvent(LONG nQuantity, double dPrice, double dOTE, double dProfitLoss,
                                          LONG bIsOption, LONG bIsOTEAsRequested, LONG bIsInvalidPosition)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!router_)
        return E_UNEXPECTED;
    router_->OnPositionEvent(nQuantity, dPrice, dOTE, dProfitLoss, bIsOption, bIsOTEAsRequested, bIsInvalidPosition);
    return S_OK;
}

STDMETHODIMP VexaControl::OnNetPositionEvent(sNetOpenPosition* i_pNetOpenPosition, INT i_nNumberPositionDetails,
                                             sNetOpenPositionDetail* i_pNetOpenPositionDetails)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!i_pNetOpenPosition || (i_nNumberPositionDetails != 0 && !i_pNetOpenPositionDetails))
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnNetPositionEvent(i_pNetOpenPosition, i_nNumberPositionDetails, i_pNetOpenPositionDetails);
    return S_OK;
}

STDMETHODIMP VexaControl::OnOrderEnablementEvent(BSTR i_bstrFCMID, BSTR i_bstrInstrument,
                                                 BSTR i_bstrOrderOptionsEnablements,
                                                 ESmartOrderEnablements i_eSmartOrderEnablements)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!i_bstrFCMID || !i_bstrInstrument || !i_bstrOrderOptionsEnablements)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnOrderEnablementEvent(i_bstrFCMID, i_bstrInstrument, i_bstrOrderOptionsEnablements,
                                    i_eSmartOrderEnablements);
    return S_OK;
}

STDMETHODIMP VexaControl::OnResolutionFailedEvent(BSTR)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!router_)
        return E_UNEXPECTED;
    router_->OnResolutionFailedEvent();
    return S_OK;
}

STDMETHODIMP VexaControl::OnAccountEvent(AccountStruct* pZAccount)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pZAccount)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->OnAccountEvent(pZAccount);
    return S_OK;
}

STDMETHODIMP VexaControl::OnCancelReportEvent(CancelReportStruct* i_cancelReport)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!i_cancelReport)
        return E_POINTER;
    if (!router_)
        return E_FAIL;
    router_->OnCancelReportEvent(ConvertCancelReport(*i_cancelReport));
    return S_OK;
}

STDMETHODIMP VexaControl::OnWorkUpEvent(WorkUpMessage* pWorkUp)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!router_)
        return E_UNEXPECTED;
    router_->OnWorkUpEvent(pWorkUp);
    return S_OK;
}

STDMETHODIMP VexaControl::EnableIcebergs(LONG i_bEnable)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!shell_)
        return E_UNEXPECTED;
    shell_->EnableIcebergs(i_bEnable != 0);
    return S_OK;
}

STDMETHODIMP VexaControl::GetOrderDurationFillPolicy(ZDuration* o_peDurationType, DATE* o_pfDurationDate,
                                                     ZFillPolicy* o_peFillPolicy)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!o_peDurationType || !o_pfDurationDate || !o_peFillPolicy)
        return E_INVALIDARG;
    if (!shell_)
        return E_FAIL;
    ZOrderDurationFillPolicy policy;
    shell_->GetOrderDurationFillPolicy(policy);
    *o_peDurationType = policy.policy.duration;
    *o_pfDurationDate = static_cast<DATE>(policy.date);
    *o_peFillPolicy = policy.policy.fillPolicy;
    return S_OK;
}

STDMETHODIMP VexaControl::SetOrderDurationFillPolicy(ZDuration i_eDurationType, DATE i_fDurationDate,
                                                     ZFillPolicy i_eFillPolicy)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!shell_)
        return E_FAIL;
    const COleDateTime date(i_fDurationDate);
    shell_->SetOrderDurationFillPolicy(ZOrderDurationFillPolicy::FromHost(i_eDurationType, date, i_eFillPolicy));
    return S_OK;
}

// IZWindow

STDMETHODIMP VexaControl::get_MinMaxInfo(MinMaxInfo* pMinMaxInfo)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pMinMaxInfo)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->GetMinMaxInfo(pMinMaxInfo);
    return S_OK;
}

STDMETHODIMP VexaControl::Initialize(UINT hParent, IDornSiteService* pIDORNSiteService)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pIDORNSiteService)
        return E_POINTER;
    if (router_)
        return E_UNEXPECTED;
    const HWND parent = HandleFromValue<HWND>(hParent);
    RECT client{};
    if (!GetClientRect(parent, &client))
        client = RECT{};
    if (!InitializeImpl(parent, client, pIDORNSiteService))
        return E_FAIL;

    CComPtr<IZFormatting> formatting;
    if (SUCCEEDED(pIDORNSiteService->QueryInterface(IID_IZFormatting, reinterpret_cast<void**>(&formatting))) &&
        formatting)
        hub_->SetFormatter(new DornFormatter(formatting));
    CComPtr<IZLogging> logging;
    if (SUCCEEDED(pIDORNSiteService->QueryInterface(IID_IZLogging, reinterpret_cast<void**>(&logging))) && logging)
        hub_->SetLogger(new DornLogger(logging, L"AxTrelvo"));
    return S_OK;
}

STDMETHODIMP VexaControl::Move(tagRECT* pClientrect)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!pClientrect)
        return E_POINTER;
    if (!router_)
        return E_UNEXPECTED;
    router_->Move(pClientrect);
    return S_OK;
}

STDMETHODIMP VexaControl::SetFocus()
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!shell_)
        return E_UNEXPECTED;
    ::SetActiveWindow(shell_->m_hWnd);
    ::SetFocus(shell_->m_hWnd);
    return S_OK;
}

// IZInternalOrders

STDMETHODIMP VexaControl::GetOrder(BSTR i_bstrOrderGuid, InternalOrderStatusStruct* o_pOrderStatus)
{
    VEXA_CHECK_THREAD();
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!o_pOrderStatus)
        return E_POINTER;
    if (!hub_)
        return E_UNEXPECTED;
    // Hosts may write the GUID in capitals; the hub files orders under its key.
    const std::unique_ptr<ZOrderStatus> found = hub_->FindOrder(
        OrderGuidKey(CString(Text(i_bstrOrderGuid).c_str())).str());
    if (!found || !found->status || !found->status->PlaceOrder)
        return E_FAIL;
    int count = 0;
    OrderTransactionStruct* transactions = nullptr;
    if (!FillOrderStatusStruct(*found->status, o_pOrderStatus->OrderStatus, count, transactions))
        return E_FAIL;
    FreeOrderTransactionStructs(transactions, count);
    o_pOrderStatus->IsNotYetSubmitted = found->state == 1 ? 1 : 0;
    return S_OK;
}

// ITRIProvidersConsumer

STDMETHODIMP VexaControl::SetProvidersManager(ITRIProvidersManager* manager)
{
    VEXA_CHECK_THREAD();
    if (!providers_)
        return E_UNEXPECTED;
    providers_->SetHostManager(manager);
    return S_OK;
}
