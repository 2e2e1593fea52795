#include "platform/resources/code_module.h"

#include <dlfcn.h>
#include <link.h>

#include <array>
#include <fstream>

namespace platform {

bool CodeModule::IsSharedObject(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<char, 4> magic{};
    return file.read(magic.data(), magic.size()) && magic == std::array<char, 4>{'\x7f', 'E', 'L', 'F'};
}

std::unique_ptr<CodeModule> CodeModule::Open(const std::filesystem::path& path)
{
    if (!path.is_absolute())
        return nullptr;  // a bare name would be searched for along the loader's paths
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? std::unique_ptr<CodeModule>(new CodeModule(handle)) : nullptr;
}

CodeModule::~CodeModule() { dlclose(handle_); }

FARPROC CodeModule::Export(LPCSTR name) const
{
    void* address = dlsym(handle_, name);
    if (!address)
        return nullptr;
    // dlsym also searches the module's dependencies; only a definition of the module itself counts.
    link_map* own = nullptr;
    link_map* defining = nullptr;
    Dl_info info{};
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &own) != 0 ||
        !dladdr1(address, &info, reinterpret_cast<void**>(&defining), RTLD_DL_LINKMAP) || defining != own)
        return nullptr;
    return reinterpret_cast<FARPROC>(address);
}

}  // namespace platform
