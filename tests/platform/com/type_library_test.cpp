/*
 * Checks a type library loaded from a text description: its attributes and names, the registry
 * entries written and removed for it, and the parser's results on bad and extreme input. The
 * fixture loads the library afresh for each of its tests and points VEXA_REGISTRY at a file in a
 * temporary directory, so each test that registers starts without entries from the others. The
 * parser tests use no fixture, because they pass the text in directly and compare the returned
 * description or error message.
 */
#include <gtest/gtest.h>

#include "platform/com/com.h"
#include "platform/core/text.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::RegistryGetString;

class TypeLibrary : public ::testing::Test {
protected:
    vexa::test::TempDir dir;
    // Declared after dir because its value is built from dir. Destruction runs in reverse, so the
    // library is released first and the directory goes last.
    vexa::test::ScopedEnv env{"VEXA_REGISTRY", (dir / "registry.dat").string()};
    CComPtr<ITypeLib> library;

    void SetUp() override
    {
        // LoadTypeLib stores its reference straight into the smart pointer's raw member, and the
        // CComPtr releases it later. A failed assertion here keeps the test body from running with
        // a null library.
        ASSERT_EQ(LoadTypeLib(platform::WideFromUtf8(VEXA_TYPELIB_DESCRIPTION).c_str(), &library.p), S_OK);
    }
};

TEST_F(TypeLibrary, TheControlsDescriptionLoadsWithItsAttributes)
{
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    GUID libid;
    ASSERT_TRUE(platform::ParseGuid(L"{4F81141F-17DB-4F8F-8CCD-3360F28DC55C}", libid));
    EXPECT_EQ(attributes->guid, libid);
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 2);
    EXPECT_EQ(attributes->lcid, 0x409u);
    EXPECT_EQ(attributes->syskind, SYS_WIN32);
    // The attribute block is the library's and must be given back, so the checks that read it come
    // before this call.
    library->ReleaseTLibAttr(attributes);

    // Ten entries have the indexes 0 to 9. Below, -1 asks for the library itself, 9 is the last
    // entry and 10 is the first index out of range.
    EXPECT_EQ(library->GetTypeInfoCount(), 10u);
    CComBSTR name, help;
    ASSERT_EQ(library->GetDocumentation(-1, &name, &help, nullptr, nullptr), S_OK);
    EXPECT_TRUE(name == L"VEXAAXLib");
    EXPECT_TRUE(help == L"VexaAx library");
    ASSERT_EQ(library->GetDocumentation(9, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(name == L"VexaControl");
    EXPECT_EQ(library->GetDocumentation(10, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(TypeLibrary, RegistrationWritesTheLibraryAndItsAutomationInterfaces)
{
    // With a null help directory, HELPDIR falls back to the directory of the library's path, here
    // /opt/vexa.
    ASSERT_EQ(RegisterTypeLib(library, L"/opt/vexa/libvexa.so", nullptr), S_OK);
    // The key is built from the GUID and version 1.2. The subkey 409 is the locale 0x409 in hex
    // without its prefix, and win32 comes from the system kind.
    const std::wstring key = L"TypeLib\\{4F81141F-17DB-4F8F-8CCD-3360F28DC55C}\\1.2";
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, key, L""), L"VexaAx library");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, key + L"\\FLAGS", L""), L"0");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, key + L"\\409\\win32", L""), L"/opt/vexa/libvexa.so");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, key + L"\\HELPDIR", L""), L"/opt/vexa");
    const std::wstring logging = L"Interface\\{B8E5C778-28B6-46F2-9A9C-6BEBED0ED8FB}";
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, logging, L""), L"IZLogging");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, logging + L"\\TypeLib", L"Version"), L"1.2");
    // This is the class of the system's standard automation marshaller, which works from the type
    // library.
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, logging + L"\\ProxyStubClsid32", L""),
              L"{00020424-0000-0000-C000-000000000046}");
    // Custom interfaces are not registered.
    EXPECT_FALSE(RegistryGetString(HKEY_CLASSES_ROOT, L"Interface\\{95E7DFD9-628B-475A-8587-C274CD0224DA}", L""));
}

