#include "platform/registry/registry_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/core/text.h"

namespace platform::registry {
namespace {

constexpr const char* kHeader = "VEXA-REGISTRY 1";

constexpr const wchar_t* kHiveNames[kHiveCount] = {
    L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_USERS", L"HKEY_CURRENT_CONFIG",
};

wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// '%', control characters and DEL always; '\' too where it would split a path.
std::string Escape(const std::wstring& text, bool inPath)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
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

void SerializeKey(const Key& key, const std::string& path, std::string& out)
{
    out += "K " + path + "\n";
    for (const auto& [name, value] : key.values)
        out += "V " + std::to_string(value.type) + " " + HexBytes(value.data) + " " + Escape(name, false) + "\n";
    for (const auto& [name, sub] : key.subkeys)
        SerializeKey(*sub, path + "\\" + Escape(name, true), out);
}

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

}  // namespace

const wchar_t* HiveName(Hive hive) { return kHiveNames[static_cast<int>(hive)]; }

std::optional<Hive> HiveFromName(const std::wstring& name)
{
    for (int i = 0; i < kHiveCount; ++i)
        if (SameName(name, kHiveNames[i]))
            return static_cast<Hive>(i);
    return std::nullopt;
}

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

Key& Tree::Create(Hive hive, const Path& path, bool* created)
{
    Key* key = &Root(hive);
    bool madeLast = false;
    for (const auto& name : path) {
        auto [it, inserted] = key->subkeys.try_emplace(name);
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

std::string Tree::Serialize() const
{
    std::string out = std::string(kHeader) + "\n";
    for (int i = 0; i < kHiveCount; ++i)
        SerializeKey(roots_[i], Escape(kHiveNames[i], true), out);
    return out;
}

std::optional<Tree> Tree::Parse(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return std::nullopt;
    Tree tree;
    Key* current = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("K ", 0) == 0) {
            auto path = ParseKeyPath(line.substr(2));
            if (!path)
                return std::nullopt;
            current = &tree.Create(path->first, path->second);
        } else if (line.rfind("V ", 0) == 0 && current) {
            const std::size_t typeEnd = line.find(' ', 2);
            if (typeEnd == std::string::npos)
                return std::nullopt;
            const std::size_t dataEnd = line.find(' ', typeEnd + 1);
            if (dataEnd == std::string::npos)
                return std::nullopt;
            const std::string typeText = line.substr(2, typeEnd - 2);
            if (typeText.empty() || typeText.size() > 10 ||
                typeText.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            const unsigned long long type = std::stoull(typeText);
            auto data = ParseHex(line.substr(typeEnd + 1, dataEnd - typeEnd - 1));
            auto name = Unescape(line.substr(dataEnd + 1));
            if (type > 0xFFFFFFFFull || !data || !name)
                return std::nullopt;
            current->values[*name] = Value{static_cast<DWORD>(type), std::move(*data)};
        } else if (!line.empty()) {
            return std::nullopt;
        }
    }
    return tree;
}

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

Tree LoadTreeFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return Tree{};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Tree{};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (auto tree = Tree::Parse(text))
        return std::move(*tree);
    auto aside = file;
    aside += ".corrupt";
    std::filesystem::rename(file, aside, ec);
    return Tree{};
}

bool SaveTreeFile(const Tree& tree, const std::filesystem::path& file)
{
    std::error_code ec;
    const auto folder = file.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    auto temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    const std::string text = tree.Serialize();

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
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
