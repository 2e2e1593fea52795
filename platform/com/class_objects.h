// Class objects registered by the running process. CoGetClassObject asks this table before the
// registry, so a facility of the process (or a test) can serve a class without a module on disk. A
// class object registered for a server out of process (CLSCTX_LOCAL_SERVER, CLSCTX_REMOTE_SERVER) is
// served in process like any other: this layer has no other processes.
#pragma once

#include "platform/com/co_create.h"

constexpr HRESULT CO_E_OBJNOTREG = static_cast<HRESULT>(0x800401FB);

enum REGCLS : DWORD {
    REGCLS_SINGLEUSE = 0,
    REGCLS_MULTIPLEUSE = 1,
    REGCLS_MULTI_SEPARATE = 2,
};

// Keeps a reference to the class object under a new cookie (never 0); E_INVALIDARG for a null object
// or cookie pointer or an empty context. A later registration of the same class id is found first;
// the use flags are kept but every registration serves many creations.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags, DWORD* cookie);
// Releases the class object of the cookie; CO_E_OBJNOTREG for a cookie that names none.
HRESULT CoRevokeClassObject(DWORD cookie);

namespace platform::internal {

// The registered class object of the class id whose context meets the asked one, queried for riid;
// false when none is registered (the registry is asked then).
bool FindRegisteredClassObject(REFCLSID clsid, DWORD context, REFIID riid, void** object, HRESULT* result);

}  // namespace platform::internal
