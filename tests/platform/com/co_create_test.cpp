// The road from a class id or ProgID through the registry to an object of a module loaded with dlopen.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <exception>

#include "platform/com/com.h"
#include "platform/core/text.h"
#include "platform/registry/registry.h"
#include "tests/platform/com/test_module/test_counter.h"
#include "tests/support/temp_dir.h"

namespace {

// The wide form is for the registry calls; dlopen takes the narrow macro directly.
const std::wstring kModule = platform::WideFromUtf8(VEXA_TEST_COM_MODULE);

// Gives a test its own registry file with the module registered in it. The order of the members
// matters: env needs the path of dir, and being declared later it is undone before the directory
// goes.
class ModuleRoad : public ::testing::Test {
protected:
    vexa::test::TempDir dir;
    vexa::test::ScopedEnv env{"VEXA_REGISTRY", (dir / "registry.dat").string()};

    void SetUp() override { ASSERT_EQ(platform::RegisterServerModule(kModule), S_OK); }

    // Asks the loaded module itself whether it could be unloaded. RTLD_NOLOAD yields a handle only
    // if the module is already in the process, so asking does not load it. The dlclose gives back
    // the reference that dlopen added. A module that is not loaded, or lacks the entry, gives
    // E_UNEXPECTED, which differs from both real answers, S_OK and S_FALSE.
    static HRESULT CanUnloadNow()
    {
        void* module = dlopen(VEXA_TEST_COM_MODULE, RTLD_NOW | RTLD_NOLOAD);
        auto entry = reinterpret_cast<HRESULT (*)()>(module ? dlsym(module, "DllCanUnloadNow") : nullptr);
        const HRESULT hr = entry ? entry() : E_UNEXPECTED;
        if (module)
            dlclose(module);
        return hr;
    }
};

TEST_F(ModuleRoad, TheModuleRegistersItselfInTheProcessRegistry)
{
    // The module's registrar wrote into this process's registry (one platform layer per process).
    EXPECT_EQ(platform::RegistryGetString(HKEY_CLASSES_ROOT,
                                          L"CLSID\\{5D3F1A22-8B64-4E1F-A02D-7F3B6C8D9EA1}\\InprocServer32", L""),
              kModule);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(L"Vexa.TestCounter.1", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestCounter);
    // Cleared so that the next lookup cannot pass on the value left by the one before.
    clsid = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(L"Vexa.TestCounter", &clsid), S_OK);  // through CurVer
    EXPECT_EQ(clsid, CLSID_TestCounter);
    EXPECT_EQ(CLSIDFromString(L"{5D3F1A22-8B64-4E1F-A02D-7F3B6C8D9EA1}", &clsid), S_OK);
    EXPECT_EQ(CLSIDFromProgID(L"Vexa.Nothing", &clsid), CO_E_CLASSSTRING);
    // What the module removes, this process no longer sees, without reading the file again.
    ASSERT_EQ(platform::UnregisterServerModule(kModule), S_OK);
    EXPECT_FALSE(platform::RegistryGetString(HKEY_CLASSES_ROOT, L"Vexa.TestCounter.1\\CLSID", L""));
}

