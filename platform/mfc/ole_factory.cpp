/*
 * Keeps a list of the module's COleObjectFactory instances and answers class-object requests and
 * registration calls from it. A request goes from AfxDllGetClassObject to GetClassObject, which
 * finds a factory by class id and wraps it in an OleFactoryClassObject; that object's
 * CreateInstance then calls back into the factory's OnCreateObject. FactoryObject and LockServer
 * share the Alive counter, and AfxDllCanUnloadNow agrees to unloading when it is zero. A factory
 * must outlive the class objects handed out for it, since they hold a plain pointer to it.
 */
#include "platform/mfc/ole_factory.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/registry/registry.h"
#include "platform/resources/library.h"

namespace {

std::vector<COleObjectFactory*>& Factories()
{
    // Built on first use, so a factory that is itself a global can join during static
    // initialisation, whatever the order of the source files. The list is complete before such a
    // factory's constructor ends, so it is also destroyed after that factory, whose destructor
    // still needs it.
    static std::vector<COleObjectFactory*> factories;
    return factories;
}

std::atomic<LONG>& Alive()
{
    static std::atomic<LONG> alive{0};
    return alive;
}

// An object a factory made, counted while it lives.
class FactoryObject : public IUnknown, public CComObjectRootEx<CComSingleThreadModel> {
public:
    BEGIN_COM_MAP(FactoryObject)
        COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    FactoryObject() { ++Alive(); }
    ~FactoryObject() { --Alive(); }
};

std::wstring ClassKey(REFCLSID clsid) { return L"CLSID\\" + platform::FormatGuid(clsid); }

}  // namespace

// The class object handed out for a factory: creates through it, counted as a lock while alive.
class [[gnu::visibility("hidden")]] OleFactoryClassObject : public IClassFactory,
                                                            public CComObjectRootEx<CComSingleThreadModel>
{
public:
    BEGIN_COM_MAP(OleFactoryClassObject)
        COM_INTERFACE_ENTRY(IClassFactory)
    END_COM_MAP()

    void Serve(COleObjectFactory & factory) { factory_ = &factory; }

    STDMETHOD(CreateInstance)(IUnknown * outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        IUnknown* made = factory_->OnCreateObject();
        if (!made)
            return E_OUTOFMEMORY;
        // OnCreateObject hands over one reference and a successful QueryInterface adds the
        // caller's. The Release that follows leaves the caller as owner or, when the interface is
        // not supported, gives up the last reference.
        const HRESULT hr = made->QueryInterface(riid, object);
        made->Release();
        return hr;
    }
    STDMETHOD(LockServer)(BOOL lock) override
    {
        lock ? ++Alive() : --Alive();
        return S_OK;
    }

private:
    COleObjectFactory* factory_ = nullptr;
};

COleObjectFactory::COleObjectFactory(REFCLSID clsid, LPCWSTR progId) : clsid_(clsid), progId_(progId ? progId : L"")
{
    Factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory()
{
    auto& all = Factories();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL doRegister)
{
    for (COleObjectFactory* factory : Factories())
        if (!factory->UpdateRegistry(doRegister))
            return FALSE;
    return TRUE;
}

HRESULT COleObjectFactory::GetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The list is in construction order, so if two factories carry the same class id, the one
    // constructed first answers.
    for (COleObjectFactory* factory : Factories())
        if (factory->clsid_ == clsid) {
            auto* classObject = new CComObjectNoLock<OleFactoryClassObject>();
            classObject->Serve(*factory);
            // The new class object starts without references: success gives the caller the first
            // one, while after a failure nobody holds it and it has to be deleted directly.
            const HRESULT hr = classObject->QueryInterface(riid, object);
            if (FAILED(hr))
                delete classObject;
            return hr;
        }
    return CLASS_E_CLASSNOTAVAILABLE;
}

LONG COleObjectFactory::AliveObjects() { return Alive(); }

IUnknown* COleObjectFactory::OnCreateObject()
{
    auto* made = new CComObjectNoLock<FactoryObject>();
    made->AddRef();
    return made;
}

BOOL AfxOleRegisterPropertyPageClass(HINSTANCE resources, REFCLSID clsid, UINT typeNameId, LPCWSTR progId,
                                     const std::wstring& modulePath)
{
    wchar_t typeName[256] = {};
    LoadStringW(resources, typeNameId, typeName, 256);
    const std::wstring key = ClassKey(clsid);
    const std::wstring id = platform::FormatGuid(clsid);
    // The chain stops at the first write that fails. Keys written before that point stay in the
    // registry until AfxOleUnregisterClass removes them.
    bool ok = platform::RegistrySetString(HKEY_CLASSES_ROOT, key, L"", typeName) == ERROR_SUCCESS &&
              platform::RegistrySetString(HKEY_CLASSES_ROOT, key + L"\\InprocServer32", L"", modulePath) ==
                  ERROR_SUCCESS &&
              platform::RegistrySetString(HKEY_CLASSES_ROOT, key + L"\\InprocServer32", L"ThreadingModel",
                                          L"Apartment") == ERROR_SUCCESS;
    if (ok && progId && *progId)
        ok = platform::RegistrySetString(HKEY_CLASSES_ROOT, key + L"\\ProgID", L"", progId) == ERROR_SUCCESS &&
             platform::RegistrySetString(HKEY_CLASSES_ROOT, progId, L"", typeName) == ERROR_SUCCESS &&
             platform::RegistrySetString(HKEY_CLASSES_ROOT, std::wstring(progId) + L"\\CLSID", L"", id) ==
                 ERROR_SUCCESS;
    return ok ? TRUE : FALSE;
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCWSTR progId)
{
    // Both trees are tried even if the first deletion fails. A missing key counts as success, so
    // unregistering twice still gives TRUE.
    const LSTATUS byClass = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(clsid).c_str());
    LSTATUS byName = ERROR_SUCCESS;
    if (progId && *progId)
        byName = RegDeleteTreeW(HKEY_CLASSES_ROOT, progId);
    const auto fine = [](LSTATUS s) { return s == ERROR_SUCCESS || s == ERROR_FILE_NOT_FOUND; };
    return fine(byClass) && fine(byName) ? TRUE : FALSE;
}

HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return COleObjectFactory::GetClassObject(clsid, riid, object);
}

HRESULT AfxDllCanUnloadNow() { return COleObjectFactory::AliveObjects() == 0 ? S_OK : S_FALSE; }
