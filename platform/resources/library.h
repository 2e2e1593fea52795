// Resource modules: LoadLibraryW opens a resource module file (see resource_file.h) as data, keeps its
// contents under a module handle until FreeLibrary, and LoadStringW reads its string table. No code of a
// module is ever run; a file that is not a resource module does not load. Each load gives a handle of
// its own, also for a file that is already loaded.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/types.h"
#include "platform/resources/resource_file.h"

// The module handle, or null when the file is missing or is not a resource module.
HMODULE LoadLibraryW(LPCWSTR fileName);
// Releases the module; FALSE for a handle that names no loaded module.
BOOL FreeLibrary(HMODULE module);

// The full path of a loaded resource module, or with a null module that of the process's executable.
// Copies at most size - 1 characters and the NUL; when the path is longer it is cut and the answer is
// size. Answers the characters copied without the NUL, or 0 for an unknown module or a size of 0.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// Copies the string resource into the buffer, cut to bufferMax - 1 characters, always terminated.
// Answers the characters copied without the NUL; 0 for a missing or empty string, an unknown module, a
// null buffer or a bufferMax below 1 (the read-only pointer form is not offered).
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

namespace platform {

// The parsed contents of a loaded module, for the facilities that read further kinds of resources;
// null for an unknown handle.
const ResourceFile* FindResourceModule(HMODULE module);

}  // namespace platform
