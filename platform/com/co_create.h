// Creating objects of registered classes. A class is registered under HKEY_CLASSES_ROOT\CLSID\{clsid}
// with the key InprocServer32 whose default value is the absolute path of the module (a shared object)
// that serves it. CoGetClassObject loads that module with dlopen, keeps it loaded for the rest of the
// process, and asks its exported DllGetClassObject for the class object.
//
// Modules and the process share one platform layer: an executable that loads modules is linked with
// its symbols exported (ENABLE_EXPORTS), and a module's calls into the platform bind to the
// executable's copy, so both see the same registry, windows and clock. Module-local state (the lock
// count of com_object.h) is hidden and stays each module's own.
#pragma once

#include <string>

#include "platform/com/unknown.h"

enum CLSCTX : DWORD {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_INPROC_HANDLER = 0x2,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_REMOTE_SERVER = 0x10,
    CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
    CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
    CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
};

enum COINIT : DWORD {
    COINIT_MULTITHREADED = 0x0,
    COINIT_APARTMENTTHREADED = 0x2,
};

// The control runs on one thread; these only count, S_OK for the first call and S_FALSE after it.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
void CoUninitialize();

// A class object the process registered (class_objects.h) is answered first. Otherwise the registry:
// E_POINTER for a null out pointer; REGDB_E_CLASSNOTREG when the class or its InprocServer32 is not
// registered or the context has no in-process server; CO_E_DLLNOTFOUND when the path is not absolute
// or the module does not load; CO_E_ERRORINDLL when it exports no DllGetClassObject. Otherwise the
// module's answer.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID riid, void** object);
// The class object's IClassFactory::CreateInstance(outer, riid, object).
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);

// The class id registered for the ProgID: HKEY_CLASSES_ROOT\<progId>\CLSID, or else the class id of
// the ProgID named by its CurVer key. CO_E_CLASSSTRING when there is none or it is no GUID.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// A braced GUID text, or else a ProgID.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);

namespace platform {

// Loads the module and calls its DllRegisterServer or DllUnregisterServer (what a host's installer
// does). CO_E_DLLNOTFOUND when it does not load, CO_E_ERRORINDLL when the export is missing.
HRESULT RegisterServerModule(const std::wstring& path);
HRESULT UnregisterServerModule(const std::wstring& path);

// The absolute path of the loaded module (executable or shared object) that holds the address; the
// empty text when none does. A module uses it with the address of one of its own functions for
// %MODULE%.
std::wstring ModulePathOfAddress(const void* address);

}  // namespace platform
