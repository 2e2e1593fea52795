/*
 * Runs registration scripts through CRegObject and checks the keys and values that appear in, or
 * vanish from, a registry file private to each test. The fixture points the registry at that file
 * and defines the MODULE replacement before a script runs. One shared script, kScript, is
 * registered and then unregistered, with foreign keys planted before and after to show which ones
 * survive. Faulty scripts must be turned down as a whole, without a trace of their valid first
 * part.
 */
#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "platform/registry/registrar.h"
#include "platform/registry/registry.h"
#include "tests/platform/registry/registry_values.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::RegistryGetString;

class Registrar : public ::testing::Test {
protected:
    vexa::test::TempDir dir;
    // Declared after dir because its value is built from dir, and members are initialised in the
    // order of declaration. It is also destroyed first, so the variable stops naming the file
    // before dir goes.
    vexa::test::ScopedEnv env{"VEXA_REGISTRY", (dir / "registry.dat").string()};
    CRegObject registrar;

    // The path holds a space, a quote and a percent sign, each with a meaning in script text. The
    // tests can then tell whether replaced text is taken literally instead of being parsed again.
    void SetUp() override { ASSERT_EQ(registrar.AddReplacement(L"MODULE", L"/opt/it's 100%/libvexa.so"), S_OK); }

    static bool Exists(HKEY root, const wchar_t* path)
    {
        HKEY key = nullptr;
        // A failed open leaves no handle to close. Only a successful one is paired with
        // RegCloseKey.
        if (RegOpenKeyW(root, path, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    static std::optional<DWORD> Dword(const wchar_t* path, const wchar_t* name)
    {
        return registrytest::GetDword(HKEY_CLASSES_ROOT, path, name);
    }
};

// Mixes the forms the parser must tell apart: bare and quoted key names, nested keys, named values
// and both value types, s and d. The quoted 'val' is a key, while the bare word val starts a named
// value.
constexpr const wchar_t* kScript = LR"(
HKCR
{
    Sample.Thing.1 = s 'Sample Thing'
    {
        CLSID = s '{11111111-2222-3333-4444-555555555555}'
    }
    NoRemove CLSID
    {
        ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Sample Thing'
        {
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
            'ToolboxBitmap32' = s '%MODULE%, 123'
            'MiscStatus' = s '0'
            {
                '1' = s '131473'
            }
            Flags { val Count = d '0x20191' val 'It''s' = d '7' }
            'val' = s '100%%'
        }
    }
    NoRemove Shared
    {
        val Marker = s 'script'
        Ours
        {
            val Mine = s 'x'
        }
    }
}
)";

TEST_F(Registrar, RegistersKeysDefaultAndNamedValuesWithReplacements)
{
    ASSERT_EQ(registrar.StringRegister(kScript), S_OK);
    const std::wstring clsid = L"CLSID\\{11111111-2222-3333-4444-555555555555}";
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, L"Sample.Thing.1", L""), L"Sample Thing");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, L"Sample.Thing.1\\CLSID", L""),
              L"{11111111-2222-3333-4444-555555555555}");
    // The quote and the percent sign inside the replacement arrive unchanged, although in the
    // script itself they would end the string or start a replacement.
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, clsid + L"\\InprocServer32", L""), L"/opt/it's 100%/libvexa.so");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, clsid + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, clsid + L"\\ToolboxBitmap32", L""),
              L"/opt/it's 100%/libvexa.so, 123");
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, clsid + L"\\MiscStatus\\1", L""), L"131473");
    // The d type accepts hexadecimal, here 0x20191, as well as the decimal 7 checked next.
    EXPECT_EQ(Dword((clsid + L"\\Flags").c_str(), L"Count"), 0x20191u);
    // A doubled quote inside a quoted name stands for one quote, so 'It''s' names the value It's.
    EXPECT_EQ(Dword((clsid + L"\\Flags").c_str(), L"It's"), 7u);
    // Two percent signs in a script string give one, so '100%%' is stored as 100%.
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, clsid + L"\\val", L""), L"100%");
}

