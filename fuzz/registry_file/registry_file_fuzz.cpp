// The registry file is read at start-up and the user can write it. Input: the file's bytes.
//
// What the text reads as is written back whole: its text reads again, clean, as the same tree. Loaded
// through the registry, a whole file is left byte for byte as it was; a damaged one is kept byte for
// byte under its own name and what read of it takes its place; a file of a later version is neither
// read nor written, and every call answers the access error. A change made then lands on the file's
// content without losing any of it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_store.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FileBytes;
using platform::registry::Hive;
using platform::registry::ParseOutcome;
using platform::registry::Tree;
using platform::registry::Value;

const std::filesystem::path& RegistryFile()
{
    static const std::filesystem::path file = fuzzsupport::UseScratchRegistry();
    return file;
}

// Removes the file and the damaged copies of the previous input.
void ClearFolder()
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(RegistryFile().parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

void CheckRoundTrip(const Tree& tree)
{
    const Tree::Parsed again = Tree::Parse(tree.Serialize());
    Check(again.outcome == ParseOutcome::Clean);
    Check(again.tree == tree);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Tree::Parsed parsed = Tree::Parse(text);
    CheckRoundTrip(parsed.tree);

    ClearFolder();
    std::ofstream(RegistryFile(), std::ios::binary) << text;
    platform::ReloadRegistry();
    const std::filesystem::path aside = RegistryFile().string() + ".corrupt";
    switch (parsed.outcome) {
    case ParseOutcome::Clean:
        Check(FileBytes(RegistryFile()) == text);
        Check(!std::filesystem::exists(aside));
        break;
    case ParseOutcome::Damaged: {
        Check(FileBytes(aside) == text);
        const Tree::Parsed saved = Tree::Parse(FileBytes(RegistryFile()));
        Check(saved.outcome == ParseOutcome::Clean && saved.tree == parsed.tree);
        break;
    }
    case ParseOutcome::Foreign: {
        HKEY key = nullptr;
        Check(RegOpenKeyW(HKEY_CURRENT_USER, nullptr, &key) == ERROR_ACCESS_DENIED);
        Check(platform::RegistrySetString(HKEY_CURRENT_USER, L"Probe", L"v", L"x") == ERROR_ACCESS_DENIED);
        Check(FileBytes(RegistryFile()) == text);
        Check(!std::filesystem::exists(aside));
        return 0;
    }
    }

    // A change keeps everything the file held.
    Tree expected = Tree::Parse(FileBytes(RegistryFile())).tree;
    const std::wstring probe = L"x";
    const auto* bytes = reinterpret_cast<const BYTE*>(probe.c_str());
    expected.Create(Hive::CurrentUser, {L"FuzzProbe"}).values[L"v"] = Value{
        REG_SZ, std::vector<BYTE>(bytes, bytes + (probe.size() + 1) * sizeof(wchar_t))};
    Check(platform::RegistrySetString(HKEY_CURRENT_USER, L"FuzzProbe", L"v", probe) == ERROR_SUCCESS);
    const Tree::Parsed changed = Tree::Parse(FileBytes(RegistryFile()));
    Check(changed.outcome == ParseOutcome::Clean && changed.tree == expected);
    return 0;
}
