/*
 * Resolves an export name by exact, case-sensitive comparison and answers the function's address
 * as a FARPROC, which the caller must cast back to the real signature before calling.
 */
#include "platform/window/user32_exports.h"

#include <cstring>

#include "platform/window/compositor.h"
#include "platform/window/desktop.h"

namespace platform {

FARPROC User32Export(LPCSTR name)
{
    if (!Desktop().layeredWindowFunctions)
        return nullptr;
    if (std::strcmp(name, "SetLayeredWindowAttributes") == 0)
        return reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes);
    if (std::strcmp(name, "UpdateLayeredWindow") == 0)
        return reinterpret_cast<FARPROC>(&UpdateLayeredWindow);
    return nullptr;
}

}  // namespace platform
