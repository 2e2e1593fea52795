// Data a code module carries in itself, as a Windows module carries resources: its type-library
// description (TYPELIB 1) and its registry scripts (REGISTRY <id>). A module publishes them by
// exporting
//   extern "C" const ModuleDataEntry* VexaModuleData();
// which answers a table ended by an entry with a null type. LoadTypeLib reads the description of a
// loaded code module given by its path; a module's registrar reads its own scripts.
#pragma once

#include <optional>
#include <string>

#include "platform/core/types.h"

struct ModuleDataEntry {
    const wchar_t* type;  // L"TYPELIB", L"REGISTRY"
    UINT id;
    const wchar_t* text;
};

namespace platform {

// The entry of the code module loaded from the path (not loaded by this call); nothing when no such
// module is loaded, it publishes no data or no entry of the type and id.
std::optional<std::wstring> LoadedModuleData(const std::wstring& path, const wchar_t* type, UINT id);

}  // namespace platform