TEST_F(ModuleRoad, CreatesObjectsByClassIdAndProgId)
{
    const LONG ownLocks = platform::ModuleLockCount();
    CComPtr<ITestCounter> counter;
    ASSERT_EQ(counter.CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    EXPECT_EQ(platform::ModuleLockCount(), ownLocks);  // the module's objects count in the module's locks
    counter->Add(5);
    counter->Add(-2);
    LONG value = 0, alive = 0;
    counter->get_Value(&value);
    // 5 - 2 = 3, so both calls reached the same object.
    EXPECT_EQ(value, 3);
    CComPtr<ITestCounter> second;
    ASSERT_EQ(second.CoCreateInstance(L"Vexa.TestCounter"), S_OK);
    second->get_Alive(&alive);
    // The count of 2 includes the object made by class id, so both roads led to the same loaded
    // module.
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    counter.Release();
    second.Release();
    EXPECT_EQ(CanUnloadNow(), S_OK);  // the cached class object does not hold the module

    CComPtr<IClassFactory> a, b;
    ASSERT_EQ(CoGetClassObject(CLSID_TestCounter, CLSCTX_ALL, nullptr, IID_PPV_ARGS(&a.p)), S_OK);
    ASSERT_EQ(CoGetClassObject(CLSID_TestCounter, CLSCTX_ALL, nullptr, IID_PPV_ARGS(&b.p)), S_OK);
    // The class object is cached: a second request returns the same pointer.
    EXPECT_EQ(a.p, b.p);
    a->LockServer(TRUE);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    a->LockServer(FALSE);
    // Both a and b still point to the class object here. References to it do not keep the module
    // loaded, but a LockServer(TRUE) without its FALSE does.
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ModuleRoad, AggregationThroughTheModulesFactory)
{
    // Declared first so that it is released last: the interfaces taken from the inner object count
    // on this one.
    CComPtr<IUnknown> outer;  // a module object stands for the outer one
    ASSERT_EQ(outer.CoCreateInstance(CLSID_TestCounter), S_OK);
    void* object = nullptr;
    // An outer object may only ask for IUnknown at creation. It needs the inner object's own
    // IUnknown to control its lifetime, and another interface would already delegate back to the
    // outer.
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, outer, CLSCTX_ALL, IID_ITestCounter, &object), CLASS_E_NOAGGREGATION);
    CComPtr<IUnknown> inner;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, outer, CLSCTX_ALL, IID_PPV_ARGS(&inner.p)), S_OK);
    // The inner object's own IUnknown answers its interface, which delegates to the outer object.
    CComPtr<ITestCounter> counter;
    ASSERT_EQ(inner->QueryInterface(IID_PPV_ARGS(&counter.p)), S_OK);
    CComPtr<IUnknown> identity;
    ASSERT_EQ(counter->QueryInterface(IID_PPV_ARGS(&identity.p)), S_OK);
    EXPECT_EQ(identity.p, outer.p);
}

TEST_F(ModuleRoad, UnregisteredOrBrokenClassesAreRefused)
{
    ASSERT_EQ(platform::UnregisterServerModule(kModule), S_OK);
    // Points at itself to be non-null, so the null seen after the failed call must have been
    // written by it.
    void* object = &object;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_ALL, IID_ITestCounter, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_ALL, IID_ITestCounter, nullptr), E_POINTER);
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(L"Vexa.TestCounter", &clsid), CO_E_CLASSSTRING);

    // The class was just unregistered. Writing this one value by hand brings back a bare entry in
    // which only the server path varies.
    const std::wstring key = L"CLSID\\" + platform::FormatGuid(CLSID_TestCounter) + L"\\InprocServer32";
    struct Case {
        std::wstring path;
        HRESULT expected;
    } cases[] = {
        {L"libvexa_test_com_module.so", CO_E_DLLNOTFOUND},  // not absolute: never searched for
        {(dir.path() / "missing.so").wstring(), CO_E_DLLNOTFOUND},
        {platform::ModulePathOfAddress(reinterpret_cast<const void*>(&std::terminate)), CO_E_ERRORINDLL},  // no export
    };
    // The same value is overwritten in turn, and the last case expects a different error from the
    // first two, so the path must be read anew for each creation. That last path is the module
    // containing std::terminate, which loads but is no COM server.
    for (const auto& c : cases) {
        ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT, key, L"", c.path), ERROR_SUCCESS);
        EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_ALL, IID_ITestCounter, &object), c.expected)
            << platform::Utf8FromWide(c.path);
    }
    // The entry from the last case is still there and would give CO_E_ERRORINDLL. The other error
    // shows that an in-process entry is not consulted for this context.
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_LOCAL_SERVER, IID_ITestCounter, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(platform::RegisterServerModule((dir.path() / "missing.so").wstring()), CO_E_DLLNOTFOUND);
}

}  // namespace
