// The system modules a program may ask for by name at run time. Only "USER32.DLL" is there, and only
// its two layered-window functions can be looked up in it; the desktop setting
// layeredWindowFunctions takes them away, as on a system without them.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/types.h"

// A function of any type; callers cast it to the type of the function they asked for.
using FARPROC = void (*)();

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// The handle of an already loaded system module ("USER32.DLL", or "USER32" without the extension, in
// any case); null with ERROR_MOD_NOT_FOUND for any other name. Nothing is ever loaded.
HMODULE GetModuleHandleW(LPCWSTR name);
// "SetLayeredWindowAttributes" and "UpdateLayeredWindow" of USER32.DLL while the desktop offers them;
// null with ERROR_PROC_NOT_FOUND otherwise. Callers cast the address to the function's type.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

namespace platform {

// How many times GetProcAddress was called in this process, for tests of callers that must not look
// twice.
int ProcAddressLookups();

}  // namespace platform
