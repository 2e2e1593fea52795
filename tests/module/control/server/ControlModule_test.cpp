// The control's COM server module as a host meets it: registered from its own script, found through
// the registry, its class objects, its unload answer around CreateVexa, and its unregistration.
#include <gtest/gtest.h>

#include <string>

#include "host/TestHost.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/co_create.h"
#include "platform/com/com_ptr.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/modules/proc_address.h"
#include "platform/registry/registry.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"

namespace {

// The build passes the module's path as narrow text. It is widened once, so the path that is
// registered is the very text the registry values are compared with.
const std::wstring kModule = platform::WideFromUtf8(VEXA_CONTROL_MODULE);
constexpr const wchar_t* kClassKey = L"CLSID\\{3A8906B9-F5B2-4635-9486-96FCD3727310}";
constexpr const wchar_t* kPageKey = L"CLSID\\{D9DCBE0B-AD25-409C-8B61-CEB051B5BAD8}";
// The same class id as in the key text above, in the binary form that DllGetClassObject takes; the
// two have to be changed together.
constexpr GUID kPageClass = platform::GuidLiteral("D9DCBE0B-AD25-409C-8B61-CEB051B5BAD8");

std::wstring Value(const std::wstring& key, const std::wstring& name = L"")
{
    return platform::RegistryGetString(HKEY_CLASSES_ROOT, key, name).value_or(L"<none>");
}

using GetClassObjectFunction = HRESULT(REFCLSID, REFIID, void**);
using CanUnloadFunction = HRESULT();
using CreateVexaFunction = HRESULT(IUnknown**);

// Gives each test a registered and loaded module over a registry file of its own. The members are
// built before SetUp runs, so the variable that names the file is set before anything is
// registered. The folder is declared ahead of the variable because the variable's value is made
// from its path.
class ControlModuleTest : public vexa::test::WindowTest {
protected:
    void SetUp() override
    {
        vexa::test::RegisterEnglishResources();
        platform::RegisterFlexGrid();
        // Registration comes before the module is loaded for the exports, and a failure of either
        // ends the set-up at once, since the tests need both.
        ASSERT_EQ(platform::RegisterServerModule(kModule), S_OK);
        module = LoadLibraryW(kModule.c_str());
        ASSERT_TRUE(module);
    }
    void TearDown() override
    {
        FreeLibrary(module);
        platform::UnregisterFlexGrid();
    }
    template <typename F>
    F* Export(const char* name)
    {
        // A missing export is reported by name, but null is still returned, so a test has to
        // assert the pointer before it calls through it.
        F* f = reinterpret_cast<F*>(GetProcAddress(module, name));
        EXPECT_TRUE(f) << name;
        return f;
    }

    HMODULE module = nullptr;