TEST_F(Registrar, ForceRemoveStartsTheKeyAfresh)
{
    ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT, L"CLSID\\{11111111-2222-3333-4444-555555555555}\\Stale",
                                          L"", L"old"),
              ERROR_SUCCESS);
    ASSERT_EQ(registrar.StringRegister(kScript), S_OK);
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, L"CLSID\\{11111111-2222-3333-4444-555555555555}\\Stale"));
}

TEST_F(Registrar, UnregistrationRemovesWhatTheScriptOwns)
{
    // Keys of others: beside the script's keys and below a key of the script.
    ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT, L"CLSID\\{99999999-0000-0000-0000-000000000000}", L"",
                                          L"other class"),
              ERROR_SUCCESS);
    ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT, L"Shared\\Theirs", L"", L"theirs"), ERROR_SUCCESS);
    ASSERT_EQ(registrar.StringRegister(kScript), S_OK);
    // Both Extra keys are added after registering. Planted earlier, the one below the class key
    // would already be gone through ForceRemove and would prove nothing about unregistering.
    ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT, L"Sample.Thing.1\\Extra", L"", L"added later"),
              ERROR_SUCCESS);
    ASSERT_EQ(platform::RegistrySetString(HKEY_CLASSES_ROOT, L"CLSID\\{11111111-2222-3333-4444-555555555555}\\Extra",
                                          L"", L"added later"),
              ERROR_SUCCESS);

    ASSERT_EQ(registrar.StringUnregister(kScript), S_OK);
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, L"CLSID\\{11111111-2222-3333-4444-555555555555}"));  // forced
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, L"CLSID\\{99999999-0000-0000-0000-000000000000}"));   // never removed
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, L"Sample.Thing.1\\CLSID"));
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, L"Sample.Thing.1\\Extra"));  // kept: a sub-key is left
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, L"Shared\\Ours"));
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, L"Shared\\Theirs"));
    EXPECT_EQ(RegistryGetString(HKEY_CLASSES_ROOT, L"Shared", L"Marker"), L"script");  // NoRemove keeps values

    // Unregistering again finds nothing to do.
    EXPECT_EQ(registrar.StringUnregister(kScript), S_OK);
    // With the foreign sub-key gone, nothing holds Sample.Thing.1 any more, and the next
    // unregistration can delete it.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Sample.Thing.1\\Extra"), ERROR_SUCCESS);
    EXPECT_EQ(registrar.StringUnregister(kScript), S_OK);
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, L"Sample.Thing.1"));
}

TEST_F(Registrar, AFaultyScriptWritesNothing)
{
    // Each script breaks one rule. For example, 0x100000000 is one more than a DWORD can hold, and
    // the first script sets A correctly before its unterminated string.
    const wchar_t* faulty[] = {
        L"HKCR { A = s 'x' B = s 'unterminated }",
        L"HKCR { A = s '%UNKNOWN%' }",
        L"HKCR { A = s '50% }",
        L"HKCR { A = q 'x' }",
        L"HKCR { A = d 'twelve' }",
        L"HKCR { A = d '-1' }",
        L"HKCR { A = d '0x100000000' }",
        L"HKCR { val Orphan = s 'x' }",
        L"HKCR { A { B = s 'x' }",
        L"HKCR { 'a\\b' = s 'x' }",
        L"HKCR { '' = s 'x' }",
        L"HKXX { A }",
        L"HKCR A",
    };
    for (const wchar_t* script : faulty) {
        EXPECT_EQ(registrar.StringRegister(script), E_INVALIDARG) << platform::Utf8FromWide(script);
        // A must be missing even where its own part of the script was valid, so a script has to be
        // checked to its end before the first write.
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, L"A"));
    }
    EXPECT_EQ(registrar.StringRegister(nullptr), E_INVALIDARG);
    EXPECT_EQ(registrar.FileRegister((dir.path() / "missing.rgs").wstring().c_str()),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

}  // namespace
