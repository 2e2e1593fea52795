// Modules: the system modules that every process has loaded, code modules (shared objects) and
// resource modules.
// - LoadLibraryW of a system module's name ("USER32.DLL", "OLEAUT32.DLL", with or without the
//   extension, in any case) answers its handle; it is never loaded or unloaded.
// - A shared object is loaded with the system loader (its start-up code runs) under one handle per
//   file: loading it again answers the same handle and counts, FreeLibrary gives one count back and
//   unloads it with the last.
// - A resource module file (see resource_file.h) is opened as data: its contents stay under a handle of
//   their own for each load until FreeLibrary, LoadStringW reads its string table, and none of it runs.
// Their exports are reached with GetProcAddress (platform/modules/proc_address.h).
#pragma once

#include "platform/core/handles.h"
#include "platform/core/types.h"
#include "platform/resources/resource_file.h"

// The module's handle; null with ERROR_MOD_NOT_FOUND for a missing file, ERROR_BAD_EXE_FORMAT for a
// file that is neither a shared object that loads nor a resource module. A path names the file from
// the current folder; only system modules are found by a bare name.
HMODULE LoadLibraryW(LPCWSTR fileName);
// With LOAD_LIBRARY_AS_DATAFILE or LOAD_LIBRARY_AS_IMAGE_RESOURCE only a resource module file opens:
// a shared object is refused with ERROR_BAD_EXE_FORMAT and never run, and a system module's name is
// no file. Without them, as LoadLibraryW. The file handle is reserved (null).
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x00000020;
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
// Gives back one load of the module; FALSE with ERROR_INVALID_HANDLE for a handle that names no loaded
// module.
BOOL FreeLibrary(HMODULE module);
// The handle of a system module by name, without counting; null with ERROR_MOD_NOT_FOUND for any other
// name.
HMODULE GetModuleHandleW(LPCWSTR name);

// The full path of a loaded code or resource module, or with a null module that of the process's
// executable. Copies at most size - 1 characters and the NUL; when the path is longer it is cut and the
// answer is size. Answers the characters copied without the NUL, or 0 for an unknown or system module
// or a size of 0.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// Copies the string resource into the buffer, cut to bufferMax - 1 characters, always terminated.
// Answers the characters copied without the NUL; 0 for a missing or empty string, an unknown module, a
// null buffer or a bufferMax below 1 (the read-only pointer form is not offered).
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

namespace platform {

enum class SystemModule { None, User32, OleAut32 };

// Which system module the handle names; None for any other handle.
SystemModule SystemModuleOf(HMODULE module);

// The parsed contents of a loaded resource module, for the facilities that read further kinds of
// resources; null for any other handle.
const ResourceFile* FindResourceModule(HMODULE module);

// What a loaded code module itself exports under the name; null for a name it does not define.
// *isCodeModule tells whether the handle names a loaded code module at all.
FARPROC CodeModuleExport(HMODULE module, LPCSTR name, bool* isCodeModule);

}  // namespace platform
