/*
 * Exercises the registry calls against a file named by an environment variable, from single values
 * up to damaged files and competing processes. The tests write through the API, call
 * ReloadRegistry so that later answers come from the file, and read back. Tree tests skip the
 * handles and feed text straight to Parse and Serialize. Where a second process is needed, the
 * test forks, and the child reports through its exit code or a pipe because its own test failures
 * would not reach the parent.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_store.h"
#include "tests/platform/registry/registry_values.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::RegistryGetString;
using platform::RegistrySetString;
using platform::registry::Key;
using registrytest::GetDword;
using registrytest::SetDword;

// Each test works on a registry file of its own.
class Registry : public ::testing::Test {
protected:
    vexa::test::TempDir dir;
    // Needs dir to be constructed first, so it must stay below it. File() has to name the same
    // path, or the tests that edit the file directly would miss the registry's own.
    vexa::test::ScopedEnv env{"VEXA_REGISTRY", (dir / "registry.dat").string()};

    std::filesystem::path File() const { return dir / "registry.dat"; }
};

TEST_F(Registry, ValuesOfEveryKindSurviveARestart)
{
    // The empty name is the key's default value. The others hold characters that a line-based text
    // format has to escape or preserve: a trailing space, a percent sign, a backslash, a line
    // break and letters outside ASCII.
    const std::wstring oddNames[] = {
        L"", L"plain", L"with space ", L"100%", L"back\\slash", L"line\nbreak", L"\u00e9t\u00e9 \u4e2d"};
    for (const auto& name : oddNames)
        ASSERT_EQ(RegistrySetString(HKEY_CURRENT_USER, L"Software\\Vexa\\Texts", name, L"value of " + name),
                  ERROR_SUCCESS);
    // Written with a forward slash but read back below with a backslash, so both must separate key
    // names.
    ASSERT_EQ(SetDword(HKEY_LOCAL_MACHINE, L"Software/Vexa", L"Count", 0xDEADBEEF), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, L"Empty\\Nested", &key), ERROR_SUCCESS);
    // Includes a zero byte, a percent sign (0x25) and a line feed (0x0A), which would be cut short
    // or misread if the bytes were stored as plain text.
    const BYTE blob[] = {0, 1, 0xFF, 0x25, 0x0A};
    ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, blob, sizeof(blob)), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"Nothing", 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(key);

    // From here on the answers must come from what was saved, not from the state the calls above
    // left in memory.
    platform::ReloadRegistry();

    for (const auto& name : oddNames)
        EXPECT_EQ(RegistryGetString(HKEY_CURRENT_USER, L"Software\\Vexa\\Texts", name), L"value of " + name);
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, L"Software\\Vexa", L"Count"), 0xDEADBEEF);
    ASSERT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, L"Empty\\Nested", &key), ERROR_SUCCESS);
    BYTE read[16];
    DWORD type = 0, size = sizeof(read);
    ASSERT_EQ(RegQueryValueExW(key, L"Blob", nullptr, &type, read, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, sizeof(blob));
    EXPECT_EQ(std::memcmp(read, blob, size), 0);
    // The size goes in as the buffer's capacity and comes out as the data's length. The last query
    // left 5 in it, so it is set again before the next one.
    size = sizeof(read);
    EXPECT_EQ(RegQueryValueExW(key, L"Nothing", nullptr, &type, read, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_NONE);
    // A value without data still exists: the query succeeds and reports type REG_NONE with length
    // zero.
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);
    // An empty key is kept as well.
    ASSERT_EQ(RegCreateKeyW(HKEY_USERS, L"Lonely", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    platform::ReloadRegistry();
    EXPECT_EQ(RegOpenKeyW(HKEY_USERS, L"Lonely", &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(Registry, NamesIgnoreCaseAndKeepTheirSpelling)
{
    ASSERT_EQ(SetDword(HKEY_CLASSES_ROOT, L"CLSID\\{4F81141F-17DB-4f8f-8CCD-3360F28DC55C}", L"Flags", 1),
              ERROR_SUCCESS);
    // The key path and the value name both differ in case from what was stored, yet lead to the
    // same value.
    EXPECT_EQ(GetDword(HKEY_CLASSES_ROOT, L"clsid\\{4F81141F-17DB-4F8F-8CCD-3360F28DC55C}", L"FLAGS"), 1u);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, L"CLSID", &key), ERROR_SUCCESS);
    wchar_t name[64];
    DWORD length = 64;
    // Enumeration returns the spelling used at creation, with the lower-case 4f8f, not the
    // spelling of the later lookup.
    ASSERT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, L"{4F81141F-17DB-4f8f-8CCD-3360F28DC55C}");
    // On success the length leaves out the terminator: 36 characters of the identifier plus two
    // braces make 38.
    EXPECT_EQ(length, 38u);
    length = 64;
    EXPECT_EQ(RegEnumKeyExW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(Registry, QueriesAnswerSizesAndRefuseShortBuffers)
{
    ASSERT_EQ(RegistrySetString(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", L"MenuFont", L"abc"),
              ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // A null buffer asks only for the size. It is counted in bytes and includes the terminator, so
    // abc needs four wchar_t.
    EXPECT_EQ(RegQueryValueExW(key, L"MenuFont", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4 * sizeof(wchar_t));
    wchar_t small[2];
    size = sizeof(small);
    EXPECT_EQ(RegQueryValueExW(key, L"MenuFont", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    // The refused call still reports the full size needed, so a caller can allocate that much and
    // ask again.
    EXPECT_EQ(size, 4 * sizeof(wchar_t));
    BYTE buffer[92] = {};
    size = sizeof(buffer);
    EXPECT_EQ(RegQueryValueExW(key, L"MenuFont", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<wchar_t*>(buffer), L"abc");
    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, since its capacity would be unknown.
    EXPECT_EQ(RegQueryValueExW(key, L"MenuFont", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);

    // Starts with a non-null value so the check can see that a failed open clears the caller's
    // handle.
    HKEY missing = HandleFromValue<HKEY>(1);
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"No\\Such\\Key", &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
    // The key was closed above, so its old handle must be recognised as stale, both when queried
    // and when closed a second time.
    EXPECT_EQ(RegQueryValueExW(key, L"MenuFont", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    // Closing a predefined root succeeds and does no harm; such a handle is not one that the
    // caller opened.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(Registry, DeletingKeysAndTheHandlesLeftOnThem)
{
    HKEY parent = nullptr, child = nullptr;
    DWORD disposition = 0;
    // Creating A\B also creates the missing parent A, which is why the next call finds A already
    // there.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"A", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"A"), ERROR_ACCESS_DENIED);  // it has a sub-key
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);   // a root stays
    // Deletes B while child is still open on it. The handle stays valid as a handle but answers
    // ERROR_KEY_DELETED, and it still has to be closed.
    EXPECT_EQ(RegDeleteKeyW(parent, L"B"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(child, L"x", 0, REG_NONE, nullptr, 0), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteKeyW(parent, L"B"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(child);

    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"A\\B\\C", L"v", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"A", L"own", 2), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeW(parent, nullptr), ERROR_SUCCESS);  // empties A, keeps it
    EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, L"A", L"own"));
    EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, L"A\\B\\C", L"v"));
    // The handle on A still works, because a null sub-key removed only the contents of A.
    EXPECT_EQ(RegFlushKey(parent), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"A\\B\\C", L"v", 1), ERROR_SUCCESS);
    // Naming the key deletes A itself along with its tree, so the same handle now reports a
    // deleted key.
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"A"), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(parent), ERROR_KEY_DELETED);
    RegCloseKey(parent);
    platform::ReloadRegistry();
    // After the reload the key is still missing, so the deletion had reached the file.
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"A", &parent), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, EnumeratesValuesInNameOrder)
{
    // Stored in the reverse of name order, so that returning values in order of insertion would
    // fail the test.
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"E", L"beta", 2), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"E", L"Alpha", 1), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"E", 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t name[8];
    DWORD length = 8, type = 0, value = 0, size = sizeof(value);
    ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, L"Alpha");
    EXPECT_EQ(value, 1u);
    length = 3;
    EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // When the buffer is too short, the length counts the terminator: beta needs 4 + 1 = 5. On
    // success it would be 4.
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(RegEnumValueW(key, 2, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(Registry, FollowsTheFileTheEnvironmentNames)
{
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"v", 1), ERROR_SUCCESS);
    {
        vexa::test::ScopedEnv other("VEXA_REGISTRY", (dir / "other" / "registry.dat").string());
        // No reload is called after the variable changes. The registry itself has to notice the
        // new path and must not answer from the first file's state.
        EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, L"K", L"v"));
        ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"v", 2), ERROR_SUCCESS);  // creates the folder
    }
    // The inner variable has gone out of scope, so the first file is in use again with its own
    // value, untouched by the write of 2.
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"K", L"v"), 1u);
    vexa::test::ScopedEnv other("VEXA_REGISTRY", (dir / "other" / "registry.dat").string());
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"K", L"v"), 2u);
}

TEST_F(Registry, AFailedSaveKeepsTheLastSavedState)
{
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"kept", 1), ERROR_SUCCESS);
    const auto saved = File();
    // Point the registry at a folder: its file can be read (as nothing) but never replaced.
    vexa::test::ScopedEnv blocked("VEXA_REGISTRY", dir.path().string());
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"lost", 2), ERROR_CANTWRITE);
    // The failed write must be undone in memory too, or readers would see a value that was never
    // saved.
    EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, L"K", L"lost"));
    {
        // Inside a batch a write succeeds at once because saving waits for Commit. When Commit
        // fails, the batched changes are dropped together.
        platform::ScopedRegistryBatch batch;
        EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"batched", 3), ERROR_SUCCESS);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, L"K", L"batched"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().extension(), ".dat") << "left behind: " << entry.path();
}

using platform::registry::ParseOutcome;
using platform::registry::Tree;

std::string Bytes(const std::filesystem::path& file)
{
    // Binary mode keeps line ends as they are, which the byte-for-byte comparisons depend on. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::filesystem::path& file, const std::string& text)
{
    // Replaces the previous content. The temporary stream closes at the end of the statement, so
    // the file is complete when the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

// The keys a text keeps, as "HKEY\path=value names".
std::vector<std::string> KeptValues(const Tree& tree)
{
    std::vector<std::string> kept;
    // Looks only at the keys directly below HKEY_USERS. Deeper keys are not visited, and a key
    // without values leaves no entry, so a kept but empty key does not show here.
    const Key& users = tree.Root(platform::registry::Hive::Users);
    for (const auto& [name, key] : users.subkeys)
        for (const auto& [value, data] : key->values)
            kept.push_back(platform::Utf8FromWide(name) + "=" + platform::Utf8FromWide(value));
    return kept;
}

TEST(RegistryFile, EveryFormOfDamageKeepsWhatReads)
{
    using Kept = std::vector<std::string>;
    // A K line names a key and the V lines after it belong to that key. Each V line gives the type
    // number, the data as hex bytes and the name; 01000000 is the DWORD 1 with its lowest byte
    // first.
    const std::string good = "K HKEY_USERS\\A\nV 4 01000000 a\n";
    const std::string later = "K HKEY_USERS\\B\nV 4 02000000 b\n";
    struct Case {
        const char* name;
        std::string text;
        ParseOutcome outcome;
        Kept kept;
    };
    // Version 2 needs its END line, so a file cut between two lines is still noticed, while
    // version 1 has none to miss. A bad K line also loses the values below it, up to the next good
    // key, so they cannot land under the wrong one. A bad V line costs only itself: one hex digit
    // is half a byte, and 99999999999 does not fit in 32 bits. Text after END is ignored but
    // counts as damage.
    const Case cases[] = {
        {"whole", "VEXA-REGISTRY 2\n" + good + later + "END\n", ParseOutcome::Clean, {"A=a", "B=b"}},
        {"CR LF lines",
         "VEXA-REGISTRY 2\r\nK HKEY_USERS\\A\r\nV 4 01000000 a\r\nEND\r\n",
         ParseOutcome::Clean,
         {"A=a"}},
        {"version 1 without end", "VEXA-REGISTRY 1\n" + good, ParseOutcome::Clean, {"A=a"}},
        {"cut at a line", "VEXA-REGISTRY 2\n" + good, ParseOutcome::Damaged, {"A=a"}},
        {"cut in a line", "VEXA-REGISTRY 2\n" + good + "K HKEY_USERS\\B\nV 4 0200", ParseOutcome::Damaged, {"A=a"}},
        {"text after the end", "VEXA-REGISTRY 2\n" + good + "END\n" + later, ParseOutcome::Damaged, {"A=a"}},
        {"unknown root",
         "VEXA-REGISTRY 2\nK HKEY_NOWHERE\\A\nV 4 01000000 lost\n" + later + "END\n",
         ParseOutcome::Damaged,
         {"B=b"}},
        {"bad escape",
         "VEXA-REGISTRY 2\nK HKEY_USERS\\%zz\nV 4 01000000 lost\n" + later + "END\n",
         ParseOutcome::Damaged,
         {"B=b"}},
        {"odd data",
         "VEXA-REGISTRY 2\n" + good + "V 1 0 odd\n" + later + "END\n",
         ParseOutcome::Damaged,
         {"A=a", "B=b"}},
        {"type too big",
         "VEXA-REGISTRY 1\n" + good + "V 99999999999 - big\n" + later,
         ParseOutcome::Damaged,
         {"A=a", "B=b"}},
        {"value before any key",
         "VEXA-REGISTRY 2\nV 4 00000000 orphan\n" + later + "END\n",
         ParseOutcome::Damaged,
         {"B=b"}},
        {"no registry", "not a registry\n" + good, ParseOutcome::Damaged, {}},
        {"a later version", "VEXA-REGISTRY 3\n" + good + "END\n", ParseOutcome::Foreign, {}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failure messages, as the checks share the same lines for the
        // whole table.
        SCOPED_TRACE(c.name);
        const Tree::Parsed parsed = Tree::Parse(c.text);
        EXPECT_EQ(parsed.outcome, c.outcome);
        EXPECT_EQ(KeptValues(parsed.tree), c.kept);
        // What is written reads back whole and the same.
        const Tree::Parsed again = Tree::Parse(parsed.tree.Serialize());
        // Holds for the damaged and foreign cases too: whatever tree came out, even an empty one,
        // must be written as a clean file.
        EXPECT_EQ(again.outcome, ParseOutcome::Clean);
        EXPECT_TRUE(again.tree == parsed.tree);
    }
}

TEST_F(Registry, EachDamagedFileIsKeptUnderItsOwnNameAndWhatReadsStays)
{
    const std::string first = "not a registry\n";
    Write(File(), first);
    platform::ReloadRegistry();
    // The damaged bytes are copied aside unchanged before the file is replaced, so nothing is lost
    // for good.
    EXPECT_EQ(Bytes(File().string() + ".corrupt"), first);
    EXPECT_EQ(Tree::Parse(Bytes(File())).outcome, ParseOutcome::Clean);  // the file is whole again

    // A second damage keeps the first copy: a file cut before its end line.
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"Kept", L"v", 7), ERROR_SUCCESS);
    // The cut below relies on this key being written after Kept, so that removing the end of the
    // file takes Zlast and spares Kept.
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"Zlast", L"v", 8), ERROR_SUCCESS);
    const std::string whole = Bytes(File());
    // Cuts just before the K line of Zlast. The remaining lines are complete, and the missing END
    // line is the only sign of damage.
    const std::string cut = whole.substr(0, whole.rfind("K HKEY_CURRENT_USER\\Zlast"));
    Write(File(), cut);
    platform::ReloadRegistry();
    EXPECT_EQ(Bytes(File().string() + ".corrupt"), first);
    // The first free name is used: .corrupt is taken by the earlier copy, so this one becomes
    // .corrupt.2.
    EXPECT_EQ(Bytes(File().string() + ".corrupt.2"), cut);
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"Kept", L"v"), 7u);
    EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, L"Zlast", L"v"));
}

TEST_F(Registry, AVersionOneFileReadsAndGetsTheEndLineAtItsNextSave)
{
    const std::string old = "VEXA-REGISTRY 1\nK HKEY_CURRENT_USER\\Old\nV 4 05000000 v\n";
    Write(File(), old);
    platform::ReloadRegistry();
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"Old", L"v"), 5u);
    EXPECT_EQ(Bytes(File()), old);  // reading changes nothing
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"New", L"v", 6), ERROR_SUCCESS);
    const std::string saved = Bytes(File());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with the version 2 header.
    EXPECT_EQ(saved.rfind("VEXA-REGISTRY 2\n", 0), 0u);
    EXPECT_EQ(saved.substr(saved.size() - 4), "END\n");
    // An older version is not damage, so no copy is set aside.
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt"));
}

TEST_F(Registry, AFileThatCannotBeReadIsNeverWritten)
{
    // A file of a later version is not understood: every call answers the access error.
    const std::string later = "VEXA-REGISTRY 3\nwhatever a later build writes\n";
    Write(File(), later);
    platform::ReloadRegistry();
    // Refusing the write protects the newer file: saving would replace content that this build
    // could not read and carry over.
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"v", 1), ERROR_ACCESS_DENIED);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, nullptr, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Bytes(File()), later);
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt"));

    // A file the process may not read. Root reads everything: the check runs under another user.
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"v", 1), ERROR_ACCESS_DENIED);
    // Once the foreign file is gone, the next write starts a new file, without an explicit reload.
    std::filesystem::remove(File());
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"K", L"v", 1), ERROR_SUCCESS);
    const std::string mine = Bytes(File());
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Permission bits do not stop root, so a root child gives up its rights first. The group
        // has to change before the user, because without root the process may no longer switch
        // groups.
        const bool dropped = geteuid() != 0 ||
                             (setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0);
        platform::ReloadRegistry();
        const bool refused = SetDword(HKEY_CURRENT_USER, L"K", L"v", 2) == ERROR_ACCESS_DENIED &&
                             !GetDword(HKEY_CURRENT_USER, L"K", L"v");
        // _exit ends the child here. Otherwise it would carry on as a second copy of the test
        // program, running the remaining tests. The exit code carries both conditions to the
        // parent.
        _exit(dropped && refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Restores access so that the parent can compare the bytes, even when it does not run as root.
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Bytes(File()), mine);
}

TEST_F(Registry, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kValues = 40;
    const auto writeValues = [](const wchar_t* key) {
        for (int i = 0; i < kValues; ++i)
            if (SetDword(HKEY_CURRENT_USER, key, (L"v" + std::to_wstring(i)).c_str(), static_cast<DWORD>(i)) !=
                ERROR_SUCCESS)
                return false;
        return true;
    };
    // Saves once before the fork, so both processes start with the same state in memory. A writer
    // that saved this state without first taking in the other's changes would erase them.
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"Start", L"v", 1), ERROR_SUCCESS);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(writeValues(L"Child") ? 0 : 1);
    // Runs while the child is writing its own key. Both replace the same file, so the saves have
    // to take turns.
    EXPECT_TRUE(writeValues(L"Parent"));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The child's values reached the parent only through the file, so it is read again before the
    // 2 * 40 values are checked.
    platform::ReloadRegistry();
    for (const wchar_t* key : {L"Parent", L"Child"})
        for (int i = 0; i < kValues; ++i)
            EXPECT_EQ(GetDword(HKEY_CURRENT_USER, key, (L"v" + std::to_wstring(i)).c_str()), DWORD(i))
                << platform::Utf8FromWide(key) << " " << i;
}

TEST_F(Registry, NamesThatCannotBeStoredAreRefused)
{
    // wchar_t holds UTF-32 here: a surrogate code unit is no character and would be written as U+FFFD,
    // so that two such names would become one after a reload.
    const std::wstring lone = L"a\xD800";
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, lone.c_str(), &key), ERROR_INVALID_PARAMETER);
    // One bad part is enough to refuse the whole path, and the answer is an invalid parameter, not
    // a missing key.
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, (L"Software\\" + lone).c_str(), &key), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegistrySetString(HKEY_CURRENT_USER, L"Software", L"b\xDC00", L"x"), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, L"Software", &key), ERROR_SUCCESS);
    const BYTE data[] = {1};
    EXPECT_EQ(RegSetValueExW(key, lone.c_str(), 0, REG_BINARY, data, 1), ERROR_INVALID_PARAMETER);
    // Reading and deleting refuse the name as well, instead of reporting that no such value
    // exists.
    EXPECT_EQ(RegQueryValueExW(key, lone.c_str(), nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteValueW(key, lone.c_str()), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

// A writer killed at any moment leaves a file that reads whole, with one of the values it saved.
TEST_F(Registry, AKilledWriterNeverLeavesAHalfWrittenFile)
{
    {
        // Nothing calls Commit here; the batch saves when its scope ends, as the final check of
        // v199 needs. The 200 long values make the file large, so each later save takes longer and
        // the kill is likelier to hit one midway.
        platform::ScopedRegistryBatch batch;
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(RegistrySetString(HKEY_CURRENT_USER, L"Bulk", L"v" + std::to_wstring(i), std::wstring(200, L'x')),
                      ERROR_SUCCESS);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (DWORD n = 1;; ++n) {
            SetDword(HKEY_CURRENT_USER, L"Counter", L"n", n);
            // Signals only after the first save has returned, so the parent never kills the child
            // before a counter value is in the file.
            if (n == 1)
                (void)!write(ready[1], "x", 1);
        }
    }
    char c;
    // Blocks until the child's signal arrives. The pause after it lets more saves run, so the kill
    // lands at an arbitrary point among them.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(child, SIGKILL);
    // Once the child has been reaped it can no longer touch the file, so the checks below see a
    // final state.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    platform::ReloadRegistry();
    // A copy set aside as .corrupt would mean that the reload had found a half-written file.
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt"));
    // The temporary copy the killed save left is gone.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "registry.dat");
    // Which save was the last is not known, so any counter from 1 up is accepted.
    EXPECT_GE(GetDword(HKEY_CURRENT_USER, L"Counter", L"n").value_or(0), 1u);
    EXPECT_EQ(RegistryGetString(HKEY_CURRENT_USER, L"Bulk", L"v199"), std::wstring(200, L'x'));
}

}  // namespace
