/*
 * Checks how a registered library finds its texts: in the preferred language's module, then, if
 * the flag allows, in the fallback's and the base folder's. Most tests write small modules into a
 * temporary folder and use a registry of their own, where each text names the module it came from.
 * Refusals are compared by their full message, which carries the library id. Tests of the free
 * functions use the process's registry and therefore run in a fresh process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/text.h"
#include "platform/resources/resource_file.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/resources/library/fresh_process.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"

namespace {

std::wstring Wide(const std::filesystem::path& p) { return platform::WideFromUtf8(p.string()); }

// The message of the std::runtime_error that f raises, or "<nothing raised>".
template <typename F>
std::string RaisedMessage(F&& f)
{
    // Only std::runtime_error is turned into text; an exception of another type leaves the helper
    // and fails the calling test.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<nothing raised>";
}

// A resource folder of test modules: folder/de, folder/en and folder itself.
class ResourceRegistry : public ::testing::Test {
protected:
    void WriteModule(const std::filesystem::path& path,
                     std::initializer_list<std::pair<std::uint32_t, std::wstring>> strings)
    {
        platform::ResourceFileWriter writer;
        for (const auto& [id, text] : strings)
            writer.AddString(id, text);
        // The language folders are not created beforehand, so WriteTo has to make them. A failed
        // ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(writer.WriteTo(path));
    }

    void SetUp() override
    {
        // 1 is in every module, 2 in the fallback and base modules, 3 only in the base module.
        WriteModule(res_ / "de" / "Res.dll", {{1, L"de 1"}});
        WriteModule(res_ / "en" / "Res.dll", {{1, L"en 1"}, {2, L"en 2"}});
        WriteModule(res_ / "Res.dll", {{1, L"base 1"}, {2, L"base 2"}, {3, L"base 3"}});
    }

    std::wstring Folder() const { return Wide(res_) + L"/"; }

    // The order matters: res_ is built from dir_, and on destruction registry_ goes first, before
    // the folder its modules were read from.
    vexa::test::TempDir dir_;
    std::filesystem::path res_ = dir_ / "res";
    ResourceLibraryRegistry registry_;
};

TEST_F(ResourceRegistry, SearchesPreferredThenFallbackThenBaseWithTheFallbackFlag)
{
    // The folder with or without its trailing separator names the same modules.
    registry_.Register(10, L"Res.dll", L"de", L"en", Folder(), true);
    registry_.Register(11, L"Res.dll", L"de", L"en", Wide(res_), true);
    registry_.Register(12, L"Res.dll", L"de", L"en", Wide(res_), false);
    // Text 1 is found at once in de, 2 is missing there and comes from en, 3 is left to the base
    // module. Text 4 is in none of them and gives an empty string, not an exception.
    for (std::uint32_t library : {10u, 11u}) {
        EXPECT_EQ(registry_.LoadString(library, 1), L"de 1");
        EXPECT_EQ(registry_.LoadString(library, 2), L"en 2");
        EXPECT_EQ(registry_.LoadString(library, 3), L"base 3");
        EXPECT_EQ(registry_.LoadString(library, 4), L"");
    }
    // Without the flag only de is searched, so 2 and 3 stay empty although en and the base module
    // hold them.
    EXPECT_EQ(registry_.LoadString(12, 1), L"de 1");
    EXPECT_EQ(registry_.LoadString(12, 2), L"");
    EXPECT_EQ(registry_.LoadString(12, 3), L"");
}

TEST_F(ResourceRegistry, EmptyPreferredNameIsTheBasePath)
{
    // Text 3 exists only in the base module, so finding it shows which file was opened.
    registry_.Register(10, L"Res.dll", L"", L"", Folder(), false);
    EXPECT_EQ(registry_.LoadString(10, 3), L"base 3");
}

TEST_F(ResourceRegistry, EmptyFolderIsTheExecutablesFolder)
{
    registry_.Register(10, L"BesideExe.dll", L"beside-exe", L"", L"", false);
    EXPECT_EQ(registry_.LoadString(10, 1), L"found beside the executable");
}

TEST_F(ResourceRegistry, AnExecutableFolderOfAnyLengthIsReadWhole)
{
    // An executable more than 260 characters deep, run from a folder that holds a module of the same
    // name: the texts come from beside the executable, never from the current folder.
    std::filesystem::path folder = dir_.path();
    // Each round adds a separator and 60 characters, so the path ends between 301 and 361 long
    // while every single name stays short enough for the file system.
    while (folder.string().size() <= 300)
        folder /= std::string(60, 'f');
    std::filesystem::create_directories(folder / "beside-exe");
    std::filesystem::copy_file(VEXA_EXECUTABLE_FOLDER_PROBE, folder / "probe");
    std::filesystem::copy_file(VEXA_BESIDE_EXE_MODULE, folder / "beside-exe" / "BesideExe.dll");
    // A decoy at the same relative path: a lookup that fell back to the current folder would print
    // this text instead.
    WriteModule(dir_ / "current" / "beside-exe" / "BesideExe.dll", {{1, L"from the current folder"}});

    const std::string command = "cd '" + (dir_ / "current").string() + "' && '" + (folder / "probe").string() + "'";
    FILE* probe = popen(command.c_str(), "r");
    ASSERT_TRUE(probe);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, probe) != nullptr;
    // The pipe is closed before the ASSERT, which could otherwise leave the test with the child
    // still open. The probe returns 0 after a refusal too, so only the printed line tells success
    // from refusal.
    EXPECT_EQ(pclose(probe), 0);
    ASSERT_TRUE(read);
    EXPECT_STREQ(line, "found beside the executable\n");
}

TEST_F(ResourceRegistry, LanguageNamesMustBeSingleFolderNames)
{
    // Each name would reach a module outside the language folders.
    WriteModule(dir_ / "up" / "Res.dll", {{1, L"up"}});
    WriteModule(dir_ / "Res.dll", {{1, L"parent"}});
    WriteModule(res_ / "de" / "sub" / "Res.dll", {{1, L"sub"}});
    // From the resource folder, "../up" leads to up, ".." to the parent and "de/sub" to sub, and a
    // module waits in each. "de/../de" would end in de itself, so it is the form of the name that
    // is refused, not just the place it leads to.
    for (const wchar_t* name : {L"../up", L"..", L"de/sub", L"de\\sub", L"de/../de"}) {
        // With the flag off the refused folder was the only candidate, so Register raises. Id 10
        // stays free for the next round.
        EXPECT_EQ(RaisedMessage([&] { registry_.Register(10, L"Res.dll", name, L"", Folder(), false); }),
                  "No module of this library could be read. LibraryID=10")
            << platform::Utf8FromWide(name);
    }
    // A refused language folder leaves the others in use.
    registry_.Register(10, L"Res.dll", L"../up", L"de/sub", Folder(), true);
    // Both language names are refused here, which leaves the base module to answer.
    EXPECT_EQ(registry_.LoadString(10, 1), L"base 1");
}

TEST_F(ResourceRegistry, NoReadableModuleRegistersNothingSoACorrectedCallSucceeds)
{
    EXPECT_EQ(
        RaisedMessage([&] { registry_.Register(20080106, L"Res.dll", L"fr", L"it", Wide(dir_ / "nowhere"), true); }),
        "No module of this library could be read. LibraryID=20080106");
    // The failed call must not leave an empty entry behind: the id still counts as unregistered,
    // and the same id can be used below.
    EXPECT_EQ(RaisedMessage([&] { registry_.LoadString(20080106, 1); }),
              "Library is not registered. LibraryID=20080106");

    registry_.Register(20080106, L"Res.dll", L"fr", L"it", Folder(), true);
    EXPECT_EQ(registry_.LoadString(20080106, 1), L"base 1");
}

TEST_F(ResourceRegistry, AFileOfCodeUnderTheLibrarysNameIsNeverLoaded)
{
    const std::filesystem::path code = dir_ / "code";
    std::filesystem::create_directories(code);
    std::filesystem::copy_file(VEXA_TEST_CODE_MODULE, code / "Res.dll");
    // The file exists under the expected name, so the refusal comes from its content and not from
    // a missing file.
    EXPECT_EQ(RaisedMessage([&] { registry_.Register(30, L"Res.dll", L"", L"", Wide(code) + L"/", false); }),
              "No module of this library could be read. LibraryID=30");
}

TEST_F(ResourceRegistry, RegisteringAnIdTwiceRaisesAndKeepsTheFirst)
{
    registry_.Register(5, L"Res.dll", L"de", L"", Folder(), false);
    // The en module is readable, so only the id already in use can cause this refusal.
    EXPECT_EQ(RaisedMessage([&] { registry_.Register(5, L"Res.dll", L"en", L"", Folder(), false); }),
              "This library has already registered. LibraryID=5");
    EXPECT_EQ(registry_.LoadString(5, 1), L"de 1");
    EXPECT_EQ(RaisedMessage([&] { registry_.LoadString(6, 1); }), "Library is not registered. LibraryID=6");
}

TEST_F(ResourceRegistry, LongTextsAreCutTo2047Characters)
{
    const std::wstring text(3000, L'x');
    WriteModule(res_ / "long" / "Res.dll", {{1, text}});
    registry_.Register(10, L"Res.dll", L"long", L"", Folder(), false);
    // An overlong text is shortened without an error: of 3000 characters the first 2047 come back.
    EXPECT_EQ(registry_.LoadString(10, 1), text.substr(0, 2047));
}

TEST_F(ResourceRegistry, UnknownLocaleNamesAreRefusedAndKeepTheLocale)
{
    ASSERT_TRUE(registry_.SetLocale(L"de_DE.UTF-8"));
    EXPECT_FALSE(registry_.SetLocale(L"xx_NOWHERE.UTF-8"));
    // The comma shows that the German locale is still set; a reset to the classic locale would
    // give a point.
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(registry_.GetLocale()).decimal_point(), L',');
    EXPECT_TRUE(registry_.SetLocale(L"en_US.UTF-8"));
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(registry_.GetLocale()).decimal_point(), L'.');
}

TEST_F(FreshProcessDeathTest, TextsNeedTheRegisteredLibrary)
{
    // The two refusals have to come before the registration. Afterwards an id without a text, such
    // as 65535, gives an empty string, while a missing library raises.
    EXPECT_IN_FRESH_PROCESS({
        EXPECT_EQ(RaisedMessage([] { LoadResString(1128); }), "Library is not registered. LibraryID=20080106");
        EXPECT_EQ(RaisedMessage([] { GetColumnWidthSampleLabels(); }), "Library is not registered. LibraryID=20080106");
        vexa::test::RegisterEnglishResources();
        EXPECT_EQ(LoadResString(1128), L"Limit");
        EXPECT_EQ(LoadResString(65535), L"");
    });
}

TEST_F(FreshProcessDeathTest, ColumnWidthSampleLabelsAreTheNineteenEnglishTexts)
{
    // The size is asserted first because the indexing below relies on it. The equal addresses show
    // that later calls return the same vector, and the repeated size check that they add nothing
    // to it.
    EXPECT_IN_FRESH_PROCESS({
        vexa::test::RegisterEnglishResources();
        const std::vector<std::wstring>& labels = GetColumnWidthSampleLabels();
        ASSERT_EQ(labels.size(), 19u);
        EXPECT_EQ(labels.front(), LoadResString(171));
        EXPECT_EQ(labels[12], LoadResString(1132));
        EXPECT_EQ(labels.back(), LoadResString(1138));
        for (const std::wstring& label : labels)
            EXPECT_FALSE(label.empty());
        EXPECT_EQ(&GetColumnWidthSampleLabels(), &labels);
        EXPECT_EQ(GetColumnWidthSampleLabels().size(), 19u);
    });
}

TEST_F(FreshProcessDeathTest, DecimalPointComesFromTheLocale)
{
    EXPECT_IN_FRESH_PROCESS({
        ASSERT_TRUE(ResourceLibraryRegistry::Instance().SetLocale(L"de_DE.UTF-8"));
        EXPECT_EQ(GetLocaleDecimalPoint(), L',');
    });
}

TEST_F(FreshProcessDeathTest, DecimalPointIsKeptFromTheFirstCall)
{
    // French uses a comma, so the point in the second answer can only be the value kept from the
    // first call. This is also why the German case above needs a process of its own.
    EXPECT_IN_FRESH_PROCESS({
        ASSERT_TRUE(ResourceLibraryRegistry::Instance().SetLocale(L"en_US.UTF-8"));
        EXPECT_EQ(GetLocaleDecimalPoint(), L'.');
        ASSERT_TRUE(ResourceLibraryRegistry::Instance().SetLocale(L"fr_FR.UTF-8"));
        EXPECT_EQ(GetLocaleDecimalPoint(), L'.');
    });
}

}  // namespace
