#include "platform/registry/registry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/core/handle_table.h"
#include "platform/registry/registry_store.h"

namespace platform::registry {
namespace {

struct OpenKey {
    Hive hive;
    Path path;
};

// The registry of the process: the tree of the file VEXA_REGISTRY names, and the open handles. The
// process's registry is used from one thread (the control's rule for hosts): nothing here guards against
// other threads. Other processes are kept out by the folder's lock: a change is made under it on the
// file's latest content and saved before it is released, and a batch holds it until it ends.
class Registry {
public:
    static Registry& Instance()
    {
        static Registry registry;
        return registry;
    }

    Tree tree;
    HandleTable<HKEY, OpenKey> handles;
    int batchDepth = 0;
    bool dirty = false;

    // Holds the lock of the file's folder for a scope; scopes nest, and the innermost takes it once.
    class LockScope {
    public:
        LockScope(Registry& registry, const std::filesystem::path& file) : registry_(registry)
        {
            if (registry_.lockDepth_++ == 0)
                registry_.lock_ = std::make_unique<FolderLock>(file);
        }
        ~LockScope()
        {
            if (--registry_.lockDepth_ == 0)
                registry_.lock_.reset();
        }
        LockScope(const LockScope&) = delete;
        LockScope& operator=(const LockScope&) = delete;

    private:
        Registry& registry_;
    };

    // Follows VEXA_REGISTRY and the file: the first call, every call after the variable changed and
    // every call after the file changed under another process read it again (saving what a batch still
    // holds for the previous file first). A file that cannot be read is tried again at every call.
    void Follow()
    {
        auto path = RegistryFilePath();
        if (loaded_ && path == file_ && !unreadable_ && (dirty || StampOf(file_) == stamp_))
            return;
        if (loaded_ && dirty && path != file_)
            Save();
        Load(std::move(path));
    }

    void Reload()
    {
        loaded_ = false;
        dirty = false;
        Follow();
    }

    // True while the file exists and cannot be read: every call answers ERROR_ACCESS_DENIED and the file
    // is never written.
    bool Unreadable() const { return unreadable_; }

    // The folder's lock, held from the start of the outermost batch to its end.
    void HoldBatchLock() { batchLock_.emplace(*this, file_); }
    void ReleaseBatchLock() { batchLock_.reset(); }
    const std::filesystem::path& File() const { return file_; }

    // After a change: save now, or at the end of the batch. A failed save puts the file's content back.
    LSTATUS Changed()
    {
        if (batchDepth > 0) {
            dirty = true;
            return ERROR_SUCCESS;
        }
        return Save();
    }

    LSTATUS Save()
    {
        LockScope lock(*this, file_);
        dirty = false;
        if (SaveTreeFile(tree, file_)) {
            stamp_ = StampOf(file_);
            return ERROR_SUCCESS;
        }
        Load(file_);
        return ERROR_CANTWRITE;
    }

private:
    void Load(std::filesystem::path path)
    {
        LockScope lock(*this, path);
        LoadedFile loaded = LoadTreeFile(path);
        tree = std::move(loaded.tree);
        stamp_ = loaded.stamp;
        unreadable_ = loaded.state == LoadedFile::State::Unreadable;
        dirty = false;
        file_ = std::move(path);
        loaded_ = true;
    }

    std::filesystem::path file_;
    bool loaded_ = false;
    bool unreadable_ = false;
    std::optional<FileStamp> stamp_;
    int lockDepth_ = 0;
    std::unique_ptr<FolderLock> lock_;
    std::optional<LockScope> batchLock_;
};

std::optional<Hive> PredefinedHive(HKEY key)
{
    const std::uint32_t v = HandleValue(key);
    switch (v) {
    case 0x80000000u:
        return Hive::ClassesRoot;
    case 0x80000001u:
        return Hive::CurrentUser;
    case 0x80000002u:
        return Hive::LocalMachine;
    case 0x80000003u:
        return Hive::Users;
    case 0x80000005u:
        return Hive::CurrentConfig;
    default:
        return std::nullopt;
    }
}

// Every call works on the file VEXA_REGISTRY names now, as it is now. A call that changes the registry
// holds the folder's lock from before it reads the file until it has saved it.
class Call {
public:
    enum class Access { Read, Write };

    explicit Call(Access access = Access::Read) : registry_(Registry::Instance())
    {
        if (access == Access::Write) {
            const auto file = RegistryFilePath();
            std::error_code ec;
            if (!file.parent_path().empty())
                std::filesystem::create_directories(file.parent_path(), ec);
            lock_.emplace(registry_, file);
        }
        registry_.Follow();
    }

    Registry* operator->() { return &registry_; }

