// The registry's content in memory and its file.
//
// The file is text in UTF-8, one line per key or value, keys in depth-first name order:
//   VEXA-REGISTRY 1
//   K HKEY_CLASSES_ROOT\CLSID\{3A8906B9-F5B2-4635-9486-96FCD3727310}
//   V 1 5600650078000000 ThreadingModel
// A "K" line names a key by its full path; the "V" lines after it are its values: the type in decimal,
// the data bytes in hex ("-" for none), and the name (the rest of the line, empty for the default
// value). In paths and names the bytes '%', '\' (in path components), control characters and DEL are
// written as %XX.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/types.h"

namespace platform::registry {

enum class Hive { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };
constexpr int kHiveCount = 5;

const wchar_t* HiveName(Hive hive);
std::optional<Hive> HiveFromName(const std::wstring& name);

// Orders names without regard to ASCII case.
struct NameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};
bool SameName(const std::wstring& a, const std::wstring& b);

struct Value {
    DWORD type = 0;
    std::vector<BYTE> data;
    bool operator==(const Value&) const = default;
};

struct Key {
    std::map<std::wstring, std::unique_ptr<Key>, NameLess> subkeys;
    std::map<std::wstring, Value, NameLess> values;
};

using Path = std::vector<std::wstring>;

// Splits a sub-key text at '\' and '/', skipping empty components.
Path SplitPath(const wchar_t* text);

class Tree {
public:
    Key& Root(Hive hive) { return roots_[static_cast<int>(hive)]; }
    const Key& Root(Hive hive) const { return roots_[static_cast<int>(hive)]; }

    // The key at the path, or null.
    Key* Find(Hive hive, const Path& path);
    // The key at the path, creating what is missing; created tells whether the last key was new.
    Key& Create(Hive hive, const Path& path, bool* created = nullptr);

    void Clear();

    // The file text, and the tree read back from it (nothing when the text is not a registry file).
    std::string Serialize() const;
    static std::optional<Tree> Parse(const std::string& text);

private:
    Key roots_[kHiveCount];
};

// The file the registry lives in: VEXA_REGISTRY, else $XDG_DATA_HOME/vexa/registry.dat, else
// $HOME/.local/share/vexa/registry.dat.
std::filesystem::path RegistryFilePath();

// Reads the registry file; a missing file is an empty registry. A file that cannot be read as a
// registry is moved aside to "<name>.corrupt" (so nothing is lost) and the registry starts empty.
Tree LoadTreeFile(const std::filesystem::path& file);
// Writes the file through a temporary file in the same folder, flushed and renamed over the old one,
// creating the folder when needed. False (and the old file untouched) when it cannot be written.
bool SaveTreeFile(const Tree& tree, const std::filesystem::path& file);

}  // namespace platform::registry
