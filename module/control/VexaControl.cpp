/*
 * Carries host calls on four COM interfaces into the objects behind one trading view. A method
 * states its name, its checks and an effect; Enter runs them in that order and turns an exception
 * into an HRESULT. Effects that read, and the On... events, call the router, hub or shell
 * directly, while most setters pass through Deliver, which may run them after the call has
 * returned. Initialize has to succeed before the router, hub and shell can do their work;
 * SetProvidersManager needs only the providers manager from FinalConstruct. FinalRelease moves the
 * graph out of the control, so that it can outlive the control until the running entries end.
 */
#include "module/control/VexaControl.h"

#include <cwchar>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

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
#include "platform/com/com_error.h"
#include "platform/core/entry_depth.h"
#include "platform/mfc/app.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"
#include "tools/CGradientControl.h"

namespace {

// Copies by the BSTR's stored length, so embedded nulls survive, and turns a null BSTR into an
// empty string. The result owns its characters, which a change held past the end of the host's
// call depends on.
std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

// A reference to the control for the length of a call, so that a host releasing its last one inside the
// call does not destroy the object under it.
class KeepAlive {
public:
    // The object must not be null: it is used here and in the destructor without a test.
    explicit KeepAlive(IUnknown* object) : object_(object) { object_->AddRef(); }
    ~KeepAlive() { object_->Release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    IUnknown* object_;
};

}  // namespace

// The methods that run in the caller's module state; every other method of the four interfaces switches
// to the module's class-library state for its duration (FinalConstruct, which is no entry, keeps the
// caller's state too).
constexpr std::wstring_view kKeepModuleState[] = {L"IsQuantityModified", L"SetScaleCompressionRatio",
                                                  L"SetScaleCompressionModeState", L"GetScaleCompressionModeState",
                                                  L"SetProvidersManager"};

// Runs at compile time, so a name passed to Enter has to be a literal or another constant.
// L"SetQuantity" is not in the table and gives true; L"IsQuantityModified" is and gives false. The
// comparison is exact, so renaming a listed method at its Enter call without changing the table
// would make it switch state.
consteval VexaControl::Method::Method(const wchar_t* methodName) : name(methodName), switchesModuleState(true)
{
    for (const std::wstring_view keeps : kKeepModuleState)
        if (keeps == methodName)
            switchesModuleState = false;
}

// An argument's result was computed by the caller before Enter began; a member is looked at only
// now, when the loop in Enter reaches its check.
bool VexaControl::Holds(const Check& check) const
{
    if (check.kind == Check::Kind::Argument)
        return check.holds;
    // Stays false for a Member without a case below, so a new enumerator needs its own case or
    // each Uses check on it fails.
    bool set = false;
    switch (check.member) {
    case Member::Router:
        set = router_ != nullptr;
        break;
    case Member::Hub:
        set = hub_ != nullptr;
        break;
    case Member::Shell:
        set = shell_ != nullptr;
        break;
    case Member::Providers:
        set = providers_ != nullptr;
        break;
    }
    // With an empty router_, Uses(Member::Router) gives false and the method answers E_UNEXPECTED,
    // while NotInitialised() gives true and lets Initialize go on.
    return check.kind == Check::Kind::Set ? set : !set;
}

// Every method of the four interfaces, from the thread check to the exception boundary. A method's checks
// run in the order it lists them and the first that fails answers, with nothing else done; then the
// effect runs, and answers S_OK unless it answers itself. The entry checks nothing a method does not
// list: an argument that no check names goes to the graph as it is, which takes a null text as the empty
// one and a null record or a count below 1 as none.
template <typename Effect>
HRESULT VexaControl::Enter(Method method, std::initializer_list<Check> checks, Effect&& effect)
{
    // Comes before the entry count and the AddRef, because the reference count of
    // CComSingleThreadModel is not atomic and a call from another thread must not touch it.
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    // Declared first, ended last: the reference below is given up inside the entry, so a release that
    // turns out to be the last one leaves the graph to the end of the entries.
    const platform::EntryScope entry;
    // The cast picks one of the four interface bases; converting this straight to IUnknown* would
    // be ambiguous.
    const KeepAlive alive(static_cast<IVexaControl*>(this));
    // The state object switches in its constructor and restores in its destructor, so the optional
    // stays empty for a method that keeps the caller's state. Declared after the reference, it
    // restores the state before the control can be released.
    std::optional<AFX_MAINTAIN_STATE2> moduleState;
    if (method.switchesModuleState)
        moduleState.emplace(AfxGetStaticModuleState());
    try {
        // The order decides which error the host sees. Before Initialize, SetTabsSettings with a
        // count of 3 answers E_INVALIDARG because its argument check is first; IsQuantityModified
        // with a null pointer answers E_UNEXPECTED because its shell check is first.
        for (const Check& check : checks)
            if (!Holds(check))
                return check.answer;
        // The effect's return type decides at compile time: a lambda without a return value means
        // S_OK, one that returns an HRESULT has it passed on unchanged.
        if constexpr (std::is_void_v<std::invoke_result_t<Effect&>>) {
            effect();
            return S_OK;
        } else {
            return effect();
        }
    } catch (...) {
        return AnswerException(method.name);
    }
}

// Sorts the exception in flight by throwing it again, so it may be called only from inside a catch
// block; a bare throw with nothing in flight ends the process through std::terminate.
HRESULT VexaControl::AnswerException(const wchar_t* method) noexcept
{
    // Both defaults stand for an exception that no typed handler below claims. The three argument
    // errors change the answer but keep the general cause text.
    HRESULT answer = E_FAIL;
    std::wstring cause = L"an exception";
    try {
        throw;
    } catch (const _com_error& e) {
        // Only these two codes reach the host as they are. An E_POINTER inside a _com_error is
        // answered as E_FAIL, yet the log line still shows 0x80004003.
        answer = e.Error() == E_INVALIDARG || e.Error() == E_OUTOFMEMORY ? e.Error() : E_FAIL;
        // The formatted code takes 10 characters and a terminator, 11 of the 16.
        wchar_t code[16];
        std::swprintf(code, 16, L"0x%08X", static_cast<unsigned>(e.Error()));
        cause = std::wstring(L"the COM error ") + code;
    } catch (const std::bad_alloc&) {
        answer = E_OUTOFMEMORY;
        cause = L"a failed allocation";
    } catch (const std::invalid_argument&) {
        // Each of the three argument errors has its own handler instead of one for their base
        // std::logic_error, so other logic errors keep E_FAIL.
        answer = E_INVALIDARG;
    } catch (const std::out_of_range&) {
        answer = E_INVALIDARG;
    } catch (const std::length_error&) {
        answer = E_INVALIDARG;
    } catch (...) {
    }
    try {
        // There is no hub before Initialize and possibly no logger after it, for instance when the
        // host offers no IZLogging; the HRESULT is then the only trace of the failure.
        if (ZLogger* logger = hub_ ? hub_->GetLogger() : nullptr)
            logger->Log(enLogPriorityError, nullptr, L"VexaControl", method,
                        (cause + L" ended the call; it answers " +
                         (answer == E_INVALIDARG    ? L"E_INVALIDARG"
                          : answer == E_OUTOFMEMORY ? L"E_OUTOFMEMORY"
                                                    : L"E_FAIL") +
                         L".")
                            .c_str());
    } catch (...) {
        // The answer stands without its log line.
    }
    return answer;
}

// A change may run after the host's call has returned, so it must capture values it owns, never
// the host's pointers. Raw pointers to the hub or shell are usable because FinalRelease drops held
// changes before it releases the graph.
template <typename Change>
void VexaControl::Deliver(Change&& change)
{
    // Of the callers, only SetProvidersManager can arrive without a router: the others check hub_
    // or shell_, which InitializeImpl sets together with router_.
    if (router_)
        router_->HostEvents().Deliver(std::forward<Change>(change));
    else
        change();
}

VexaControl::VexaControl() = default;
VexaControl::~VexaControl() = default;

// Succeeds even when the providers manager cannot be made. The host still gets a control, but
// Initialize then answers E_FAIL and SetProvidersManager E_UNEXPECTED.
HRESULT VexaControl::FinalConstruct()
{
    CComObject<CTransientTRIProvidersManager>* providers = nullptr;
    const HRESULT hr = CComObject<CTransientTRIProvidersManager>::CreateInstance(&providers);
    if (FAILED(hr))
        return S_OK;  // without a providers manager Initialize fails
    // CreateInstance hands back an object with no reference yet; this assignment takes the first
    // one.
    providers_ = providers;
    return S_OK;
}

void VexaControl::FinalRelease()
{
    // The graph goes when no window procedure of the view and no method of a control is running: at
    // once when the host releases the control from its own code, else when the outermost entry ends.
    struct Graph {
        std::shared_ptr<ZShell> shell;
        std::shared_ptr<ZShellMgr> hub;
        std::shared_ptr<DornManager> router;
        std::shared_ptr<DornSiteService> site;
        std::shared_ptr<Parts> parts;
    };
    // The moves leave the control's own pointers empty, so its destructor has no graph to take
    // down. The callback below captures the Graph and not this, since the control may be gone when
    // it runs.
    auto graph = std::make_shared<Graph>(
        Graph{std::move(shell_), std::move(hub_), std::move(router_), std::move(site_), std::move(parts_)});
    // The module stays loaded while its code waits to run.
    platform::ModuleLock();
    platform::WhenEntriesEnd([graph] {
        // Declared first so that it ends last: the module is unlocked after the resets below and
        // after the module state is restored, also when the callback is left early.
        struct Unlock {
            ~Unlock() { platform::ModuleUnlock(); }
        } unlock;
        // Enter's state switch is undone before its entry scope ends, so the teardown sets the
        // module's state for itself.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        // What the host sent meanwhile has no view to go to.
        if (graph->router)
            graph->router->HostEvents().Drop();
        // DestroyWindow sends its messages to the window procedure before it returns, so it has to
        // run while the shell, hub and router still exist. The test skips a window that was never
        // created or is already destroyed.
        if (graph->shell && graph->shell->IsWindow())
            graph->shell->DestroyWindow();
        // The shell goes first because it was given raw pointers to the router, the site service
        // and the parts factory; the parts go last. Left to Graph's destructor, the members would
        // go in reverse order, parts first.
        graph->shell.reset();
        graph->hub.reset();
        graph->router.reset();
        graph->site.reset();
        graph->parts.reset();
    });
}

// Works in two stages: it makes the objects in locals, then stores them in the members and wires
// them. A failure in the first stage leaves router_ empty, so Initialize can be called again; a
// failure in the second leaves it set, and later calls answer E_UNEXPECTED.
bool VexaControl::InitializeImpl(HWND parent, const RECT& client, IUnknown* site)
{
    if (!providers_)
        return false;
    // A failed nothrow allocation gives an empty pointer and ends as E_FAIL. The shared_ptr can
    // still throw std::bad_alloc for its own bookkeeping, which Enter answers with E_OUTOFMEMORY.
    auto router = std::shared_ptr<DornManager>(new (std::nothrow) DornManager(0));
    auto hub = std::shared_ptr<ZShellMgr>(new (std::nothrow) ZShellMgr);
    // Done before the shell is made, so that the providers manager passed to its constructor
    // already has the hub.
    if (router && hub)
        providers_->SetShellMgr(hub);
    // The shell's constructor receives the parts factory before parts_->context is filled further
    // down, so it must not count on the router, hub or site service being there.
    std::shared_ptr<ZShell> shell;
    if (router && hub)
        shell = std::shared_ptr<ZShell>(
            new (std::nothrow) ZShell(providers_, GetDefaultColorScheme(), router.get(), &parts_->factory));
    if (!router || !hub || !shell)
        return false;
    router->SetGradientLookSwitch(&CGradientControl::SetGradientMode);
    // From this point the control counts as initialised, whatever the steps below return.
    router_ = router;
    hub_ = hub;
    shell_ = shell;
    site_ = std::make_shared<DornSiteService>();
    // The context holds plain pointers and keeps nothing alive; they are good only as long as the
    // members they were taken from.
    parts_->context = VexaPartsContext{site_.get(), router_.get(), hub_.get()};
    // The site service gets the host's site before the shell and router are given the service.
    if (!site_->Init(site))
        return false;
    shell_->SetSiteService(site_.get());
    router_->SetSite(site_.get());
    if (!hub_->Init(router_.get(), shell_.get(), parent, &client))
        return false;
    router_->SetShellLayoutBatch(&shell_->GetLayoutBatch());
    if (!router_->Attach(hub_.get(), shell_.get()))
        return false;
    shell_->GetModifierButton().Show(false);
    return true;
}

// IVexaControl

STDMETHODIMP VexaControl::SetTabsSettings(TabSettingsStruct* tabSettings, INT tabsCount, LONG nActiveTabIndex)
{
    // Exactly 4 records are accepted: a count of 3 or 5 answers E_INVALIDARG before the array is
    // touched, so the router can be passed the constant.
    return Enter(L"SetTabsSettings", {Argument(tabSettings && tabsCount == 4, E_INVALIDARG), Uses(Member::Router)},
                 [&] { router_->SetTabsSettings(tabSettings, 4, nActiveTabIndex); });
}

STDMETHODIMP VexaControl::GetTabsSettings(TabSettingsStruct* tabSettings, INT tabsCount, LONG* nActiveTabIndex)
{
    return Enter(L"GetTabsSettings",
                 {Argument(tabSettings && nActiveTabIndex && tabsCount == 4, E_INVALIDARG), Uses(Member::Router)}, [&] {
                     // The router's failure (no view to read, a symbol that could not be copied) leaves the
                     // records unfilled, which the host must hear of.
                     int index = 0;
                     // The router writes an int while the host passed a LONG pointer, hence the
                     // local. On failure the host's index is left as it was.
                     if (const HRESULT hr = router_->GetTabsSettings(tabSettings, 4, &index); FAILED(hr))
                         return hr;
                     *nActiveTabIndex = index;
                     return S_OK;
                 });
}

STDMETHODIMP VexaControl::SetPreferences(TrelvoPrefStruct* pPreferences)
{
    return Enter(L"SetPreferences", {Pointers(pPreferences), Uses(Member::Router)},
                 [&] { router_->SetPreferences(pPreferences); });
}

STDMETHODIMP VexaControl::SetQuantity(LONG nQuantity)
{
    // S_OK says the change was accepted, not that it has been applied. If it is held, a getter
    // called in the meantime reads the state without it.
    return Enter(L"SetQuantity", {Uses(Member::Hub)}, [&] {
        Deliver([hub = hub_.get(), nQuantity] { hub->SetQuantity(static_cast<unsigned long>(nQuantity)); });
    });
}

STDMETHODIMP VexaControl::IsQuantityModified(LONG* bIsModified)
{
    return Enter(L"IsQuantityModified", {Uses(Member::Shell), Pointers(bIsModified)},
                 [&] { *bIsModified = shell_->IsQuantityModified() ? 1 : 0; });
}

STDMETHODIMP VexaControl::SetScaleCompressionRatio(BSTR bstrSymbol, INT nScaleCompressionRatio)
{
    // The symbol is copied into the change because the BSTR belongs to the host, which may free it
    // as soon as this call returns.
    return Enter(L"SetScaleCompressionRatio", {Uses(Member::Hub), Pointers(bstrSymbol)}, [&] {
        Deliver([hub = hub_.get(), symbol = Text(bstrSymbol), nScaleCompressionRatio] {
            hub->SetScaleCompressionRatio(symbol, nScaleCompressionRatio);
        });
    });
}

STDMETHODIMP VexaControl::SetScaleCompressionModeState(BSTR bstrSymbol, LONG bState)
{
    return Enter(L"SetScaleCompressionModeState", {Uses(Member::Hub), Pointers(bstrSymbol)}, [&] {
        // Only 1 turns the mode on.
        Deliver([hub = hub_.get(), symbol = Text(bstrSymbol), on = bState == 1] {
            hub->SetScaleCompressionModeState(symbol, on);
        });
    });
}

STDMETHODIMP VexaControl::GetScaleCompressionModeState(BSTR bstrSymbol, LONG* bState)
{
    // Reads the hub at once, without Deliver, because the host needs the value on return; it is 1
    // or 0.
    return Enter(L"GetScaleCompressionModeState", {Uses(Member::Hub), Pointers(bstrSymbol, bState)},
                 [&] { *bState = hub_->GetScaleCompressionModeState(Text(bstrSymbol)) ? 1 : 0; });
}

STDMETHODIMP VexaControl::OnOrderEvent(OrderStatusStruct* pZOrderStatus, OrderTransactionStruct* transactions,
                                       INT transactionsCount)
{
    // A null transactions pointer is refused even with a count of 0, unlike the arrays of
    // OnVolumeUpdateEvent and OnNetPositionEvent.
    return Enter(L"OnOrderEvent", {Pointers(pZOrderStatus, transactions), Uses(Member::Router)},
                 [&] { router_->OnOrderEvent(pZOrderStatus, transactions, transactionsCount); });
}

STDMETHODIMP VexaControl::OnQuoteDOMEvent(DOMDataStruct* domData, INT domDataCount, LastTradeInfoStruct* pLastTradeInfo)
{
    // The router takes the count before the array, the reverse of this method's own order.
    return Enter(L"OnQuoteDOMEvent", {Pointers(domData, pLastTradeInfo), Uses(Member::Router)},
                 [&] { router_->OnQuoteDOMEvent(domDataCount, domData, pLastTradeInfo); });
}

STDMETHODIMP VexaControl::OnQuoteExEvent(BSTR FullSymbol, ThermometerDataStruct* pThemometerData)
{
    // The record is dereferenced for the conversion, so the pointer check has to stay in the list.
    // The conversion runs inside the effect, where Enter answers for anything it throws.
    return Enter(L"OnQuoteExEvent", {Pointers(FullSymbol, pThemometerData), Uses(Member::Router)},
                 [&] { router_->OnQuoteExEvent(ConvertThermometerData(FullSymbol, *pThemometerData)); });
}

STDMETHODIMP VexaControl::OnVolumeUpdateEvent(VolumeDataStruct* volumeData, INT volumeDataCount,
                                              VolumeStatisticsStruct* pVolumeStatistics)
{
    // A null volumeData passes with a count of 0 or below; with a count of 3 it answers E_POINTER.
    // The router is checked first, so before Initialize the answer is E_UNEXPECTED whatever the
    // arguments.
    return Enter(L"OnVolumeUpdateEvent",
                 {Uses(Member::Router), Argument(pVolumeStatistics && (volumeData || volumeDataCount <= 0), E_POINTER)},
                 [&] { router_->OnVolumeUpdateEvent(volumeData, volumeDataCount, pVolumeStatistics); });
}

STDMETHODIMP VexaControl::OnSymbolEvent(SymbolInfoStruct* pZSymbolInfo)
{
    return Enter(L"OnSymbolEvent", {Pointers(pZSymbolInfo), Uses(Member::Router)}, [&] {
        // A refused symbol answers E_INVALIDARG and never reaches the router's OnSymbolEvent.
        // OnReferenceSymbolEvent has no such step.
        if (router_->RefuseUnusableSymbol(*pZSymbolInfo))
            return E_INVALIDARG;
        router_->OnSymbolEvent(pZSymbolInfo);
        return S_OK;
    });
}

STDMETHODIMP VexaControl::OnReferenceSymbolEvent(SymbolInfoStruct* pZSymbolInfo)
{
    return Enter(L"OnReferenceSymbolEvent", {Pointers(pZSymbolInfo), Uses(Member::Router)},
                 [&] { router_->OnReferenceSymbolEvent(pZSymbolInfo); });
}

STDMETHODIMP VexaControl::OnPositionEvent(LONG nQuantity, double dPrice, double dOTE, double dProfitLoss,
                                          LONG bIsOption, LONG bIsOTEAsRequested, LONG bIsInvalidPosition)
{
    return Enter(L"OnPositionEvent", {Uses(Member::Router)}, [&] {
        router_->OnPositionEvent(nQuantity, dPrice, dOTE, dProfitLoss, bIsOption, bIsOTEAsRequested,
                                 bIsInvalidPosition);
    });
}

STDMETHODIMP VexaControl::OnNetPositionEvent(sNetOpenPosition* i_pNetOpenPosition, INT i_nNumberPositionDetails,
                                             sNetOpenPositionDetail* i_pNetOpenPositionDetails)
{
    // Only a count of exactly 0 excuses a null details array: a count of -1 with null details
    // answers E_POINTER.
    return Enter(
        L"OnNetPositionEvent",
        {Argument(i_pNetOpenPosition && (i_nNumberPositionDetails == 0 || i_pNetOpenPositionDetails), E_POINTER),
         Uses(Member::Router)},
        [&] { router_->OnNetPositionEvent(i_pNetOpenPosition, i_nNumberPositionDetails, i_pNetOpenPositionDetails); });
}

STDMETHODIMP VexaControl::OnOrderEnablementEvent(BSTR i_bstrFCMID, BSTR i_bstrInstrument,
                                                 BSTR i_bstrOrderOptionsEnablements,
                                                 ESmartOrderEnablements i_eSmartOrderEnablements)
{
    return Enter(L"OnOrderEnablementEvent",
                 {Pointers(i_bstrFCMID, i_bstrInstrument, i_bstrOrderOptionsEnablements), Uses(Member::Router)}, [&] {
                     router_->OnOrderEnablementEvent(i_bstrFCMID, i_bstrInstrument, i_bstrOrderOptionsEnablements,
                                                     i_eSmartOrderEnablements);
                 });
}

STDMETHODIMP VexaControl::OnResolutionFailedEvent(BSTR)
{
    // The proposed symbol is not used; the router learns only that a resolution failed.
    return Enter(L"OnResolutionFailedEvent", {Uses(Member::Router)}, [&] { router_->OnResolutionFailedEvent(); });
}

STDMETHODIMP VexaControl::OnAccountEvent(AccountStruct* pZAccount)
{
    return Enter(L"OnAccountEvent", {Pointers(pZAccount), Uses(Member::Router)},
                 [&] { router_->OnAccountEvent(pZAccount); });
}

STDMETHODIMP VexaControl::OnCancelReportEvent(CancelReportStruct* i_cancelReport)
{
    // A missing router answers E_FAIL here, not the usual E_UNEXPECTED, but a null report is found
    // first and answers E_POINTER.
    return Enter(L"OnCancelReportEvent", {Pointers(i_cancelReport), Uses(Member::Router, E_FAIL)},
                 [&] { router_->OnCancelReportEvent(ConvertCancelReport(*i_cancelReport)); });
}

STDMETHODIMP VexaControl::OnWorkUpEvent(WorkUpMessage* pWorkUp)
{
    // The message is not checked, so a null one goes on to the router.
    return Enter(L"OnWorkUpEvent", {Uses(Member::Router)}, [&] { router_->OnWorkUpEvent(pWorkUp); });
}

STDMETHODIMP VexaControl::EnableIcebergs(LONG i_bEnable)
{
    // Any nonzero value enables, so 2 or -1 does too, whereas SetScaleCompressionModeState takes
    // only 1 as on.
    return Enter(L"EnableIcebergs", {Uses(Member::Shell)},
                 [&] { Deliver([shell = shell_.get(), enable = i_bEnable != 0] { shell->EnableIcebergs(enable); }); });
}

STDMETHODIMP VexaControl::GetOrderDurationFillPolicy(ZDuration* o_peDurationType, DATE* o_pfDurationDate,
                                                     ZFillPolicy* o_peFillPolicy)
{
    // Null outputs answer E_INVALIDARG, not E_POINTER, and a missing shell answers E_FAIL.
    return Enter(
        L"GetOrderDurationFillPolicy",
        {Argument(o_peDurationType && o_pfDurationDate && o_peFillPolicy, E_INVALIDARG), Uses(Member::Shell, E_FAIL)},
        [&] {
            // The shell fills a local first, so the host's three outputs stay untouched if the
            // call throws.
            ZOrderDurationFillPolicy policy;
            shell_->GetOrderDurationFillPolicy(policy);
            *o_peDurationType = policy.policy.duration;
            *o_pfDurationDate = static_cast<DATE>(policy.date);
            *o_peFillPolicy = policy.policy.fillPolicy;
        });
}

STDMETHODIMP VexaControl::SetOrderDurationFillPolicy(ZDuration i_eDurationType, DATE i_fDurationDate,
                                                     ZFillPolicy i_eFillPolicy)
{
    return Enter(L"SetOrderDurationFillPolicy", {Uses(Member::Shell, E_FAIL)}, [&] {
        // A DATE is a double that counts days, with the time of day as its fraction: 2.25 is 06:00
        // on day 2.
        const COleDateTime date(i_fDurationDate);
        // FromHost runs as the lambda is made, inside the host's call, so an exception it throws
        // still becomes this method's answer even when the change itself is held.
        Deliver(
            [shell = shell_.get(), policy = ZOrderDurationFillPolicy::FromHost(i_eDurationType, date, i_eFillPolicy)] {
                shell->SetOrderDurationFillPolicy(policy);
            });
    });
}

// IZWindow

STDMETHODIMP VexaControl::get_MinMaxInfo(MinMaxInfo* pMinMaxInfo)
{
    return Enter(L"get_MinMaxInfo", {Pointers(pMinMaxInfo), Uses(Member::Router)},
                 [&] { router_->GetMinMaxInfo(pMinMaxInfo); });
}

STDMETHODIMP VexaControl::Initialize(UINT hParent, IDornSiteService* pIDORNSiteService)
{
    return Enter(L"Initialize", {Pointers(pIDORNSiteService), NotInitialised()}, [&] {
        const HWND parent = HandleFromValue<HWND>(hParent);
        // If the parent's client area cannot be read, the view is built with an all-zero rectangle
        // instead of failing.
        RECT client{};
        if (!GetClientRect(parent, &client))
            client = RECT{};
        if (!InitializeImpl(parent, client, pIDORNSiteService))
            return E_FAIL;

        // Formatting and logging are optional: a host site that lacks either interface still gets
        // S_OK. Both are set on the hub, so they can only follow a successful InitializeImpl.
        CComPtr<IZFormatting> formatting;
        if (SUCCEEDED(pIDORNSiteService->QueryInterface(IID_IZFormatting, reinterpret_cast<void**>(&formatting))) &&
            formatting)
            hub_->SetFormatter(new DornFormatter(formatting));
        CComPtr<IZLogging> logging;
        if (SUCCEEDED(pIDORNSiteService->QueryInterface(IID_IZLogging, reinterpret_cast<void**>(&logging))) && logging)
            hub_->SetLogger(new DornLogger(logging, L"AxTrelvo"));
        return S_OK;
    });
}

STDMETHODIMP VexaControl::Move(tagRECT* pClientrect)
{
    return Enter(L"Move", {Pointers(pClientrect), Uses(Member::Router)}, [&] { router_->Move(pClientrect); });
}

STDMETHODIMP VexaControl::SetFocus()
{
    // The leading :: is needed, since plain SetFocus inside this class means this method and not
    // the Win32 function. The window handle is read when the change runs, not when the host calls.
    return Enter(L"SetFocus", {Uses(Member::Shell)}, [&] {
        Deliver([shell = shell_.get()] {
            ::SetActiveWindow(shell->m_hWnd);
            ::SetFocus(shell->m_hWnd);
        });
    });
}

// IZInternalOrders

STDMETHODIMP VexaControl::GetOrder(BSTR i_bstrOrderGuid, InternalOrderStatusStruct* o_pOrderStatus)
{
    // The GUID is not checked: Text turns a null one into an empty string, and the lookup decides
    // the answer.
    return Enter(L"GetOrder", {Pointers(o_pOrderStatus), Uses(Member::Hub)}, [&] {
        // Hosts may write the GUID in capitals; the hub files orders under its key.
        const std::unique_ptr<ZOrderStatus> found = hub_->FindOrder(
            OrderGuidKey(CString(Text(i_bstrOrderGuid).c_str())).str());
        // An order that is found but has no status or no PlaceOrder is answered like an unknown
        // one, before the host's record is touched.
        if (!found || !found->status || !found->status->PlaceOrder)
            return E_FAIL;
        int count = 0;
        OrderTransactionStruct* transactions = nullptr;
        if (!FillOrderStatusStruct(*found->status, o_pOrderStatus->OrderStatus, count, transactions))
            return E_FAIL;
        // The host's record receives only the OrderStatus part, so the transactions made along
        // with it are freed here.
        FreeOrderTransactionStructs(transactions, count);
        // Only state 1 gives 1; a state of 0 or 2 gives 0.
        o_pOrderStatus->IsNotYetSubmitted = found->state == 1 ? 1 : 0;
        return S_OK;
    });
}

// ITRIProvidersConsumer

STDMETHODIMP VexaControl::SetProvidersManager(ITRIProvidersManager* manager)
{
    return Enter(L"SetProvidersManager", {Uses(Member::Providers)}, [&] {
        // The providers manager keeps its own reference to the host's manager until then.
        CComPtr<ITRIProvidersManager> held(manager);
        // The lambda holds counted references to both managers, so a held change does not depend
        // on the control for either. A null manager is not refused and is passed on as an empty
        // pointer.
        Deliver([providers = providers_, held] { providers->SetHostManager(held); });
    });
}
