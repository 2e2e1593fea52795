/*
 * Turns class ids and ProgIDs into objects. CoCreateInstance gets a factory from CoGetClassObject,
 * which tries the process's own table, then the module path in the registry. That module is loaded
 * through LoadedModules, which registration calls share, so a path that has loaded once reuses its
 * handle. ProgIDs are resolved separately, by registry lookups that end in a parsed GUID.
 */
#include "platform/com/co_create.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>

#include "platform/com/class_objects.h"
#include "platform/core/text.h"
#include "platform/registry/registry.h"

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using RegisterFunction = HRESULT (*)();

// Modules stay loaded for the life of the process: objects and class objects they hand out may be
// held anywhere.
class LoadedModules {
public:
    static LoadedModules& Instance()
    {
        static LoadedModules modules;
        return modules;
    }

    // The handle of the module at an absolute path, loading it on first use; null when it does not load.
    void* Load(const std::wstring& path)
    {
        if (path.empty() || !std::filesystem::path(path).is_absolute())
            return nullptr;
        const std::string file = platform::Utf8FromWide(path);
        auto it = handles_.find(file);
        if (it != handles_.end())
            return it->second;
        // RTLD_NOW makes a module with unresolved symbols fail here instead of at a later call;
        // RTLD_LOCAL keeps its symbols from satisfying those of modules loaded later. A failure is
        // not stored, so the next request tries again.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            handles_.emplace(file, handle);
        return handle;
    }

private:
    std::map<std::string, void*> handles_;
};

int& InitializeCount()
{
    static int count = 0;
    return count;
}

HRESULT CallRegistration(const std::wstring& path, const char* entry)
{
    void* module = LoadedModules::Instance().Load(path);
    if (!module)
        return CO_E_DLLNOTFOUND;
    auto function = reinterpret_cast<RegisterFunction>(dlsym(module, entry));
    return function ? function() : CO_E_ERRORINDLL;
}

}  // namespace

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

// The old count decides: 0 gives S_OK, anything higher S_FALSE. Once CoUninitialize has balanced
// every call, the next one gives S_OK again.
HRESULT CoInitializeEx(void*, DWORD) { return InitializeCount()++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize()
{
    // A surplus call must not take the count below 0, or the next first initialization would
    // answer S_FALSE.
    if (InitializeCount() > 0)
        --InitializeCount();
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // A registered class object's answer is final: if it refuses riid, that error is returned and
    // the registry is not tried.
    if (HRESULT registered = S_OK;
        platform::internal::FindRegisteredClassObject(clsid, context, riid, object, &registered))
        return registered;
    // The registry path serves in-process modules only, so CLSCTX_LOCAL_SERVER alone stops here,
    // while CLSCTX_ALL passes because it includes 0x1.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const auto path = platform::RegistryGetString(HKEY_CLASSES_ROOT,
                                                  L"CLSID\\" + platform::FormatGuid(clsid) + L"\\InprocServer32", L"");
    if (!path || path->empty())
        return REGDB_E_CLASSNOTREG;
    void* module = LoadedModules::Instance().Load(*path);
    if (!module)
        return CO_E_DLLNOTFOUND;
    auto getClassObject = reinterpret_cast<GetClassObjectFunction>(dlsym(module, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    return getClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    // Covers a class object that reports success but hands back no factory.
    if (!factory)
        return E_UNEXPECTED;
    hr = factory->CreateInstance(outer, riid, object);
    // The factory is needed for this one call only, so its reference is dropped whether or not
    // creation succeeded.
    factory->Release();
    return hr;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
{
    if (!progId || !clsid)
        return E_INVALIDARG;
    std::wstring name = progId;
    // A version-independent ProgID may name its current version instead of a class id; a few steps
    // are enough for any real chain and stop a loop.
    for (int step = 0; step < 4 && !name.empty(); ++step) {
        // A CLSID value that is present but malformed ends the search; CurVer is followed only
        // when there is no CLSID value.
        if (auto text = platform::RegistryGetString(HKEY_CLASSES_ROOT, name + L"\\CLSID", L""))
            return platform::ParseGuid(*text, *clsid) ? S_OK : CO_E_CLASSSTRING;
        // If App.Doc has no CLSID but its CurVer says App.Doc.2, the next step reads
        // App.Doc.2\CLSID. Without a CurVer the name becomes empty and the loop ends.
        auto current = platform::RegistryGetString(HKEY_CLASSES_ROOT, name + L"\\CurVer", L"");
        name = current ? *current : std::wstring();
    }
    return CO_E_CLASSSTRING;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid)
{
    if (!text || !clsid)
        return E_INVALIDARG;
    if (text[0] == L'{')
        return platform::ParseGuid(text, *clsid) ? S_OK : CO_E_CLASSSTRING;
    return CLSIDFromProgID(text, clsid);
}

namespace platform {

HRESULT RegisterServerModule(const std::wstring& path) { return CallRegistration(path, "DllRegisterServer"); }

HRESULT UnregisterServerModule(const std::wstring& path) { return CallRegistration(path, "DllUnregisterServer"); }

std::wstring ModulePathOfAddress(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    std::filesystem::path file = info.dli_fname;
    // The executable itself may be named as it was started.
    if (!file.is_absolute())
        file = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Only read_symlink can set ec, so a path that was already absolute is returned as it is.
    return ec ? std::wstring() : WideFromUtf8(file.string());
}

}  // namespace platform
