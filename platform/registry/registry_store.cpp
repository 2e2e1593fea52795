/*
 * Turns the registry's tree of keys and values into line-based text and back, and keeps that text
 * in a file processes share. A save serializes the tree, writes it to a temporary file and renames
 * that into place. A load reads the whole file, has Tree::Parse rebuild the tree and judge it
 * clean, damaged or foreign, and sets a damaged file aside. File stamps show whether the file was
 * replaced since it was read. The load and save functions take no lock themselves: the caller
 * holds a FolderLock around them.
 */
#include "platform/registry/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/core/text.h"

namespace platform::registry {
namespace {

// The highest version Parse reads; a higher one is Foreign. kHeader carries the same number and
// has to change with it, or the code would refuse its own files.
constexpr int kVersion = 2;
constexpr const char* kHeaderPrefix = "VEXA-REGISTRY ";
constexpr const char* kHeader = "VEXA-REGISTRY 2";
constexpr const char* kEnd = "END";
// A save writes "<name>.tmp<process id>" first.
constexpr const char* kTemporarySuffix = ".tmp";

// The index is cast to and from Hive and selects the root in Tree, so the order must follow the
// enum. Reordering would load existing files into the wrong roots.
constexpr const wchar_t* kHiveNames[kHiveCount] = {
    L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_USERS", L"HKEY_CURRENT_CONFIG",
};

wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// '%', control characters and DEL always; '\' too where it would split a path.
std::string Escape(const std::wstring& text, bool inPath)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Works on UTF-8 bytes, so non-ASCII text passes through unchanged. The bytes must be
    // unsigned: a negative char would pass the < 0x20 test and index outside digits. In a path
    // "A\B" becomes "A%5CB", and a line feed becomes "%0A", so a name never breaks its line.
    for (unsigned char b : Utf8FromWide(text)) {
        if (b < 0x20 || b == 0x7F || b == '%' || (inPath && b == '\\')) {
            out += '%';
            out += digits[b >> 4];
            out += digits[b & 0xF];
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::optional<std::wstring> Unescape(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must exist and be hex: "%5C" gives 5 * 16 + 12 = 92, the backslash, while
        // "%5" at the end of the text fails the whole name.
        const int hi = i + 1 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return WideFromUtf8(bytes);
}

std::string HexBytes(const std::vector<BYTE>& data)
{
    // Empty data still needs a visible field, because ParseValueLine finds its fields by single
    // spaces and ParseHex refuses an empty text.
    if (data.empty())
        return "-";
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (BYTE b : data) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

std::optional<std::vector<BYTE>> ParseHex(const std::string& text)
{
    std::vector<BYTE> out;
    if (text == "-")
        return out;
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigitValue(text[i]), lo = HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    return out;
}

// Writes a key's line, then its values, then its sub-keys, recursively. The values must come
// before the first sub-key, since Parse gives each "V" line to the latest "K" line. The name
// stands last on its line because it may contain spaces.
void SerializeKey(const Key& key, const std::string& path, std::string& out)
{
    out += "K " + path + "\n";
    for (const auto& [name, value] : key.values)
        out += "V " + std::to_string(value.type) + " " + HexBytes(value.data) + " " + Escape(name, false) + "\n";
    for (const auto& [name, sub] : key.subkeys)
        SerializeKey(*sub, path + "\\" + Escape(name, true), out);
}

// Splits at the raw backslashes before unescaping, so an escaped one stays inside its component:
// "HKEY_USERS\A%5CB" gives the Users hive and the single component "A\B". An empty component or an
// unknown root name refuses the path.
std::optional<std::pair<Hive, Path>> ParseKeyPath(const std::string& text)
{
    Path components;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\\', start);
        auto name = Unescape(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!name || name->empty())
            return std::nullopt;
        components.push_back(std::move(*name));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    auto hive = HiveFromName(components.front());
    if (!hive)
        return std::nullopt;
    components.erase(components.begin());
    return std::make_pair(*hive, std::move(components));
}

// The value of a "V" line: its name and its typed data.
std::optional<std::pair<std::wstring, Value>> ParseValueLine(const std::string& line)
{
    // For "V 1 4100 Name" typeEnd is 3 and dataEnd is 8, which gives type 1, the bytes 41 00 and
    // the name "Name". The default value has an empty name, so its line ends with the space after
    // the data.
    const std::size_t typeEnd = line.find(' ', 2);
    if (typeEnd == std::string::npos)
        return std::nullopt;
    const std::size_t dataEnd = line.find(' ', typeEnd + 1);
    if (dataEnd == std::string::npos)
        return std::nullopt;
    const std::string typeText = line.substr(2, typeEnd - 2);
    // Ten digits are enough for 4294967295 and cannot overflow std::stoull, so it does not throw;
    // larger ten-digit numbers are refused by the range check below.
    if (typeText.empty() || typeText.size() > 10 || typeText.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long long type = std::stoull(typeText);
    auto data = ParseHex(line.substr(typeEnd + 1, dataEnd - typeEnd - 1));
    auto name = Unescape(line.substr(dataEnd + 1));
    if (type > 0xFFFFFFFFull || !data || !name)
        return std::nullopt;
    return std::make_pair(std::move(*name), Value{static_cast<DWORD>(type), std::move(*data)});
}

// The text's lines without their LF or CR LF.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Dropping a CR loses nothing of a saved name, because Escape writes a CR inside a name as
        // "%0D".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The version a header line names, 0 when the line is no registry header.
int HeaderVersion(const std::string& line)
{
    const std::string prefix = kHeaderPrefix;
    if (line.rfind(prefix, 0) != 0)
        return 0;
    const std::string digits = line.substr(prefix.size());
    // Nine digits at most fit an int, so std::stoi cannot throw.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            // Partial text must not be returned: Parse would take it for a cut file, and a passing
            // read error would get a good file moved aside.
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

// Renames a damaged file to the first of "<name>.corrupt", "<name>.corrupt.2", ... that is free.
bool MoveAside(const std::filesystem::path& file)
{
    for (int n = 1; n < 100000; ++n) {
        auto aside = file;
        aside += n == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
        std::error_code ec;
        // rename replaces an existing target, so a name that is taken, or cannot be checked, is
        // skipped to keep earlier damaged files.
        if (std::filesystem::exists(aside, ec) || ec)
            continue;
        return std::rename(file.c_str(), aside.c_str()) == 0;
    }
    return false;
}

// Under the folder's lock no save is in progress: a temporary file of the registry is a killed save's.
void RemoveStaleTemporaries(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + kTemporarySuffix;
    std::error_code ec;
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only the prefix followed by one or more digits matches: for "registry.dat",
        // "registry.dat.tmp123" is removed, while "registry.dat.tmp" and "registry.dat.tmp12a"
        // stay.
        if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0 &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
            // A separate error code, because the loop stops when ec is set and one failed removal
            // should not end the walk.
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace

const wchar_t* HiveName(Hive hive) { return kHiveNames[static_cast<int>(hive)]; }

std::optional<Hive> HiveFromName(const std::wstring& name)
{
    for (int i = 0; i < kHiveCount; ++i)
        if (SameName(name, kHiveNames[i]))
            return static_cast<Hive>(i);
    return std::nullopt;
}

// Orders names by their ASCII-folded characters, a prefix before the longer name: "AB" comes
// before "abc". SameName is derived from this order, so lookup and equality agree; letters outside
// ASCII stay case-sensitive.
bool NameLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool SameName(const std::wstring& a, const std::wstring& b)
{
    NameLess less;
    return !less(a, b) && !less(b, a);
}

bool IsStorableName(const std::wstring& name)
{
    for (wchar_t c : name) {
        // The unsigned cast turns a negative wchar_t into a large number, which the range check
        // refuses. Names are saved as UTF-8, which has no form for surrogates.
        const auto code = static_cast<std::uint32_t>(c);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

// Compares whole subtrees by content, following the sub-key pointers rather than comparing them.
// The size check comes first because the loops test only the end of the left side. Names must
// match in case here, unlike in lookup.
bool Key::operator==(const Key& other) const
{
    if (values.size() != other.values.size() || subkeys.size() != other.subkeys.size())
        return false;
    for (auto a = values.begin(), b = other.values.begin(); a != values.end(); ++a, ++b)
        if (a->first != b->first || !(a->second == b->second))
            return false;
    for (auto a = subkeys.begin(), b = other.subkeys.begin(); a != subkeys.end(); ++a, ++b)
        if (a->first != b->first || !(*a->second == *b->second))
            return false;
    return true;
}

// Null, empty or separator-only text gives an empty path, which Tree::Find takes as the starting
// root itself; "\A//B\" gives A and B.
Path SplitPath(const wchar_t* text)
{
    Path out;
    if (!text)
        return out;
    std::wstring current;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\\' || *p == L'/') {
            if (!current.empty())
                out.push_back(std::move(current));
            current.clear();
        } else {
            current += *p;
        }
    }
    if (!current.empty())
        out.push_back(std::move(current));
    return out;
}

Key* Tree::Find(Hive hive, const Path& path)
{
    Key* key = &Root(hive);
    for (const auto& name : path) {
        auto it = key->subkeys.find(name);
        if (it == key->subkeys.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

// Walks down from the root and adds what is missing; existing keys keep their spelling and
// content. created reports on the last component only: with A present, A\B\C inserts B and C and
// answers true. An empty path answers false.
Key& Tree::Create(Hive hive, const Path& path, bool* created)
{
    Key* key = &Root(hive);
    bool madeLast = false;
    for (const auto& name : path) {
        auto [it, inserted] = key->subkeys.try_emplace(name);
        // The new entry's pointer is filled at once, since Find and SerializeKey dereference it
        // without a check.
        if (inserted)
            it->second = std::make_unique<Key>();
        madeLast = inserted;
        key = it->second.get();
    }
    if (created)
        *created = madeLast;
    return *key;
}

void Tree::Clear()
{
    for (auto& root : roots_)
        root = Key{};
}

bool Tree::operator==(const Tree& other) const
{
    for (int i = 0; i < kHiveCount; ++i)
        if (!(roots_[i] == other.roots_[i]))
            return false;
    return true;
}

std::string Tree::Serialize() const
{
    std::string out = std::string(kHeader) + "\n";
    for (int i = 0; i < kHiveCount; ++i)
        SerializeKey(roots_[i], Escape(kHiveNames[i], true), out);
    // The closing line lets Parse notice a file cut exactly between two lines, where every
    // remaining line still reads well.
    out += kEnd;
    out += "\n";
    return out;
}

// Reads as much as it can: a bad line marks the result Damaged and reading goes on, so the caller
// gets the rest of the tree. A newer version or a missing header gives an empty tree.
Tree::Parsed Tree::Parse(const std::string& text)
{
    Parsed parsed;
    std::vector<std::string> lines = SplitLines(text);
    const int version = lines.empty() ? 0 : HeaderVersion(lines.front());
    if (version > kVersion) {
        parsed.outcome = ParseOutcome::Foreign;
        return parsed;
    }
    if (version == 0) {
        parsed.outcome = ParseOutcome::Damaged;
        return parsed;
    }
    bool damaged = false;
    bool ended = false;
    // A file cut in the middle of its last line: that line is not read.
    if (!text.empty() && text.back() != '\n' && lines.size() > 1) {
        // A cut line can still look valid, such as "V 1 4100 Na" left from "Name", and would add a
        // wrong value.
        lines.pop_back();
        damaged = true;
    }
    Key* current = nullptr;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (ended) {
            damaged = damaged || !line.empty();
            continue;
        }
        if (line.empty())
            continue;
        if (version >= 2 && line == kEnd) {
            ended = true;
        } else if (line.rfind("K ", 0) == 0) {
            // Create also makes missing parents, so a key whose parent's line was unreadable is
            // still kept, and a repeated "K" line continues the same key.
            auto path = ParseKeyPath(line.substr(2));
            // The values of a key that does not read go with it.
            current = path ? &parsed.tree.Create(path->first, path->second) : nullptr;
            damaged = damaged || !path;
        } else if (line.rfind("V ", 0) == 0 && current) {
            auto value = ParseValueLine(line);
            if (value)
                current->values[value->first] = std::move(value->second);
            damaged = damaged || !value;
        } else {
            damaged = true;
        }
    }
    // Files of version 1 are not required to have the closing line.
    if (version >= 2 && !ended)
        damaged = true;
    parsed.outcome = damaged ? ParseOutcome::Damaged : ParseOutcome::Clean;
    return parsed;
}

// Reads the environment at each call, which lets the registry follow a changed variable. An empty
// variable counts as unset; the last resort is relative to the current folder.
std::filesystem::path RegistryFilePath()
{
    if (const char* file = std::getenv("VEXA_REGISTRY"); file && *file)
        return file;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "vexa" / "registry.dat";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vexa" / "registry.dat";
    return "vexa-registry.dat";
}

std::optional<FileStamp> StampOf(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    // A save renames a new file into place, so the inode usually changes even when the size does
    // not. The time is in nanoseconds: 2 s and 5 ns give 2000000005.
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

// Locks the folder rather than the file, because each save replaces the file and a lock would stay
// with the old one. flock also blocks a second descriptor of the same process, so nested use has
// to share one FolderLock, as Registry::LockScope does by counting.
FolderLock::FolderLock(const std::filesystem::path& file)
{
    const auto folder = file.parent_path();
    descriptor_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0)
        return;
    while (::flock(descriptor_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(descriptor_);
            descriptor_ = -1;
            return;
        }
    }
}

FolderLock::~FolderLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);  // releases the lock
}

LoadedFile LoadTreeFile(const std::filesystem::path& file)
{
    RemoveStaleTemporaries(file);
    LoadedFile loaded;
    // Taken before reading: if the file is replaced meanwhile, the older stamp no longer matches
    // and the next call reads again.
    loaded.stamp = StampOf(file);
    std::error_code ec;
    if (!loaded.stamp || !std::filesystem::is_regular_file(file, ec)) {
        // Something that is not a file (a folder) reads as nothing; saving over it fails.
        loaded.stamp.reset();
        return loaded;
    }
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        // Kept apart from a missing file: Registry refuses calls in this state, so the content is
        // not overwritten by an empty tree.
        loaded.state = LoadedFile::State::Unreadable;
        return loaded;
    }
    Tree::Parsed parsed = Tree::Parse(*text);
    if (parsed.outcome == ParseOutcome::Foreign) {
        loaded.state = LoadedFile::State::Unreadable;
        return loaded;
    }
    loaded.state = LoadedFile::State::Read;
    loaded.tree = std::move(parsed.tree);
    if (parsed.outcome == ParseOutcome::Damaged) {
        // The damaged file is kept whole under a name of its own, and what was read takes its place.
        if (!MoveAside(file)) {
            loaded.state = LoadedFile::State::Unreadable;
            loaded.tree.Clear();
            return loaded;
        }
        SaveTreeFile(loaded.tree, file);
        // The save created a new file; with the old stamp the next call would take it for another
        // process's change.
        loaded.stamp = StampOf(file);
    }
    return loaded;
}

// The old content stays in place until the complete new text is on disk; on failure the temporary
// file is removed and the old file is untouched.
bool SaveTreeFile(const Tree& tree, const std::filesystem::path& file)
{
    std::error_code ec;
    const auto folder = file.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    auto temp = file;
    // The temporary file lies in the same folder, so the rename stays within one file system. Its
    // form must match what RemoveStaleTemporaries looks for.
    temp += kTemporarySuffix + std::to_string(::getpid());
    const std::string text = tree.Serialize();

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        // write may take only part of the text, so the loop continues from the count written so
        // far; an interrupted call is repeated.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            ok = false;
    }
    // Must come before the rename, or a crash could leave the new name on incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; its own error also fails the
    // save.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace platform::registry
