#include "platform/com/server_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/core/text.h"

namespace platform {

void* ServerModuleExport(const std::wstring& path, const char* name)
{
    if (path.empty() || !name || !std::filesystem::path(path).is_absolute())
        return nullptr;
    // Loading a loaded module again only counts; the count is never given back, so it stays loaded.
    void* module = dlopen(Utf8FromWide(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    return module ? dlsym(module, name) : nullptr;
}

}  // namespace platform
