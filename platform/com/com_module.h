// The module object of a COM server: its object map, the lock count and the class objects it hands
// out. A module defines one CComModule and its map:
//
//   CComModule _Module;
//   BEGIN_OBJECT_MAP(ObjectMap)
//       OBJECT_ENTRY(CLSID_Counter, Counter)
//   END_OBJECT_MAP()
//
// and its DllGetClassObject answers _Module.GetClassObject. A class in the map has a static
// UpdateRegistry(BOOL doRegister) that writes or removes its registry keys.
#pragma once

#include "platform/com/com_object.h"
#include "platform/core/handles.h"

// Module-local: every module of the process has its own copy of what follows, so no module ever runs
// another's (and counts in its lock count).
#pragma GCC visibility push(hidden)

struct _ATL_OBJMAP_ENTRY {
    const CLSID* pclsid;
    HRESULT (*pfnUpdateRegistry)(BOOL doRegister);
    _ATL_CREATORFUNC* pfnGetClassObject;
    _ATL_CREATORFUNC* pfnCreateInstance;
    IUnknown* pCF;  // the class object, made on the first request and kept
};

#define BEGIN_OBJECT_MAP(x) static _ATL_OBJMAP_ENTRY x[] = {
#define OBJECT_ENTRY(clsid, class)                                                          \
    {&(clsid), &class ::UpdateRegistry, &class ::_ClassFactoryCreatorClass::CreateInstance, \
     &class ::_CreatorClass::CreateInstance, nullptr},
#define END_OBJECT_MAP()                            \
    {                                               \
        nullptr, nullptr, nullptr, nullptr, nullptr \
    }                                               \
    }                                               \
    ;

class CComModule {
public:
    CComModule() = default;
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;

    HRESULT Init(_ATL_OBJMAP_ENTRY* map, HINSTANCE instance, const GUID* libid = nullptr);
    // Releases the class objects made so far.
    void Term();

    LONG Lock() { return platform::ModuleLock(); }
    LONG Unlock() { return platform::ModuleUnlock(); }
    LONG GetLockCount() const { return platform::ModuleLockCount(); }
    HINSTANCE GetModuleInstance() const { return instance_; }
    const GUID* GetLibraryId() const { return libid_; }

    // The class object of a class of the map (made once, under the module's lock, and kept);
    // CLASS_E_CLASSNOTAVAILABLE for a class that is not in it.
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object);
    // Runs UpdateRegistry of every class of the map (of the one class when clsid is given).
    HRESULT RegisterServer(const CLSID* clsid = nullptr);
    HRESULT UnregisterServer(const CLSID* clsid = nullptr);
    // Applies a registry script with %MODULE% replaced by this module's path.
    HRESULT UpdateRegistryFromScript(LPCOLESTR script, BOOL doRegister);
    // The same with the script REGISTRY <id> this module carries (module_data.h); E_FAIL without it.
    HRESULT UpdateRegistryFromResource(UINT id, BOOL doRegister);

private:
    _ATL_OBJMAP_ENTRY* map_ = nullptr;
    HINSTANCE instance_ = nullptr;
    const GUID* libid_ = nullptr;
    CCriticalSection lock_;
};

#pragma GCC visibility pop
