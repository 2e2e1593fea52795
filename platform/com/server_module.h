// A server module's exports by name, as a host reaches them with LoadLibrary and GetProcAddress: the
// module at the absolute path is loaded on first use and stays loaded for the process (as
// CoGetClassObject keeps it). Resource modules are data and have no exports: they answer nothing.
#pragma once

#include <string>

namespace platform {

// The exported function, or null when the module does not load or has no such export.
void* ServerModuleExport(const std::wstring& path, const char* name);

template <typename Function>
Function* ServerModuleFunction(const std::wstring& path, const char* name)
{
    return reinterpret_cast<Function*>(ServerModuleExport(path, name));
}

}  // namespace platform
