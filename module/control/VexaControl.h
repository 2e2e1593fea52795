// The COM object the host creates: one trading view. It builds the view's graph when the host calls
// IZWindow::Initialize (router, hub, shell, site service, over the providers manager it made at
// creation) and turns each host call into one call on that graph, after checking the arguments and the
// state in each method's own order. A call from a thread other than the creating one answers
// RPC_E_WRONG_THREAD.
//
// A failed Initialize keeps what it built: the control then counts as initialised, a second Initialize
// answers E_UNEXPECTED, and the other methods forward to the graph, which answers without a host.
//
// Every method runs through one entry (Enter): the thread check, an entry of the platform's count
// (platform/core/entry_depth.h), a reference that keeps the control alive for the call, the module's
// class-library state (for all methods but the few VexaControl.cpp lists), the method's checks in its
// own order, and the boundary that no exception crosses: one is logged through the hub's logger and
// answered E_INVALIDARG when it names a bad argument (a COM error E_INVALIDARG, std::invalid_argument,
// std::out_of_range, std::length_error), E_OUTOFMEMORY when memory ran out, else E_FAIL.
//
// A host may release its last reference inside any call the control makes to it. The view's graph (the
// shell's window, the shell, the hub, the router, the site service and the parts factory) then goes
// once every entry has ended, since a window procedure of the view or a method of the control may still
// run on it. The host's events that change the view are held while the control is inside a call to the
// host and delivered once every entry has ended (module/site/HostEventHold.h); each method's checks
// answer at once.
#pragma once

#include <initializer_list>
#include <memory>

#include "module/control/VexaPartsContext.h"
#include "module/control/VexaShellParts.h"
#include "module/router/CTransientTRIProvidersManager.h"
#include "module/typelib/TRIDataProviders.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"

class DornManager;
class DornSiteService;
class ZShellMgr;

// The shell is hidden to other modules, so is the control that holds it.
#pragma GCC visibility push(hidden)

class ZShell;

