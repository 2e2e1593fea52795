// LoadLibraryW, GetProcAddress and FreeLibrary over the three kinds of module: a code module (the COM
// test module) loaded once per file and counted, a resource module that stays data, and the system
// modules with the few functions they offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/type_library.h"
#include "platform/core/last_error.h"
#include "platform/core/text.h"
#include "platform/core/winerror.h"
#include "platform/modules/proc_address.h"
#include "platform/window/compositor.h"
#include "tests/support/temp_dir.h"

namespace {

// The path comes from the build as a macro, so the test loads the module that was built along with
// it.
const std::filesystem::path kCodeModule = VEXA_TEST_COM_MODULE;

std::wstring Wide(const std::filesystem::path& path) { return platform::WideFromUtf8(path.string()); }

HMODULE Load(const std::filesystem::path& path) { return LoadLibraryW(Wide(path).c_str()); }

std::wstring FileName(HMODULE module)
{
    // The returned length sets the size of the string, so a failed call, which returns 0, gives an
    // empty string. The tests use this to tell that a handle has no file name.
    wchar_t buffer[1024] = {};
    return std::wstring(buffer, GetModuleFileNameW(module, buffer, 1024));
}

// A resource module with the string 1, "one".
bool WriteTexts(const std::filesystem::path& path)
{
    platform::ResourceFileWriter writer;
    // The && stops before writing when the string cannot be added, so true means that the file
    // holds it.
    return writer.AddString(1, L"one") && writer.WriteTo(path);
}

TEST(CodeModule, OneHandlePerFileCountedByLoadsWithTheModulesOwnExportsByName)
{
    vexa::test::TempDir dir;
    // A second path to the same file, to show that modules are told apart by file and not by the
    // spelling of the path.
    std::filesystem::create_symlink(kCodeModule, dir / "linked.so");

    const HMODULE module = Load(kCodeModule);
    ASSERT_TRUE(module);
    EXPECT_EQ(FileName(module), Wide(kCodeModule));
    // Another name of the same file is the same module.
    EXPECT_EQ(Load(dir / "linked.so"), module);
    // A redundant "." in the path changes nothing either. This is the third successful load, and
    // each one has to be matched by a FreeLibrary below.
    EXPECT_EQ(Load(kCodeModule.parent_path() / "." / kCodeModule.filename()), module);

    using CanUnloadNow = HRESULT();
    // GetProcAddress returns a generic function pointer, which must be cast back to the real
    // signature before the call.
    auto* canUnload = reinterpret_cast<CanUnloadNow*>(GetProcAddress(module, "DllCanUnloadNow"));
    ASSERT_TRUE(canUnload);
    EXPECT_EQ(canUnload(), S_OK);
    EXPECT_TRUE(GetProcAddress(module, "DllGetClassObject"));
    // Neither a name it lacks nor one only its dependencies define, nor an ordinal.
    for (const char* name : {"NoSuchExport", "malloc", ""}) {
        // Cleared before each lookup, so that the error checked afterwards comes from this call
        // and not from an earlier one.
        SetLastError(0);
        EXPECT_FALSE(GetProcAddress(module, name)) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND)) << name;
    }
    // An ordinal travels as a small number in the pointer argument. It is no address, so it has to
    // be recognised before anything reads it as a string.
    EXPECT_FALSE(GetProcAddress(module, reinterpret_cast<LPCSTR>(std::uintptr_t{1})));
    EXPECT_FALSE(GetProcAddress(module, nullptr));

    // Three loads, three frees: the handle answers until the last one.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(GetProcAddress(module, "DllGetClassObject"));
    EXPECT_TRUE(FreeLibrary(module));
    SetLastError(0);
    // A handle past its last free is refused with a different error by each function: the lookup
    // reports that the module was not found, FreeLibrary that the handle is invalid.
    EXPECT_FALSE(GetProcAddress(module, "DllGetClassObject"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(FileName(module), L"");
    SetLastError(0);
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));

    // Loaded again after the last free it works as before.
    const HMODULE again = Load(kCodeModule);
    ASSERT_TRUE(again);
    EXPECT_TRUE(GetProcAddress(again, "DllCanUnloadNow"));
    EXPECT_TRUE(FreeLibrary(again));
}