    // The handle's path, or an error for an unknown handle; ERROR_ACCESS_DENIED while the file cannot
    // be read.
    LSTATUS Resolve(HKEY key, OpenKey& out)
    {
        if (registry_.Unreadable())
            return ERROR_ACCESS_DENIED;
        if (auto hive = PredefinedHive(key)) {
            out = OpenKey{*hive, {}};
            return ERROR_SUCCESS;
        }
        const OpenKey* open = registry_.handles.Find(key);
        if (!open)
            return ERROR_INVALID_HANDLE;
        out = *open;
        return ERROR_SUCCESS;
    }

    // The key behind the handle and the sub-key path; ERROR_KEY_DELETED when the handle's own key is gone,
    // ERROR_INVALID_PARAMETER for a name that cannot be stored.
    LSTATUS Locate(HKEY key, LPCWSTR subKey, OpenKey& out, Key*& found)
    {
        found = nullptr;
        if (LSTATUS status = Resolve(key, out); status != ERROR_SUCCESS)
            return status;
        if (!registry_.tree.Find(out.hive, out.path))
            return ERROR_KEY_DELETED;
        for (auto& name : SplitPath(subKey)) {
            if (!IsStorableName(name))
                return ERROR_INVALID_PARAMETER;
            out.path.push_back(std::move(name));
        }
        found = registry_.tree.Find(out.hive, out.path);
        return found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }

