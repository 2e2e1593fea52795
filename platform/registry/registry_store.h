// The registry's content in memory and its file.
//
// The file is text in UTF-8, one line per key or value, keys in depth-first name order, then an end
// line:
//   VEXA-REGISTRY 2
//   K HKEY_CLASSES_ROOT\CLSID\{3A8906B9-F5B2-4635-9486-96FCD3727310}
//   V 1 5600650078000000 ThreadingModel
//   END
// A "K" line names a key by its full path; the "V" lines after it are its values: the type in decimal,
// the data bytes in hex ("-" for none), and the name (the rest of the line, empty for the default
// value). In paths and names the bytes '%', '\' (in path components), control characters and DEL are
// written as %XX. Lines may end in CR LF; blank lines are skipped.
//
// A file whose lines do not all read, that has no END line (it was cut short) or text after it is
// damaged: the lines that read are kept (the values of a key whose line does not read are dropped with
// it, and so is a last line cut in the middle). A file headed "VEXA-REGISTRY 1", written before the
// end line existed, needs none; it is written as version 2 at its next save. A file of a later version
// is not understood: it is neither read nor written.
#pragma once

#include <sys/types.h>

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
// Whether a name can be stored: every character a Unicode scalar value (no surrogate code unit, nothing
// above U+10FFFF), so that two different names never read back as one.
bool IsStorableName(const std::wstring& name);

struct Value {
    DWORD type = 0;
    std::vector<BYTE> data;
    bool operator==(const Value&) const = default;
};

struct Key {
    std::map<std::wstring, std::unique_ptr<Key>, NameLess> subkeys;
    std::map<std::wstring, Value, NameLess> values;
    // The same sub-keys and values, names spelled alike.
    bool operator==(const Key& other) const;
};

using Path = std::vector<std::wstring>;

// Splits a sub-key text at '\' and '/', skipping empty components.
Path SplitPath(const wchar_t* text);

class Tree;

// What reading a file's text gave.
enum class ParseOutcome {
    Clean,    // a registry file, whole
    Damaged,  // what could be read is kept (nothing when the text is no registry file at all)
    Foreign,  // a registry file of a later version: nothing is read
};

class Tree {
public:
    Key& Root(Hive hive) { return roots_[static_cast<int>(hive)]; }
    const Key& Root(Hive hive) const { return roots_[static_cast<int>(hive)]; }

    // The key at the path, or null.
    Key* Find(Hive hive, const Path& path);
    // The key at the path, creating what is missing; created tells whether the last key was new.
    Key& Create(Hive hive, const Path& path, bool* created = nullptr);

    void Clear();
    bool operator==(const Tree& other) const;

    // The file text (version 2), and the tree read back from a text of either version.
    std::string Serialize() const;
    struct Parsed;
    static Parsed Parse(const std::string& text);

private:
    Key roots_[kHiveCount];
};

struct Tree::Parsed {
    Tree tree;
    ParseOutcome outcome = ParseOutcome::Clean;
};

// The file the registry lives in: VEXA_REGISTRY, else $XDG_DATA_HOME/vexa/registry.dat, else
// $HOME/.local/share/vexa/registry.dat.
std::filesystem::path RegistryFilePath();

// Which version of a file the process holds: the file's identity and last change (nothing for a
// missing file). A save replaces the file, so another process's save gives another stamp.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

// The lock that processes sharing the file's folder take around reading and writing it (an advisory
// lock on the folder, so no lock file is left behind; a process killed while holding it releases it).
// Without the folder there is nothing to lock and nothing is held.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_ = -1;
};

// What loading the file gave.
struct LoadedFile {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    Tree tree;
    std::optional<FileStamp> stamp;
};

// Reads the registry file; the caller holds the folder's lock. A missing file is an empty registry.
// A file that cannot be read (no permission) or is of a later version is Unreadable and left as it is.
// A damaged file is moved aside to "<name>.corrupt" (or "<name>.corrupt.2", ".3", ... when earlier
// damaged copies are there, so none is overwritten) and what could be read is saved as the new file.
// Temporary files that a killed save left in the folder are removed.
LoadedFile LoadTreeFile(const std::filesystem::path& file);
// Writes the file through a temporary file in the same folder, flushed and renamed over the old one,
// creating the folder when needed; the caller holds the folder's lock. False (and the old file
// untouched) when it cannot be written.
bool SaveTreeFile(const Tree& tree, const std::filesystem::path& file);

}  // namespace platform::registry
