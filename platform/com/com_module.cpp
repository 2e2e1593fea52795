/*
 * Serves a module's classes from an object map, an array ended by an entry with a null pclsid.
 * Init stores the map and must come before the other calls can find a class. GetClassObject
 * creates class objects on demand and caches them in the map until Term releases them, and the
 * registration calls walk the same entries.
 */
#include "platform/com/com_module.h"

#include "platform/com/co_create.h"
#include "platform/com/module_data.h"
#include "platform/registry/registrar.h"

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY* map, HINSTANCE instance, const GUID* libid)
{
    map_ = map;
    instance_ = instance;
    libid_ = libid;
    return S_OK;
}

void CComModule::Term()
{
    CCriticalSectionLock guard(lock_);
    for (_ATL_OBJMAP_ENTRY* e = map_; e && e->pclsid; ++e) {
        if (e->pCF)
            e->pCF->Release();
        // Cleared so that a second Term does not release it again.
        e->pCF = nullptr;
    }
}

HRESULT CComModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (_ATL_OBJMAP_ENTRY* e = map_; e && e->pclsid; ++e) {
        if (*e->pclsid != clsid || !e->pfnGetClassObject)
            continue;
        {
            // The lock makes the test and the creation one step, so two threads cannot both fill
            // pCF.
            CCriticalSectionLock guard(lock_);
            if (!e->pCF) {
                HRESULT hr = e->pfnGetClassObject(reinterpret_cast<void*>(e->pfnCreateInstance), IID_IUnknown,
                                                  reinterpret_cast<void**>(&e->pCF));
                if (FAILED(hr))
                    return hr;
            }
        }
        return e->pCF->QueryInterface(riid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CComModule::RegisterServer(const CLSID* clsid)
{
    for (_ATL_OBJMAP_ENTRY* e = map_; e && e->pclsid; ++e) {
        if (clsid && *clsid != *e->pclsid)
            continue;
        // Stops at the first failure; entries registered before it stay registered.
        if (HRESULT hr = e->pfnUpdateRegistry(TRUE); FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CComModule::UnregisterServer(const CLSID* clsid)
{
    for (_ATL_OBJMAP_ENTRY* e = map_; e && e->pclsid; ++e) {
        if (clsid && *clsid != *e->pclsid)
            continue;
        // The result is ignored so that one failing class does not keep the rest from being
        // unregistered.
        e->pfnUpdateRegistry(FALSE);
    }
    return S_OK;
}

HRESULT CComModule::UpdateRegistryFromScript(LPCOLESTR script, BOOL doRegister)
{
    // The address of this object identifies the module, so the object must have static storage; a
    // heap address lies in no module.
    const std::wstring path = platform::ModulePathOfAddress(this);
    if (path.empty())
        return E_FAIL;
    CRegObject registrar;
    registrar.AddReplacement(L"MODULE", path.c_str());
    return doRegister ? registrar.StringRegister(script) : registrar.StringUnregister(script);
}

HRESULT CComModule::UpdateRegistryFromResource(UINT id, BOOL doRegister)
{
    const auto script = platform::LoadedModuleData(platform::ModulePathOfAddress(this), L"REGISTRY", id);
    return script ? UpdateRegistryFromScript(script->c_str(), doRegister) : E_FAIL;
}
