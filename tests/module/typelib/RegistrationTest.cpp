// The control's registry script and type-library description, applied as the module's registration
// applies them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/com_ptr.h"
#include "platform/com/type_library.h"
#include "platform/core/text.h"
#include "platform/registry/registrar.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::RegistryGetString;

// Gives each test its own registry file in a temporary directory, so what one test registers is
// not there for the next. The registrar is new for each test too, because GoogleTest builds a
// fresh fixture object every time.
class ControlRegistration : public ::testing::Test {
protected:
    vexa::test::TempDir dir;
    // The path is built from dir, so dir must stay declared before env. Members are destroyed in
    // reverse order, which also ends env before the directory object.
    vexa::test::ScopedEnv env{"VEXA_REGISTRY", (dir / "registry.dat").string()};
    const std::wstring script = (vexa::test::SourceDir() / "resources/registry/VexaAx.rgs").wstring();
    CRegObject registrar;

    // The replacement has to be in place before the script is applied. The same path then shows up
    // in InprocServer32 and, followed by ", 123", in ToolboxBitmap32.
    void SetUp() override { registrar.AddReplacement(L"MODULE", L"/opt/vexa/libVexaAx.so"); }
};

TEST_F(ControlRegistration, TheScriptWritesTheClassAndItsProgIds)
{
    ASSERT_EQ(registrar.FileRegister(script.c_str()), S_OK);
    const std::wstring cls = L"CLSID\\{3A8906B9-F5B2-4635-9486-96FCD3727310}";
    // An empty name stands for the key's default value. The TypeLib value is expected as the
    // script spells it, with a lower-case 4f8f, unlike the upper-case text FormatGuid gives.
    struct Entry {
        std::wstring key, name, value;
    } entries[] = {
        {L"VexaAx.VexaControl.1", L"", L"VexaControl Class"},
        {L"VexaAx.VexaControl.1\\CLSID", L"", L"{3A8906B9-F5B2-4635-9486-96FCD3727310}"},
        {L"VexaAx.VexaControl\\CurVer", L"", L"VexaAx.VexaControl.1"},
        {cls, L"", L"VexaControl Class"},
        {cls + L"\\ProgID", L"", L"VexaAx.VexaControl.1"},
        {cls + L"\\VersionIndependentProgID", L"", L"VexaAx.VexaControl"},
        {cls + L"\\InprocServer32", L"", L"/opt/vexa/libVexaAx.so"},
        {cls + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {cls + L"\\ToolboxBitmap32", L"", L"/opt/vexa/libVexaAx.so, 123"},
        {cls + L"\\MiscStatus", L"", L"0"},
        {cls + L"\\MiscStatus\\1", L"", L"131473"},
        {cls + L"\\TypeLib", L"", L"{4F81141F-17DB-4f8f-8CCD-3360F28DC55C}"},
        {cls + L"\\Version", L"", L"1.0"},
    };
    // A missing value fails here just as a wrong one does. EXPECT lets the loop go on, and the
    // printed key tells which entry failed.
    for (const auto& e : entries)
        EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, e.key, e.name), e.value) << platform::Utf8FromWide(e.key);
    // These subkeys are checked for existence alone, so opening them is enough.
    for (const wchar_t* empty : {L"\\Programmable", L"\\Control", L"\\Insertable"}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, (cls + empty).c_str(), &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // A foreign class under the same CLSID parent shows how far removal reaches: unregistering
    // must take away the control's own keys and leave the shared parent with its other children.
    ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT, L"CLSID\\{00000000-1111-2222-3333-444444444444}", L"",
                                          L"another class"),
              ERROR_SUCCESS);
    ASSERT_EQ(registrar.FileUnregister(script.c_str()), S_OK);
    EXPECT_FALSE(RegistryGetString(HKEY_CLASSES_ROOT, cls, L""));
    EXPECT_FALSE(RegistryGetString(HKEY_CLASSES_ROOT, L"VexaAx.VexaControl", L""));
    EXPECT_TRUE(RegistryGetString(HKEY_CLASSES_ROOT, L"CLSID\\{00000000-1111-2222-3333-444444444444}", L""));
}

TEST_F(ControlRegistration, TheTypeLibraryDescriptionMatchesTheDeclarations)
{
    CComPtr<ITypeLib> library;
    // LoadTypeLib stores a counted reference straight into the raw pointer, so library must be
    // empty at this point. The smart pointer releases the reference later.
    ASSERT_EQ(LoadTypeLib((vexa::test::SourceDir() / "resources/typelib/VexaAx.tld").wstring().c_str(), &library.p),
              S_OK);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    // EXPECT is used instead of ASSERT so that a mismatch still reaches ReleaseTLibAttr; the
    // attributes belong to the library and must be given back to it.
    EXPECT_EQ(attributes->guid, LIBID_VEXAAXLib);
    library->ReleaseTLibAttr(attributes);
    // Every identity of the description is the one the declarations carry.
    const std::pair<const wchar_t*, GUID> declared[] = {
        {L"IZLogging", IID_IZLogging},
        {L"IGreeksConsumer", IID_IGreeksConsumer},
        {L"IDornTransactionBalloon", IID_IDornTransactionBalloon},
        {L"IDornSiteService", IID_IDornSiteService},
        {L"IZFormatting", IID_IZFormatting},
        {L"IZInternalOrders", IID_IZInternalOrders},
        {L"IZColorProvider", IID_IZColorProvider},
        {L"IZWindow", IID_IZWindow},
        {L"IVexaControl", IID_IVexaControl},
        {L"VexaControl", CLSID_VexaControl},
    };
    // The loop below looks only at the ten declared entries, so an additional type in the
    // description would go unnoticed without this count.
    ASSERT_EQ(library->GetTypeInfoCount(), std::size(declared));
    platform::TypeLibraryDescription description;
    // The same description is read a second time through the parser, which gives the names and ids
    // directly as a list.
    std::ifstream in(vexa::test::SourceDir() / "resources/typelib/VexaAx.tld");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(platform::ParseTypeLibraryDescription(platform::WideFromUtf8(text), description));
    // Entries are matched by position, so moving a type within the description fails even when its
    // id is right. The table above must follow the same order.
    for (std::size_t i = 0; i < std::size(declared); ++i) {
        EXPECT_EQ(description.types[i].name, declared[i].first);
        EXPECT_EQ(description.types[i].guid, declared[i].second) << platform::Utf8FromWide(declared[i].first);
    }
    ASSERT_EQ(RegisterTypeLib(library, L"/opt/vexa/libVexaAx.so", nullptr), S_OK);
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, L"Interface\\" + platform::FormatGuid(IID_IZLogging), L""),
              L"IZLogging");
    // The library is registered under its own version, 1.2, which is separate from the 1.0 the
    // script writes as the class's Version.
    EXPECT_EQ(
        RegistryGetString(HKEY_CLASSES_ROOT, L"TypeLib\\" + platform::FormatGuid(LIBID_VEXAAXLib) + L"\\1.2", L""),
        L"VexaAx library");
}

}  // namespace
