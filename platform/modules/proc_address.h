// The exports of loaded modules by name (modules are loaded with LoadLibraryW, resources/library.h):
// what a code module itself defines, and the few functions the system modules offer
// (window/user32_exports.h, com/oleaut32_exports.h). Resource modules are data and export nothing.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/types.h"
#include "platform/resources/library.h"

// The export's address, which callers cast to the function's type. Null with ERROR_PROC_NOT_FOUND when
// the module has no such export (a resource module has none; an ordinal in place of a name is not
// offered), with ERROR_MOD_NOT_FOUND when the handle names no loaded module.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

namespace platform {

// How many times GetProcAddress was called in this process, for tests of callers that must not look
// twice.
int ProcAddressLookups();

}  // namespace platform