class VexaControl : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<VexaControl, &CLSID_VexaControl>,
                    public IVexaControl,
                    public IZWindow,
                    public IZInternalOrders,
                    public ITRIProvidersConsumer {
public:
    VexaControl();
    ~VexaControl();

    BEGIN_COM_MAP(VexaControl)
        COM_INTERFACE_ENTRY(IVexaControl)
        COM_INTERFACE_ENTRY(IZWindow)
        COM_INTERFACE_ENTRY(IZInternalOrders)
        COM_INTERFACE_ENTRY(ITRIProvidersConsumer)
    END_COM_MAP()

    // Writes or removes the class's registry keys from the module's registry script.
    static HRESULT UpdateRegistry(BOOL doRegister);

    HRESULT FinalConstruct();
    void FinalRelease();

    // IVexaControl
    STDMETHOD(SetTabsSettings)(TabSettingsStruct* tabSettings, INT tabsCount, LONG nActiveTabIndex) override;
    STDMETHOD(GetTabsSettings)(TabSettingsStruct* tabSettings, INT tabsCount, LONG* nActiveTabIndex) override;
    STDMETHOD(SetPreferences)(TrelvoPrefStruct* pPreferences) override;
    STDMETHOD(SetQuantity)(LONG nQuantity) override;
    STDMETHOD(IsQuantityModified)(LONG* bIsModified) override;
    STDMETHOD(SetScaleCompressionRatio)(BSTR bstrSymbol, INT nScaleCompressionRatio) override;
    STDMETHOD(SetScaleCompressionModeState)(BSTR bstrSymbol, LONG bState) override;
    STDMETHOD(GetScaleCompressionModeState)(BSTR bstrSymbol, LONG* bState) override;
    STDMETHOD(OnOrderEvent)(OrderStatusStruct* pZOrderStatus, OrderTransactionStruct* transactions,
                            INT transactionsCount) override;
    STDMETHOD(OnQuoteDOMEvent)(DOMDataStruct* domData, INT domDataCount, LastTradeInfoStruct* pLastTradeInfo) override;
    STDMETHOD(OnQuoteExEvent)(BSTR FullSymbol, ThermometerDataStruct* pThemometerData) override;
    STDMETHOD(OnVolumeUpdateEvent)(VolumeDataStruct* volumeData, INT volumeDataCount,
                                   VolumeStatisticsStruct* pVolumeStatistics) override;
    STDMETHOD(OnSymbolEvent)(SymbolInfoStruct* pZSymbolInfo) override;
    STDMETHOD(OnReferenceSymbolEvent)(SymbolInfoStruct* pZSymbolInfo) override;
    STDMETHOD(OnPositionEvent)(LONG nQuantity, double dPrice, double dOTE, double dProfitLoss, LONG bIsOption,
                               LONG bIsOTEAsRequested, LONG bIsInvalidPosition) override;
    STDMETHOD(OnNetPositionEvent)(sNetOpenPosition* i_pNetOpenPosition, INT i_nNumberPositionDetails,
                                  sNetOpenPositionDetail* i_pNetOpenPositionDetails) override;
    STDMETHOD(OnOrderEnablementEvent)(BSTR i_bstrFCMID, BSTR i_bstrInstrument, BSTR i_bstrOrderOptionsEnablements,
                                      ESmartOrderEnablements i_eSmartOrderEnablements) override;
    STDMETHOD(OnResolutionFailedEvent)(BSTR bstrProposedSymbol) override;
    STDMETHOD(OnAccountEvent)(AccountStruct* pZAccount) override;
    STDMETHOD(OnCancelReportEvent)(CancelReportStruct* i_cancelReport) override;
    STDMETHOD(OnWorkUpEvent)(WorkUpMessage* pWorkUp) override;
    STDMETHOD(EnableIcebergs)(LONG i_bEnable) override;
    STDMETHOD(GetOrderDurationFillPolicy)(ZDuration* o_peDurationType, DATE* o_pfDurationDate,
                                          ZFillPolicy* o_peFillPolicy) override;
    STDMETHOD(SetOrderDurationFillPolicy)(ZDuration i_eDurationType, DATE i_fDurationDate,
                                          ZFillPolicy i_eFillPolicy) override;

    // IZWindow
    STDMETHOD(get_MinMaxInfo)(MinMaxInfo* pMinMaxInfo) override;
    STDMETHOD(Initialize)(UINT hParent, IDornSiteService* pIDORNSiteService) override;
    STDMETHOD(Move)(tagRECT* pClientrect) override;
    STDMETHOD(SetFocus)() override;

    // IZInternalOrders
    STDMETHOD(GetOrder)(BSTR i_bstrOrderGuid, InternalOrderStatusStruct* o_pOrderStatus) override;

    // ITRIProvidersConsumer
    STDMETHOD(SetProvidersManager)(ITRIProvidersManager* manager) override;

    // The view's graph, for the module's own tests and tools; empty before Initialize.
    ZShell* GetShell() const { return shell_.get(); }
    ZShellMgr* GetHub() const { return hub_.get(); }

private:
    // The member of the view's graph that a method uses (empty before Initialize).
    enum class Member { Router, Hub, Shell, Providers };
    // One check of a method: the answer when it fails. An argument's check is decided from the arguments
    // at the call; a member's inside the entry.
    struct Check {
        enum class Kind { Argument, Set, Unset };
        Kind kind;
        bool holds;
        Member member;
        HRESULT answer;
    };
    static constexpr Check Argument(bool holds, HRESULT answer)
    {
        return {Check::Kind::Argument, holds, Member::Router, answer};
    }
    // E_POINTER unless every pointer is given.
    template <typename... Pointer>
    static constexpr Check Pointers(const Pointer*... given)
    {
        return Argument((... && (given != nullptr)), E_POINTER);
    }
    // The answer (E_UNEXPECTED unless the method says otherwise) while the member is empty.
    static constexpr Check Uses(Member member, HRESULT answer = E_UNEXPECTED)
    {
        return {Check::Kind::Set, false, member, answer};
    }
    // E_UNEXPECTED once the control is initialised (its router set).
    static constexpr Check NotInitialised() { return {Check::Kind::Unset, false, Member::Router, E_UNEXPECTED}; }
    // A method by its name, for the log, and whether it switches to the module's class-library state
    // for its duration (VexaControl.cpp lists the few that do not).
    struct Method {
        consteval Method(const wchar_t* methodName);
        const wchar_t* name;
        bool switchesModuleState;
    };
    // The parts factory the shell is made with, over the graph (filled while it is built).
    struct Parts {
        VexaPartsContext context;
        VexaShellParts factory{context};
    };

    // Runs the method inside the control's one entry: its checks in their order, then its effect, which
    // answers S_OK (or its own HRESULT).
    template <typename Effect>
    HRESULT Enter(Method method, std::initializer_list<Check> checks, Effect&& effect);
    bool Holds(const Check& check) const;
    // The answer to the exception being handled, after its log line.
    HRESULT AnswerException(const wchar_t* method) noexcept;
    // Runs a change the host asks for now, or holds it with the host's events (the router's hold).
    template <typename Change>
    void Deliver(Change&& change);
    bool InitializeImpl(HWND parent, const RECT& client, IUnknown* site);

    std::shared_ptr<Parts> parts_ = std::make_shared<Parts>();

    std::shared_ptr<DornManager> router_;
    std::shared_ptr<ZShellMgr> hub_;
    std::shared_ptr<DornSiteService> site_;
    std::shared_ptr<ZShell> shell_;
    CComPtr<CComObject<CTransientTRIProvidersManager>> providers_;
    platform::ApartmentGuard apartment_;
};

#pragma GCC visibility pop