    // The handle's own key (no sub-key).
    LSTATUS Own(HKEY key, Key*& found)
    {
        OpenKey open;
        return Locate(key, nullptr, open, found);
    }

private:
    Registry& registry_;
    std::optional<Registry::LockScope> lock_;
};

std::wstring NameOrDefault(LPCWSTR name) { return name ? std::wstring(name) : std::wstring(); }

// A value name of a call; nothing for a name that cannot be stored.
std::optional<std::wstring> ValueName(LPCWSTR name)
{
    std::wstring text = NameOrDefault(name);
    if (!IsStorableName(text))
        return std::nullopt;
    return text;
}

// Copies a name into a caller's buffer whose capacity (NUL included) is in *length.
LSTATUS CopyName(const std::wstring& name, LPWSTR buffer, LPDWORD length)
{
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    if (*length < name.size() + 1) {
        *length = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = L'\0';
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Answers a value's type and data the way RegQueryValueExW and RegEnumValueW do.
LSTATUS CopyValue(const Value& value, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    if (type)
        *type = value.type;
    const auto needed = static_cast<DWORD>(value.data.size());
    if (!size)
        return ERROR_SUCCESS;
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (needed)
        std::memcpy(data, value.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS OpenOrCreate(HKEY key, LPCWSTR subKey, PHKEY result, bool create, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Call call(create ? Call::Access::Write : Call::Access::Read);
    OpenKey open;
    Key* found = nullptr;
    LSTATUS status = call.Locate(key, subKey, open, found);
    if (status == ERROR_FILE_NOT_FOUND && create) {
        bool created = false;
        call->tree.Create(open.hive, open.path, &created);
        if (disposition)
            *disposition = REG_CREATED_NEW_KEY;
        if ((status = call->Changed()) != ERROR_SUCCESS)
            return status;
    } else if (status != ERROR_SUCCESS) {
        return status;
    } else if (disposition) {
        *disposition = REG_OPENED_EXISTING_KEY;
    }
    *result = call->handles.Add(std::make_shared<OpenKey>(std::move(open)));
    return ERROR_SUCCESS;
}

}  // namespace
}  // namespace platform::registry

using namespace platform::registry;

LSTATUS RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    return OpenOrCreate(key, subKey, result, false, nullptr);
}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    return OpenOrCreate(key, subKey, result, false, nullptr);
}

LSTATUS RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    return OpenOrCreate(key, subKey, result, true, nullptr);
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                        LPDWORD disposition)
{
    return OpenOrCreate(key, subKey, result, true, disposition);
}

LSTATUS RegCloseKey(HKEY key)
{
    if (PredefinedHive(key))
        return ERROR_SUCCESS;
    Call call;
    return call->handles.Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    const std::optional<std::wstring> name = ValueName(valueName);
    if ((!data && size) || !name)
        return ERROR_INVALID_PARAMETER;
    Call call(Call::Access::Write);
    Key* found = nullptr;
    if (LSTATUS status = call.Own(key, found); status != ERROR_SUCCESS)
        return status;
    Value value{type, data ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>()};
    auto [it, inserted] = found->values.try_emplace(*name, value);
    if (!inserted)
        it->second = std::move(value);
    return call->Changed();
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    const std::optional<std::wstring> name = ValueName(valueName);
    if (!name)
        return ERROR_INVALID_PARAMETER;
    Call call;
    Key* found = nullptr;
    if (LSTATUS status = call.Own(key, found); status != ERROR_SUCCESS)
        return status;
    auto it = found->values.find(*name);
    if (it == found->values.end())
        return ERROR_FILE_NOT_FOUND;
    return CopyValue(it->second, type, data, size);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    const std::optional<std::wstring> name = ValueName(valueName);
    if (!name)
        return ERROR_INVALID_PARAMETER;
    Call call(Call::Access::Write);
    Key* found = nullptr;
    if (LSTATUS status = call.Own(key, found); status != ERROR_SUCCESS)
        return status;
    if (found->values.erase(*name) == 0)
        return ERROR_FILE_NOT_FOUND;
    return call->Changed();
}

namespace {

// Removes the key at the path from its parent; subtree false refuses a key that has sub-keys.
LSTATUS DeleteKeyAt(Call& call, const OpenKey& open, bool subtree)
{
    if (open.path.empty())
        return ERROR_ACCESS_DENIED;
    Path parentPath(open.path.begin(), open.path.end() - 1);
    Key* parent = call->tree.Find(open.hive, parentPath);
    if (!parent)
        return ERROR_FILE_NOT_FOUND;
    auto it = parent->subkeys.find(open.path.back());
    if (it == parent->subkeys.end())
        return ERROR_FILE_NOT_FOUND;
    if (!subtree && !it->second->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(it);
    return call->Changed();
}

}  // namespace

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    Call call(Call::Access::Write);
    OpenKey open;
    Key* found = nullptr;
    if (LSTATUS status = call.Locate(key, subKey, open, found); status != ERROR_SUCCESS)
        return status;
    return DeleteKeyAt(call, open, false);
}

LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey)
{
    Call call(Call::Access::Write);
    OpenKey open;
    Key* found = nullptr;
    if (LSTATUS status = call.Locate(key, subKey, open, found); status != ERROR_SUCCESS)
        return status;
    if (subKey && !SplitPath(subKey).empty())
        return DeleteKeyAt(call, open, true);
    found->subkeys.clear();
    found->values.clear();
    return call->Changed();
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR keyClass,
                      LPDWORD classLength, PFILETIME lastWriteTime)
{
    Call call;
    Key* found = nullptr;
    if (LSTATUS status = call.Own(key, found); status != ERROR_SUCCESS)
        return status;
    if (index >= found->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    if (keyClass && classLength && *classLength > 0) {
        keyClass[0] = L'\0';
        *classLength = 0;
    }
    if (lastWriteTime)
        *lastWriteTime = FILETIME{0, 0};
    return CopyName(std::next(found->subkeys.begin(), index)->first, name, nameLength);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize)
{
    Call call;
    Key* found = nullptr;
    if (LSTATUS status = call.Own(key, found); status != ERROR_SUCCESS)
        return status;
    if (index >= found->values.size())
        return ERROR_NO_MORE_ITEMS;
    const auto& [valueName, value] = *std::next(found->values.begin(), index);
    if (LSTATUS status = CopyName(valueName, name, nameLength); status != ERROR_SUCCESS)
        return status;
    return CopyValue(value, type, data, dataSize);
}

LSTATUS RegFlushKey(HKEY key)
{
    Call call;
    Key* found = nullptr;
    return call.Own(key, found);
}

namespace platform {

std::optional<std::wstring> RegistryGetString(HKEY key, const std::wstring& subKey, const std::wstring& valueName)
{
    Call call;
    OpenKey open;
    Key* found = nullptr;
    if (!IsStorableName(valueName) || call.Locate(key, subKey.c_str(), open, found) != ERROR_SUCCESS)
        return std::nullopt;
    auto it = found->values.find(valueName);
    if (it == found->values.end() || (it->second.type != REG_SZ && it->second.type != REG_EXPAND_SZ))
        return std::nullopt;
    const auto& bytes = it->second.data;
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    if (auto nul = text.find(L'\0'); nul != std::wstring::npos)
        text.resize(nul);
    return text;
}

LSTATUS RegistrySetString(HKEY key, const std::wstring& subKey, const std::wstring& valueName,
                          const std::wstring& value)
{
    HKEY opened = nullptr;
    LSTATUS status = RegCreateKeyW(key, subKey.c_str(), &opened);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueExW(opened, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return status;
}

void ReloadRegistry() { Registry::Instance().Reload(); }

ScopedRegistryBatch::ScopedRegistryBatch()
{
    Call call(Call::Access::Write);
    if (call->batchDepth++ == 0)
        call->HoldBatchLock();
}

ScopedRegistryBatch::~ScopedRegistryBatch() { Commit(); }

bool ScopedRegistryBatch::Commit()
{
    if (committed_)
        return true;
    committed_ = true;
    Call call;
    if (--call->batchDepth > 0)
        return true;
    const bool saved = !call->dirty || call->Save() == ERROR_SUCCESS;
    call->ReleaseBatchLock();
    return saved;
}

}  // namespace platform