    vexa::test::TempDir dir;
    vexa::test::ScopedEnv env{"VEXA_REGISTRY", (dir / "registry.dat").string()};
};

TEST_F(ControlModuleTest, RegistrationWritesTheScriptsKeysThePageAndTheTypeLibrary)
{
    EXPECT_EQ(Value(L"VexaAx.VexaControl.1\\CLSID"), L"{3A8906B9-F5B2-4635-9486-96FCD3727310}");
    EXPECT_EQ(Value(L"VexaAx.VexaControl\\CurVer"), L"VexaAx.VexaControl.1");
    const std::wstring key = kClassKey;
    EXPECT_EQ(Value(key), L"VexaControl Class");
    EXPECT_EQ(Value(key + L"\\ProgID"), L"VexaAx.VexaControl.1");
    EXPECT_EQ(Value(key + L"\\VersionIndependentProgID"), L"VexaAx.VexaControl");
    EXPECT_EQ(Value(key + L"\\InprocServer32"), kModule);
    EXPECT_EQ(Value(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(Value(key + L"\\ToolboxBitmap32"), kModule + L", 123");
    EXPECT_EQ(Value(key + L"\\MiscStatus"), L"0");
    EXPECT_EQ(Value(key + L"\\MiscStatus\\1"), L"131473");
    EXPECT_EQ(Value(key + L"\\Version"), L"1.0");
    HKEY control = nullptr;
    // For this key its existence is the whole statement, so the test opens it instead of reading a
    // value.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, (key + L"\\Control").c_str(), 0, KEY_READ, &control), ERROR_SUCCESS);
    RegCloseKey(control);
    EXPECT_EQ(Value(std::wstring(kPageKey)), L"VexaAx Property Page");
    EXPECT_EQ(Value(std::wstring(kPageKey) + L"\\ProgID"), L"VEXAAX.VexaAxPropPage.1");
    EXPECT_EQ(Value(L"TypeLib\\{4F81141F-17DB-4F8F-8CCD-3360F28DC55C}\\1.2\\409\\win32"), kModule);
}

TEST_F(ControlModuleTest, TheClassObjectsByClassId)
{
    auto* getClassObject = Export<GetClassObjectFunction>("DllGetClassObject");
    ASSERT_TRUE(getClassObject);
    // These pointers release their class objects when the test body ends, which is before TearDown
    // gives up the module that holds their code.
    CComPtr<IClassFactory> first, second, page;
    EXPECT_EQ(getClassObject(CLSID_VexaControl, IID_IClassFactory, reinterpret_cast<void**>(&first.p)), S_OK);
    EXPECT_EQ(getClassObject(CLSID_VexaControl, IID_IClassFactory, reinterpret_cast<void**>(&second.p)), S_OK);
    // Two requests for one class get the same object, not a new factory each time.
    EXPECT_EQ(first.p, second.p);
    EXPECT_EQ(getClassObject(kPageClass, IID_IClassFactory, reinterpret_cast<void**>(&page.p)), S_OK);
    EXPECT_TRUE(page);
    // Pointed at itself so that it is not null beforehand; only then does the null check below
    // prove that a failed request clears its output.
    void* none = &none;
    // An interface id stands in here for a class id that the module does not serve.
    EXPECT_EQ(getClassObject(IID_IZWindow, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(getClassObject(CLSID_VexaControl, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(ControlModuleTest, TheModuleCanUnloadOnlyWithoutALiveControl)
{
    auto* canUnload = Export<CanUnloadFunction>("DllCanUnloadNow");
    auto* create = Export<CreateVexaFunction>("CreateVexa");
    ASSERT_TRUE(canUnload && create);
    EXPECT_EQ(canUnload(), S_OK);
    // A raw pointer, so that the Release below is the exact moment the control goes. The unload
    // answer follows it: S_OK, S_FALSE while the control lives, then S_OK again.
    IUnknown* control = nullptr;
    ASSERT_EQ(create(&control), S_OK);
    EXPECT_EQ(canUnload(), S_FALSE);
    control->Release();
    EXPECT_EQ(canUnload(), S_OK);
    EXPECT_EQ(create(nullptr), E_POINTER);
    // The refused creation must not leave a count behind that would keep the module loaded for
    // good.
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(ControlModuleTest, AHostCreatesAndInitialisesTheControlThroughTheRegistry)
{
    // The host outlives the control, which holds its site until released.
    vexa::host::TestHost host;
    host.currentAccount = vexa::host::HostAccount{};
    CComPtr<IZWindow> window;
    // No export is used here: the class id leads to the module through the keys that SetUp
    // registered, the way a real host would find it.
    ASSERT_EQ(CoCreateInstance(CLSID_VexaControl, nullptr, CLSCTX_INPROC_SERVER, IID_IZWindow,
                               reinterpret_cast<void**>(&window.p)),
              S_OK);
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 700});
    EXPECT_EQ(window->Initialize(HandleValue(parent), &host), S_OK);
    // A child under the parent shows that the view was really built, beyond what the return code
    // says.
    EXPECT_TRUE(GetWindow(parent, GW_CHILD));
    CComPtr<IVexaControl> control;
    EXPECT_EQ(window->QueryInterface(IID_IVexaControl, reinterpret_cast<void**>(&control.p)), S_OK);
    EXPECT_EQ(control->SetQuantity(3), S_OK);
}

TEST_F(ControlModuleTest, UnregistrationRemovesTheClassesAndSucceedsWithNothingRegistered)
{
    EXPECT_EQ(platform::UnregisterServerModule(kModule), S_OK);
    EXPECT_EQ(Value(std::wstring(kClassKey)), L"<none>");
    EXPECT_EQ(Value(std::wstring(kPageKey)), L"<none>");
    HKEY classes = nullptr;
    // Unregistering takes away the module's own class keys but has to leave their common parent,
    // which other classes share.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_READ, &classes), ERROR_SUCCESS);
    RegCloseKey(classes);
    // The second run finds nothing to remove and still has to succeed, so unregistering can be
    // repeated.
    EXPECT_EQ(platform::UnregisterServerModule(kModule), S_OK);
}

}  // namespace