TEST(ResourceModule, StaysDataWithAHandleOfItsOwnForEachLoadAndNoExports)
{
    vexa::test::TempDir dir;
    ASSERT_TRUE(WriteTexts(dir / "Texts.dll"));

    const HMODULE first = Load(dir / "Texts.dll");
    const HMODULE second = Load(dir / "Texts.dll");
    ASSERT_TRUE(first && second);
    // Unlike a code module, the same file loaded twice gives two handles. Each has a single load
    // behind it, so the second free of first fails below while second still finds its string.
    EXPECT_NE(first, second);
    wchar_t text[8] = {};
    // The result is the length of "one" without its terminator.
    EXPECT_EQ(LoadStringW(first, 1, text, 8), 3);
    SetLastError(0);
    EXPECT_FALSE(GetProcAddress(first, "DllGetClassObject"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(LoadStringW(second, 1, text, 8), 3);
    EXPECT_TRUE(FreeLibrary(second));
}

TEST(LoadLibrary, AsDataOpensOnlyResourceModules)
{
    vexa::test::TempDir dir;
    ASSERT_TRUE(WriteTexts(dir / "Texts.dll"));
    for (const DWORD flags : {LOAD_LIBRARY_AS_DATAFILE, LOAD_LIBRARY_AS_IMAGE_RESOURCE}) {
        SetLastError(0);
        EXPECT_FALSE(LoadLibraryExW(Wide(kCodeModule).c_str(), nullptr, flags));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));
        // A system module has no resource file to open as data, so the data flags refuse it
        // although a plain load by the same name succeeds.
        EXPECT_FALSE(LoadLibraryExW(L"oleaut32.dll", nullptr, flags));
        const HMODULE data = LoadLibraryExW(Wide(dir / "Texts.dll").c_str(), nullptr, flags);
        ASSERT_TRUE(data);
        // The handle is known to the resource lookup, so the file was opened as a resource module
        // under either flag.
        EXPECT_TRUE(platform::FindResourceModule(data));
        EXPECT_TRUE(FreeLibrary(data));
    }
}

TEST(LoadLibrary, RefusesWhatIsNoModule)
{
    vexa::test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is loaded.
    std::ofstream(dir / "notes.txt") << "plain text";
    // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
    // the E of ELF is one. The file thus starts like a shared library but has no valid content
    // after that.
    std::ofstream(dir / "broken.so", std::ios::binary) << "\x7f"
                                                          "ELF and nothing a loader can use";
    struct Case {
        std::wstring name;
        LONG error;
    };
    const Case cases[] = {
        {L"", ERROR_MOD_NOT_FOUND},
        {Wide(dir / "missing.so"), ERROR_MOD_NOT_FOUND},
        {L"VexaNowhere.dll", ERROR_MOD_NOT_FOUND},  // a bare name is searched nowhere
        {Wide(dir.path()), ERROR_MOD_NOT_FOUND},    // a folder
        {Wide(dir / "notes.txt"), ERROR_BAD_EXE_FORMAT},
        {Wide(dir / "broken.so"), ERROR_BAD_EXE_FORMAT},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that one refusal cannot pass with the error left by the case
        // before.
        SetLastError(0);
        EXPECT_FALSE(LoadLibraryW(c.name.c_str())) << platform::Utf8FromWide(c.name);
        EXPECT_EQ(GetLastError(), DWORD(c.error)) << platform::Utf8FromWide(c.name);
    }
    SetLastError(0);
    EXPECT_FALSE(LoadLibraryW(nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(GetProcAddress(nullptr, "UnRegisterTypeLib"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(SystemModules, AreFoundByNameStayLoadedAndOfferTheirFewFunctions)
{
    struct Case {
        const wchar_t* name;
        const char* function;
        FARPROC address;
    };
    // The names vary in case and in having the .dll ending, and each must still find its module.
    // The address is that of the function linked into this program, so the lookup has to return
    // exactly that one.
    const Case cases[] = {
        {L"oleaut32.dll", "UnRegisterTypeLib", reinterpret_cast<FARPROC>(&UnRegisterTypeLib)},
        {L"OLEAUT32", "UnRegisterTypeLib", reinterpret_cast<FARPROC>(&UnRegisterTypeLib)},
        {L"USER32.DLL", "UpdateLayeredWindow", reinterpret_cast<FARPROC>(&UpdateLayeredWindow)},
        {L"user32", "SetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes)},
    };
    for (const Case& c : cases) {
        const HMODULE module = LoadLibraryW(c.name);
        ASSERT_TRUE(module) << platform::Utf8FromWide(c.name);
        EXPECT_EQ(GetModuleHandleW(c.name), module);
        EXPECT_EQ(GetProcAddress(module, c.function), c.address);
        SetLastError(0);
        // The module offers only chosen functions; a name outside them is refused like a missing
        // export.
        EXPECT_FALSE(GetProcAddress(module, "LoadTypeLib"));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
        EXPECT_TRUE(FreeLibrary(module));
        // One load but two successful frees: system modules are not counted like code modules, and
        // the handle goes on answering afterwards.
        EXPECT_TRUE(FreeLibrary(module));
        EXPECT_EQ(GetProcAddress(module, c.function), c.address);  // never unloaded
        // No file stands behind a system module, so it has no file name to report.
        EXPECT_EQ(FileName(module), L"");
    }
    EXPECT_NE(GetModuleHandleW(L"USER32.DLL"), GetModuleHandleW(L"OLEAUT32.DLL"));
    SetLastError(0);
    // Only the names of the known system modules are found, and this one is not among them.
    EXPECT_FALSE(GetModuleHandleW(L"KERNEL32.DLL"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

}  // namespace
