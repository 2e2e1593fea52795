// Reading and writing DWORD values in the registry tests.
#pragma once

#include <optional>

#include "platform/registry/registry.h"

namespace registrytest {

// The REG_DWORD value; nothing when the key or the value is missing or has another type.
inline std::optional<DWORD> GetDword(HKEY root, const wchar_t* subKey, const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyW(root, subKey, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD value = 0, type = 0, size = sizeof(value);
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

// Creates the key when needed and stores the value.
inline LSTATUS SetDword(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD value)
{
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyW(root, subKey, &key);
    if (status == ERROR_SUCCESS)
        status = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
    return status;
}

}  // namespace registrytest
