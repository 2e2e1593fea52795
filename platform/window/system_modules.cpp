/*
 * Answers run-time lookups of USER32 and its two layered-window functions. A caller gets the
 * module handle first and passes it to GetProcAddress, which reads the desktop setting at each
 * call.
 */
#include "platform/window/system_modules.h"

#include <cstring>

#include "platform/core/handle_table.h"
#include "platform/core/last_error.h"
#include "platform/core/text.h"
#include "platform/window/compositor.h"
#include "platform/window/desktop.h"

namespace {

int lookups = 0;

HMODULE User32()
{
    // Allocated on first use and then kept, so repeated lookups give the same handle and the
    // comparison in GetProcAddress holds.
    static const HMODULE module = HandleFromValue<HMODULE>(platform::AllocateHandleValue());
    return module;
}

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR name)
{
    if (name && (platform::EqualsNoCase(name, L"USER32.DLL") || platform::EqualsNoCase(name, L"USER32")))
        return User32();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    // Counted before any check, so failed lookups count too.
    ++lookups;
    if (module == User32() && name && platform::Desktop().layeredWindowFunctions) {
        if (std::strcmp(name, "SetLayeredWindowAttributes") == 0)
            return reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes);
        if (std::strcmp(name, "UpdateLayeredWindow") == 0)
            return reinterpret_cast<FARPROC>(&UpdateLayeredWindow);
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

namespace platform {

int ProcAddressLookups() { return lookups; }

}  // namespace platform