TEST_F(TypeLibrary, UnregistrationRemovesOneVersionAndKeepsOthers)
{
    GUID libid;
    // The GUID is given without braces here and with them in the first test; ParseGuid takes both
    // forms.
    ASSERT_TRUE(platform::ParseGuid(L"4F81141F-17DB-4F8F-8CCD-3360F28DC55C", libid));
    EXPECT_EQ(UnRegisterTypeLib(libid, 1, 2, 0x409, SYS_WIN32), TYPE_E_REGISTRYACCESS);  // not registered
    ASSERT_EQ(RegisterTypeLib(library, L"/opt/vexa/libvexa.so", L"/opt/help"), S_OK);
    // A second version, 1.0, is written by hand, with no interface entries of its own.
    ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT,
                                          L"TypeLib\\{4F81141F-17DB-4F8F-8CCD-3360F28DC55C}\\1.0\\409\\win32", L"",
                                          L"/old/libvexa.so"),
              ERROR_SUCCESS);
    // Removing 1.0 must leave the interface entry, because that was registered for version 1.2.
    EXPECT_EQ(UnRegisterTypeLib(libid, 1, 0, 0x409, SYS_WIN32), S_OK);
    EXPECT_TRUE(RegistryGetString(HKEY_CLASSES_ROOT, L"Interface\\{B8E5C778-28B6-46F2-9A9C-6BEBED0ED8FB}", L""));
    EXPECT_EQ(UnRegisterTypeLib(libid, 1, 2, 0x409, SYS_WIN32), S_OK);
    EXPECT_FALSE(RegistryGetString(HKEY_CLASSES_ROOT, L"Interface\\{B8E5C778-28B6-46F2-9A9C-6BEBED0ED8FB}", L""));
    // Once the last version is gone the library's GUID key goes too. The open is expected to fail,
    // so there is no key to close.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, L"TypeLib\\{4F81141F-17DB-4F8F-8CCD-3360F28DC55C}", &key),
              ERROR_FILE_NOT_FOUND);
}

TEST(TypeLibraryDescription, NamesTheLineOfAnError)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* error;
    } cases[] = {
        {L"", L"no library line"},
        {L"interface I {B8E5C778-28B6-46F2-9A9C-6BEBED0ED8FB}", L"line 1: the library line must come first"},
        {L"library L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 win32\nlibrary M "
         L"{4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 win32",
         L"line 2: a second library"},
        {L"library L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.x 0x409 win32",
         L"line 1: library: bad GUID, version or locale"},
        {L"library L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 mac",
         L"line 1: library: system must be win32 or win64"},
        {L"library L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 win32 \"open", L"line 1: unterminated text"},
        {L"# comment\nlibrary L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 win32\nrecord R",
         L"line 3: unknown declaration"},
        {L"library L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 win32\ninterface I {nope}",
         L"line 2: name and GUID expected"},
    };
    for (const auto& c : cases) {
        platform::TypeLibraryDescription d;
        std::wstring error;
        EXPECT_FALSE(platform::ParseTypeLibraryDescription(c.text, d, &error)) << platform::Utf8FromWide(c.text);
        EXPECT_EQ(error, c.error);
    }
    platform::TypeLibraryDescription d;
    // Inside quotes a doubled quote stands for one, so the help text becomes say "hi". The # after
    // the closing quote starts a comment. The error argument is left out here, so it is optional.
    ASSERT_TRUE(platform::ParseTypeLibraryDescription(
        L"library L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 win32 \"say \"\"hi\"\"\"  # note", d));
    EXPECT_EQ(d.help, L"say \"hi\"");
    // The path does not exist either, so E_POINTER shows that the null result pointer is reported
    // ahead of the failed load.
    EXPECT_EQ(LoadTypeLib(L"/nonexistent.tld", nullptr), E_POINTER);
    ITypeLib* none = nullptr;
    EXPECT_EQ(LoadTypeLib(L"/nonexistent.tld", &none), TYPE_E_CANTLOADLIBRARY);
}

TEST(TypeLibraryDescription, ReadsEveryThirtyTwoBitLocaleInHexAndDecimal)
{
    // The rows sit on both sides of the 32-bit limit: 4294967295 is 0xFFFFFFFF and is read, while
    // 4294967296 is one more and must be refused rather than wrap to 0. The decimal 1084087773 is
    // the same number as 0x409ddddd.
    struct Case {
        const wchar_t* locale;
        bool read;
        LCID lcid;
    } cases[] = {
        {L"0x409ddddd", true, 0x409ddddd}, {L"1084087773", true, 0x409ddddd}, {L"4294967295", true, 0xFFFFFFFF},
        {L"0xFFFFFFFF", true, 0xFFFFFFFF}, {L"4294967296", false, 0},         {L"0x100000000", false, 0},
        {L"12345678901", false, 0},
    };
    for (const auto& c : cases) {
        platform::TypeLibraryDescription d;
        const std::wstring text = std::wstring(L"library L {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 ") + c.locale +
                                  L" win32";
        EXPECT_EQ(platform::ParseTypeLibraryDescription(text, d), c.read) << platform::Utf8FromWide(c.locale);
        // The lcid of a refused row is only a filler and is not compared.
        if (c.read) {
            EXPECT_EQ(d.lcid, c.lcid) << platform::Utf8FromWide(c.locale);
        }
    }
}

}  // namespace
