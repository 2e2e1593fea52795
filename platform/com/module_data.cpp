/*
 * Finds one text in the table that an already loaded module exports.
 */
#include "platform/com/module_data.h"

#include <dlfcn.h>

#include <cwchar>

#include "platform/core/text.h"

namespace platform {

std::optional<std::wstring> LoadedModuleData(const std::wstring& path, const wchar_t* type, UINT id)
{
    if (path.empty() || !type)
        return std::nullopt;
    // RTLD_NOLOAD makes dlopen answer null for a module that is not loaded; on success it adds a
    // reference that dlclose must balance.
    void* module = dlopen(Utf8FromWide(path).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL);
    if (!module)
        return std::nullopt;
    using Table = const ModuleDataEntry* (*)();
    const auto table = reinterpret_cast<Table>(dlsym(module, "VexaModuleData"));
    std::optional<std::wstring> found;
    for (const ModuleDataEntry* e = table ? table() : nullptr; e && e->type; ++e)
        if (e->id == id && std::wcscmp(e->type, type) == 0 && e->text) {
            // Copied before dlclose, as the text lives in the module.
            found = e->text;
            break;
        }
    dlclose(module);  // drops only the reference taken here
    return found;
}

}  // namespace platform
