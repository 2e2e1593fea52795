// The registry: a hierarchical store of keys and typed values under the predefined root keys, kept in
// the file named by the environment variable VEXA_REGISTRY (see registry_store.h for the file and the
// default location). Every change is saved at once, through a temporary file renamed over the old one,
// so a crash while saving leaves the previous content in place. Processes share the file: a change is
// made under a lock of the file's folder on the file as it is then, and saved before the lock is
// released; a process reads the file again when another one has replaced it.
//
// A file that exists and cannot be read (no permission, or a later version of the format) is never
// written: every call answers ERROR_ACCESS_DENIED until it can be read. A damaged file is kept under a
// name of its own and what could be read of it is used (registry_store.h).
//
// Key and value names compare without regard to ASCII case and keep the case they were created with;
// a name with a character that is no Unicode scalar value (a surrogate code unit) is refused with
// ERROR_INVALID_PARAMETER. Sub-key paths separate their components with '\' (or '/'); empty components
// are skipped. A handle names its key by path: a handle whose key was deleted answers
// ERROR_KEY_DELETED. The registry is used from one thread (the control's rule for hosts).
#pragma once

#include <optional>
#include <string>

#include "platform/core/datetime.h"
#include "platform/core/handles.h"
#include "platform/core/types.h"
#include "platform/core/winerror.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

inline const HKEY HKEY_CLASSES_ROOT = HandleFromValue<HKEY>(0x80000000u);
inline const HKEY HKEY_CURRENT_USER = HandleFromValue<HKEY>(0x80000001u);
inline const HKEY HKEY_LOCAL_MACHINE = HandleFromValue<HKEY>(0x80000002u);
inline const HKEY HKEY_USERS = HandleFromValue<HKEY>(0x80000003u);
inline const HKEY HKEY_CURRENT_CONFIG = HandleFromValue<HKEY>(0x80000005u);

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights (accepted and not checked: the store has no access control).
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opening answers a new handle also for a null or empty sub-key (the same key again); RegCloseKey
// releases it. Closing a predefined key does nothing and succeeds.
LSTATUS RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// Creates the missing keys of the path; disposition (may be null) tells whether the last one was new.
LSTATUS RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result);
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegCloseKey(HKEY key);

// A null or empty name is the key's default value. The data is stored as the bytes given; a text of
// type REG_SZ should include its terminating NUL in the size.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With a null data pointer only the type and the size are answered. A buffer smaller than the value
// answers ERROR_MORE_DATA with the size needed.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);

// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED otherwise); a root key cannot be deleted.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// Deletes the sub-key with everything below it; with a null sub-key, everything below the key itself.
LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey);

// Enumeration in name order. name's capacity is in characters, NUL included; on success it becomes the
// length without the NUL. ERROR_NO_MORE_ITEMS past the last entry.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR keyClass,
                      LPDWORD classLength, PFILETIME lastWriteTime);
LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize);

// Changes are saved as they are made; flushing only checks the handle.
LSTATUS RegFlushKey(HKEY key);

namespace platform {

// Texts of type REG_SZ or REG_EXPAND_SZ, for the platform's own readers (COM, type libraries). The text
// ends at its first NUL or at the end of the data; nothing when the key or the value is missing or has
// another type.
std::optional<std::wstring> RegistryGetString(HKEY key, const std::wstring& subKey, const std::wstring& valueName);
// Creates the key when needed and stores the text with its NUL.
LSTATUS RegistrySetString(HKEY key, const std::wstring& subKey, const std::wstring& valueName,
                          const std::wstring& value);

// Drops the registry held in memory and reads the file named by VEXA_REGISTRY again, as a new process
// would. Open handles keep their paths.
void ReloadRegistry();

// Saves the changes made during its lifetime once, at the end, instead of after each call (used for
// many changes at a time, such as applying a registry script). When that save fails, the registry goes
// back to the file's content and Succeeded() answers false.
class ScopedRegistryBatch {
public:
    ScopedRegistryBatch();
    ~ScopedRegistryBatch();
    ScopedRegistryBatch(const ScopedRegistryBatch&) = delete;
    ScopedRegistryBatch& operator=(const ScopedRegistryBatch&) = delete;

    // Saves now (the end of the outermost batch saves); false when the save failed.
    bool Commit();

private:
    bool committed_ = false;
};

}  // namespace platform
