/*
 * Keeps a process-wide list of class objects, each held by a counted reference under its cookie.
 * Registering appends to the list and revoking removes by cookie, while lookup walks it backwards
 * so that the newest match wins.
 */
#include "platform/com/class_objects.h"

#include <vector>

#include "platform/com/com_ptr.h"

namespace {

struct Registration {
    DWORD cookie;
    CLSID clsid;
    DWORD context;
    CComPtr<IUnknown> classObject;
};

struct Registrations {
    std::vector<Registration> entries;
    DWORD nextCookie = 1;
};

Registrations& Table()
{
    static Registrations table;
    return table;
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD, DWORD* cookie)
{
    if (!cookie)
        return E_INVALIDARG;
    *cookie = 0;
    if (!classObject || context == 0)
        return E_INVALIDARG;
    Registrations& table = Table();
    *cookie = table.nextCookie++;
    table.entries.push_back(Registration{*cookie, clsid, context, CComPtr<IUnknown>(classObject)});
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    auto& entries = Table().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->cookie == cookie) {
            // Released after leaving the table, so that its destruction may register or revoke.
            CComPtr<IUnknown> released = std::move(it->classObject);
            entries.erase(it);
            return S_OK;
        }
    }
    return CO_E_OBJNOTREG;
}

namespace platform::internal {

bool FindRegisteredClassObject(REFCLSID clsid, DWORD context, REFIID riid, void** object, HRESULT* result)
{
    const auto& entries = Table().entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // One shared context bit is enough: an entry registered with CLSCTX_LOCAL_SERVER (0x4)
        // answers a request for CLSCTX_ALL (0x17).
        if (it->clsid == clsid && (it->context & context) != 0) {
            // Holds its own reference during the query, which may run code that revokes this
            // entry.
            CComPtr<IUnknown> found = it->classObject;
            *result = found->QueryInterface(riid, object);
            // True even when the query failed: the entry was found, and *result carries the
            // failure.
            return true;
        }
    }
    return false;
}

}  // namespace platform::internal
