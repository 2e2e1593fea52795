// A COM server module for the tests: class TestCounter, ProgIDs "Vexa.TestCounter.1" and
// "Vexa.TestCounter" (with CurVer), registered from its own script.
#include "tests/platform/com/test_module/test_counter.h"

namespace {

// The object map and the DLL entry points below work through this one module object. Init must
// have succeeded before class objects are handed out.
CComModule _Module;
// Counts TestCounter objects between FinalConstruct and FinalRelease. A plain LONG is changed
// without interlocked calls, in keeping with CComSingleThreadModel and the Apartment threading in
// the script.
LONG alive = 0;

// NoRemove keeps the shared CLSID key at unregistration, so only this class's subkey goes.
// ForceRemove clears that subkey before it is written again.
constexpr const wchar_t* kScript = LR"(
HKCR
{
    Vexa.TestCounter.1 = s 'TestCounter Class'
    {
        CLSID = s '{5D3F1A22-8B64-4E1F-A02D-7F3B6C8D9EA1}'
    }
    Vexa.TestCounter = s 'TestCounter Class'
    {
        CurVer = s 'Vexa.TestCounter.1'
    }
    NoRemove CLSID
    {
        ForceRemove {5D3F1A22-8B64-4E1F-A02D-7F3B6C8D9EA1} = s 'TestCounter Class'
        {
            ProgID = s 'Vexa.TestCounter.1'
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
        }
    }
}
)";

class TestCounter : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<TestCounter, &CLSID_TestCounter>,
                    public ITestCounter {
public:
    BEGIN_COM_MAP(TestCounter)
        COM_INTERFACE_ENTRY(ITestCounter)
    END_COM_MAP()

    static HRESULT UpdateRegistry(BOOL doRegister) { return _Module.UpdateRegistryFromScript(kScript, doRegister); }

    // The count rises here and falls in FinalRelease, so the two must stay paired or get_Alive
    // drifts.
    HRESULT FinalConstruct()
    {
        ++alive;
        return S_OK;
    }
    void FinalRelease() { --alive; }

    STDMETHOD(Add)(LONG amount) override
    {
        value_ += amount;
        return S_OK;
    }
    STDMETHOD(get_Value)(LONG* value) override
    {
        if (!value)
            return E_POINTER;
        *value = value_;
        return S_OK;
    }
    STDMETHOD(get_Alive)(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = alive;
        return S_OK;
    }

private:
    LONG value_ = 0;
};

// RegisterServer and UnregisterServer walk this map and reach kScript through the class's
// UpdateRegistry.
BEGIN_OBJECT_MAP(ObjectMap)
    OBJECT_ENTRY(CLSID_TestCounter, TestCounter)
END_OBJECT_MAP()

const bool initialised = SUCCEEDED(_Module.Init(ObjectMap, nullptr));

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return initialised ? _Module.GetClassObject(clsid, riid, object) : E_UNEXPECTED;
}

// The answer rests on the module's lock count. The alive counter is only reported through
// get_Alive.
extern "C" HRESULT DllCanUnloadNow() { return _Module.GetLockCount() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() { return _Module.RegisterServer(); }

extern "C" HRESULT DllUnregisterServer() { return _Module.UnregisterServer(); }
