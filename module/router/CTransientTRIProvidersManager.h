// The control's own providers manager, created with the control and handed to its components before
// the host has handed over its own. Once the host's manager arrives every request goes to it; until then
// the study requests answer E_NOINTERFACE and the symbol request is served by the control's own
// CTransientSymbolProvider over the hub.
// A call of its methods from a thread other than the one that created it answers RPC_E_WRONG_THREAD.
#pragma once

#include <memory>

#include "module/router/CTransientSymbolProvider.h"
#include "module/router/TRIProviders.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"

class ZShellMgr;

#pragma GCC visibility push(hidden)

class CTransientTRIProvidersManager : public CComObjectRootEx<CComSingleThreadModel>, public ITRIProvidersManager {
public:
    BEGIN_COM_MAP(CTransientTRIProvidersManager)
        COM_INTERFACE_ENTRY(ITRIProvidersManager)
    END_COM_MAP()

    void FinalRelease();

    // The host's manager (a reference is kept; null allowed); each call replaces the previous one.
    void SetHostManager(ITRIProvidersManager* host);
    // The hub the own symbol provider follows, kept as a weak reference.
    void SetShellMgr(const std::shared_ptr<ZShellMgr>& hub);

    // The host's provider once the host's manager is there; otherwise the own provider, made on the first
    // request over the hub (E_UNEXPECTED, with a null out, while there is no hub) and served from then on.
    STDMETHOD(GetSymbolProvider)(ISymbolProvider** provider) override;
    // E_POINTER for no out; without the host's manager a null out and E_NOINTERFACE.
    STDMETHOD(GetStudyListProvider)(IStudyListProvider** provider) override;
    STDMETHOD(GetStudySettingsProvider)(IStudySettingsProvider** provider) override;

private:
    CComPtr<ITRIProvidersManager> host_;
    CComPtr<CTransientSymbolProvider> ownSymbolProvider_;
    std::weak_ptr<ZShellMgr> hub_;
    platform::ApartmentGuard apartment_;
};

#pragma GCC visibility pop
