// The module's six exports: registration, the class objects, whether it can unload, the creation of a
// control without a class factory, and the choice of the resource library of the texts.
#include <exception>
#include <filesystem>
#include <new>
#include <string>

#include "module/control/VexaControl.h"
#include "module/control/server/VexaAxApp.h"
#include "module/control/server/VexaAxPropPage.h"
#include "platform/com/co_create.h"
#include "platform/com/type_library.h"
#include "platform/core/text.h"
#include "platform/modules/proc_address.h"
#include "resources/library/ResourceLibraryRegistry.h"

#define VEXA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::wstring ThisModule() { return platform::ModulePathOfAddress(&_Module); }

std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

// Removes the library's registration under its own id, version, locale and system kind, through the
// system's UnRegisterTypeLib looked up at run time; nothing happens when it cannot be found.
void UnregisterTypeLibrary(ITypeLib& library)
{
    using UnRegisterTypeLibFunction = HRESULT(REFGUID, WORD, WORD, LCID, SYSKIND);
    const HMODULE system = LoadLibraryW(L"oleaut32.dll");
    if (!system)
        return;
    auto* unregister = reinterpret_cast<UnRegisterTypeLibFunction*>(GetProcAddress(system, "UnRegisterTypeLib"));
    TLIBATTR* attributes = nullptr;
    if (unregister && SUCCEEDED(library.GetLibAttr(&attributes)) && attributes) {
        (void)unregister(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                         attributes->syskind);
        library.ReleaseTLibAttr(attributes);
    }
    FreeLibrary(system);
}

}  // namespace

VEXA_EXPORT HRESULT DllRegisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const std::wstring module = ThisModule();
    {
        CComPtr<ITypeLib> library;
        if (FAILED(LoadTypeLib(module.c_str(), &library.p)) ||
            FAILED(RegisterTypeLib(library, module.c_str(), nullptr)))
            return SELFREG_E_TYPELIB;
    }
    if (!COleObjectFactory::UpdateRegistryAll(TRUE))
        return SELFREG_E_CLASS;
    const HRESULT scripts = _Module.RegisterServer();
    if (FAILED(scripts))
        return scripts;
    CComPtr<ITypeLib> library;
    const HRESULT loaded = LoadTypeLib(module.c_str(), &library.p);
    if (FAILED(loaded))
        return loaded;
    // The help folder: the module's path up to its last separator.
    const std::size_t end = module.find_last_of(L"\\/:");
    const std::wstring helpDir = end == std::wstring::npos ? std::wstring() : module.substr(0, end + 1);
    return RegisterTypeLib(library, module.c_str(), helpDir.c_str());
}

VEXA_EXPORT HRESULT DllUnregisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Version 1.0 is what the class library removes; nothing registered under it is no failure.
    const HRESULT old = UnRegisterTypeLib(LIBID_VEXAAXLib, 1, 0, 0, SYS_WIN32);
    if (FAILED(old) && old != TYPE_E_REGISTRYACCESS)
        return SELFREG_E_TYPELIB;
    if (!COleObjectFactory::UpdateRegistryAll(FALSE))
        return SELFREG_E_CLASS;
    (void)_Module.UnregisterServer();
    CComPtr<ITypeLib> library;
    if (SUCCEEDED(LoadTypeLib(ThisModule().c_str(), &library.p)))
        UnregisterTypeLibrary(*library);
    return S_OK;
}

VEXA_EXPORT HRESULT DllCanUnloadNow()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxDllCanUnloadNow() == S_OK && _Module.GetLockCount() == 0 ? S_OK : S_FALSE;
}

VEXA_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (AfxDllGetClassObject(clsid, riid, object) == S_OK)
        return S_OK;
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return _Module.GetClassObject(clsid, riid, object);
}

VEXA_EXPORT HRESULT CreateVexa(IUnknown** control)
{
    auto* made = new (std::nothrow) CComObject<VexaControl>;
    if (!made)
        return E_OUTOFMEMORY;
    made->AddRef();
    HRESULT hr = made->FinalConstruct();
    if (SUCCEEDED(hr))
        hr = made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(control));
    made->Release();
    return hr;
}

VEXA_EXPORT BOOL SetResourcesLocale(BSTR preferredFolder, BSTR fallbackFolder, BSTR resourceFolder, BSTR localeName)
{
    ResourceLibraryRegistry& registry = ResourceLibraryRegistry::Instance();
    if (!registry.SetLocale(Text(localeName)))
        return FALSE;
    try {
        registry.Register(VexaResLibraryId, L"VexaRes.dll", Text(preferredFolder), Text(fallbackFolder),
                          Text(resourceFolder), true);
    } catch (const std::exception&) {
        return FALSE;
    }
    return TRUE;
}
