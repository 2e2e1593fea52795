/*
 * Checks the resource container from its bytes up to the Win32 calls that read it. The first tests
 * build a file in memory with ResourceFileWriter, parse it with ResourceFile, then damage a good
 * copy field by field and expect a refusal. The fixture tests write such files into a temporary
 * folder, load them with LoadLibraryW and read strings and paths through the handles, including
 * after a handle has been freed. The last test asks for the path of the running executable, which
 * needs no module file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/text.h"
#include "platform/resources/resources.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::ResourceFile;
using platform::ResourceFileWriter;
using platform::ResourceType;

std::wstring Wide(const std::filesystem::path& p) { return platform::WideFromUtf8(p.string()); }

// Overwrites four bytes in place, lowest byte first. The vector is not grown, so at + 4 must not
// exceed its size; at = 8 changes bytes 8 to 11.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(ResourceFile, RoundTripKeepsSectionsApartByTypeAndSkipsUnknownTypes)
{
    ResourceFileWriter writer;
    // The accented letter, the euro sign and the emoji take two, three and four bytes in UTF-8, so
    // each longer form is covered.
    ASSERT_TRUE(writer.AddString(7, L"Seven \u00e9\u20ac\U0001F600"));
    ASSERT_TRUE(writer.AddString(0, L""));
    ASSERT_TRUE(writer.Add(ResourceType::Dialog, 7, {1, 2, 3}));
    ASSERT_TRUE(writer.Add(static_cast<ResourceType>(0x4711), 1, {9}));  // a kind this reader has no use for
    // A type and id pair can be added once. The Dialog section above shares id 7 without a clash
    // because its type differs.
    EXPECT_FALSE(writer.AddString(7, L"again"));

    auto file = ResourceFile::Parse(writer.Bytes());
    ASSERT_TRUE(file);
    // Two strings, the dialog and the section of unknown type make 4: the unknown one is counted,
    // and the refused repeat is not.
    EXPECT_EQ(file->SectionCount(), 4u);
    EXPECT_EQ(file->FindString(7), L"Seven \u00e9\u20ac\U0001F600");
    // A stored empty string is a found value, unlike id 8 below, which gives no value.
    EXPECT_EQ(file->FindString(0), L"");
    EXPECT_FALSE(file->FindString(8));
    auto dialog = file->Find(ResourceType::Dialog, 7);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(std::vector<std::uint8_t>(dialog->begin(), dialog->end()), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(file->Find(ResourceType::Bitmap, 7));
}

TEST(ResourceFile, RefusesDamagedFiles)
{
    ResourceFileWriter writer;
    writer.AddString(1, L"one");
    writer.AddString(2, L"two");
    const std::vector<std::uint8_t> good = writer.Bytes();
    // Shows that the undamaged bytes parse, so each refusal below is due to its damage.
    ASSERT_TRUE(ResourceFile::Parse(good));

    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // The offsets follow a 12-byte header, with the magic at 0, the version at 4 and the count at
    // 8, and directory entries of 16 bytes with the id at 4, the offset at 8 and the size at 12.
    // So 12 + 16 + 4 = 32 is the second entry's id: setting it to 1 repeats the first. Setting the
    // first id to 3 puts it ahead of 2, which breaks the ascending order.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"short header", [](auto& b) { b.resize(11); }},
        {"magic", [](auto& b) { b[0] = 'W'; }},
        {"newer version", [](auto& b) { b[4] = 2; }},
        {"count beyond the file", [](auto& b) { PutU32(b, 8, 0xFFFFFFFF); }},
        {"directory cut", [](auto& b) { b.resize(12 + 16 + 8); }},
        {"offset beyond the file", [](auto& b) { PutU32(b, 12 + 8, 0xFFFFFFF0); }},
        {"size beyond the file", [](auto& b) { PutU32(b, 12 + 12, static_cast<std::uint32_t>(b.size())); }},
        {"repeated section", [](auto& b) { PutU32(b, 12 + 16 + 4, 1); }},
        {"sections out of order", [](auto& b) { PutU32(b, 12 + 4, 3); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(ResourceFile::Parse(bytes)) << c.what;
    }
}

class ResourceModules : public ::testing::Test {
protected:
    // Writes a module holding just the given strings and returns its path. A failed write is
    // reported but does not stop the test, so the load that follows fails too.
    std::filesystem::path WriteModule(const std::string& name,
                                      std::initializer_list<std::pair<UINT, std::wstring>> strings)
    {
        ResourceFileWriter writer;
        for (const auto& [id, text] : strings)
            writer.AddString(id, text);
        const auto path = dir_ / name;
        EXPECT_TRUE(writer.WriteTo(path));
        return path;
    }

    // GoogleTest builds a new fixture object for each test, so modules of the same name in
    // different tests do not meet.
    vexa::test::TempDir dir_;
};

TEST_F(ResourceModules, LoadLibraryReadsOnlyResourceModules)
{
    const auto module = WriteModule("lang/Res.dll", {{1, L"one"}});
    // The literal is split because a hex escape takes as many hex digits as follow it: the E of
    // ELF would otherwise become part of \x7f.
    std::ofstream(dir_ / "other.dll") << "\x7f"
                                         "ELF not a resource module";

    EXPECT_EQ(LoadLibraryW(Wide(dir_ / "missing.dll").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryW(Wide(dir_ / "other.dll").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryW(Wide(dir_ / "lang").c_str()), nullptr);  // a folder
    EXPECT_EQ(LoadLibraryW(L""), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);

    HMODULE a = LoadLibraryW(Wide(module).c_str());
    // The same file by a roundabout path. GetModuleFileNameW must give the plain path for this
    // handle, without the "..".
    HMODULE b = LoadLibraryW(Wide(dir_ / "lang" / ".." / "lang" / "Res.dll").c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);  // every load has a handle of its own

    wchar_t path[512];
    EXPECT_EQ(GetModuleFileNameW(b, path, 512), Wide(module).size());
    EXPECT_EQ(std::wstring(path), Wide(module));

    EXPECT_TRUE(FreeLibrary(a));
    // A second free of the same handle fails, and the other handle to the same file keeps working
    // until its own FreeLibrary.
    EXPECT_FALSE(FreeLibrary(a));
    wchar_t text[16];
    EXPECT_EQ(LoadStringW(a, 1, text, 16), 0);  // freed
    EXPECT_EQ(LoadStringW(b, 1, text, 16), 3);
    EXPECT_STREQ(text, L"one");
    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_EQ(platform::FindResourceModule(b), nullptr);
}

TEST_F(ResourceModules, LoadStringCutsToTheBufferAndAnswersZeroForMissingStrings)
{
    HMODULE m = LoadLibraryW(Wide(WriteModule("Res.dll", {{5, L"abcdef"}, {6, L""}})).c_str());
    ASSERT_NE(m, nullptr);
    // Filled with x so that a missing terminator would show in the comparisons.
    wchar_t buffer[8] = L"xxxxxxx";
    // Four places hold three characters and the terminator; the return value leaves the terminator
    // out.
    EXPECT_EQ(LoadStringW(m, 5, buffer, 4), 3);
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_EQ(LoadStringW(m, 5, buffer, 8), 6);
    EXPECT_STREQ(buffer, L"abcdef");
    EXPECT_EQ(LoadStringW(m, 6, buffer, 8), 0);
    // The buffer still held "abcdef", so this shows that an empty string writes its terminator
    // even though the call returns 0.
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(LoadStringW(m, 7, buffer, 8), 0);
    // On Windows a size of 0 asks for a pointer to the resource itself; here it simply gives 0.
    EXPECT_EQ(LoadStringW(m, 5, buffer, 0), 0);
    EXPECT_EQ(LoadStringW(m, 5, nullptr, 8), 0);
    EXPECT_EQ(LoadStringW(nullptr, 5, buffer, 8), 0);
    FreeLibrary(m);
}

TEST(ModuleFileName, NullModuleIsTheExecutableAndLongPathsAreCut)
{
    wchar_t path[1024];
    const DWORD n = GetModuleFileNameW(nullptr, path, 1024);
    ASSERT_GT(n, 0u);
    const std::filesystem::path exe(platform::Utf8FromWide(path));
    EXPECT_TRUE(exe.is_absolute());
    // Tied to the name of the test binary: renaming the build target means changing this too.
    EXPECT_EQ(exe.filename(), "test_platform_resources");

    wchar_t small[5];
    // A path that is cut returns the full buffer size, 5, though only four characters and the
    // terminator were written.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(std::wstring(small), std::wstring(path, 4));
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 0), 0u);
    EXPECT_EQ(GetModuleFileNameW(HandleFromValue<HMODULE>(0x7FFF0000), path, 1024), 0u);
}

}  // namespace
