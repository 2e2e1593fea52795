/*
 * Answers export lookups by the kind of module: the two system modules have their own export
 * functions, and other handles are tried as a code module. Each call is counted before its
 * arguments are looked at.
 */
#include "platform/modules/proc_address.h"

#include <cstdint>

#include "platform/com/oleaut32_exports.h"
#include "platform/core/last_error.h"
#include "platform/core/winerror.h"
#include "platform/window/user32_exports.h"

namespace {

int lookups = 0;

// A "name" below 64 K is an export's ordinal, which no module here gives.
bool IsName(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) > 0xFFFF; }

}  // namespace

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    ++lookups;
    FARPROC found = nullptr;
    bool known = true;
    switch (platform::SystemModuleOf(module)) {
    case platform::SystemModule::User32:
        found = IsName(name) ? platform::User32Export(name) : nullptr;
        break;
    case platform::SystemModule::OleAut32:
        found = IsName(name) ? platform::OleAut32Export(name) : nullptr;
        break;
    case platform::SystemModule::None: {
        bool code = false;
        // Called even for an ordinal, with a null name, because code also tells whether the handle
        // is known, which picks the error below.
        found = platform::CodeModuleExport(module, IsName(name) ? name : nullptr, &code);
        known = code || platform::FindResourceModule(module);
        break;
    }
    }
    // The last error is left alone on success.
    if (!found)
        SetLastError(known ? ERROR_PROC_NOT_FOUND : ERROR_MOD_NOT_FOUND);
    return found;
}

namespace platform {

int ProcAddressLookups() { return lookups; }

}  // namespace platform
