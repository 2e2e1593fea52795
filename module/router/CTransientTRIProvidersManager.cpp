/*
 * Gives the view's components their providers before and after the host's manager arrives. With a
 * host, requests go to it. Without one, GetSymbolProvider makes a provider over the hub on first
 * use and keeps it for later calls, while the study requests fail, as nothing here replaces the
 * host's studies.
 */
#include "module/router/CTransientTRIProvidersManager.h"

#include "module/hub/ZShellMgr.h"

namespace {

// The host manager's answer, or a null out and E_NOINTERFACE without one.
template <typename Provider, typename Ask>
HRESULT ForwardStudyRequest(ITRIProvidersManager* host, Provider** out, Ask ask)
{
    // ask runs only with a host and a place for the answer, so the lambdas below need no checks of
    // their own.
    if (!out)
        return E_POINTER;
    if (!host) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return ask(host, out);
}

}  // namespace

void CTransientTRIProvidersManager::FinalRelease()
{
    hub_.reset();
    ownSymbolProvider_ = nullptr;
    host_ = nullptr;
}

void CTransientTRIProvidersManager::SetHostManager(ITRIProvidersManager* host) { host_ = host; }

void CTransientTRIProvidersManager::SetShellMgr(const std::shared_ptr<ZShellMgr>& hub) { hub_ = hub; }

STDMETHODIMP CTransientTRIProvidersManager::GetSymbolProvider(ISymbolProvider** provider)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    if (!provider)
        return E_POINTER;
    // The host comes first, even when an own provider was made before it arrived.
    if (host_)
        return host_->GetSymbolProvider(provider);
    if (ownSymbolProvider_) {
        *provider = ownSymbolProvider_;
        (*provider)->AddRef();
        return S_OK;
    }
    *provider = nullptr;
    std::shared_ptr<ZShellMgr> hub = hub_.lock();
    if (!hub)
        return E_UNEXPECTED;
    CComObject<CTransientSymbolProvider>* created = nullptr;
    const HRESULT hr = CComObject<CTransientSymbolProvider>::CreateInstance(&created);
    if (FAILED(hr))
        return hr;
    CComPtr<CTransientSymbolProvider> own(created);
    // Both pointers share the hub's ownership, so the provider's weak pointers expire with the
    // hub. As the hub is locked here, Attach finds both faces alive.
    own->Attach(std::shared_ptr<IZMessageSender>(hub, hub.get()), std::shared_ptr<IZOrderManager>(hub, hub.get()),
                hub->GetSymbolInfo());
    // Kept before Detach empties own and gives its reference to the caller.
    ownSymbolProvider_ = own;
    *provider = own.Detach();
    return S_OK;
}

STDMETHODIMP CTransientTRIProvidersManager::GetStudyListProvider(IStudyListProvider** provider)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    return ForwardStudyRequest(host_.p, provider, [](ITRIProvidersManager* host, IStudyListProvider** out) {
        return host->GetStudyListProvider(out);
    });
}

STDMETHODIMP CTransientTRIProvidersManager::GetStudySettingsProvider(IStudySettingsProvider** provider)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    return ForwardStudyRequest(host_.p, provider, [](ITRIProvidersManager* host, IStudySettingsProvider** out) {
        return host->GetStudySettingsProvider(out);
    });
}
