/*
 * Opens modules, counts their loads and serves their contents through one process-wide handle
 * table. LoadLibraryExW sorts a name into one of three kinds: a system module with a fixed handle
 * outside the table, a shared object counted under one handle, or a resource file that gets a new
 * entry for each load. Queries for paths, strings and exports look the handle up in the table, so
 * a system module's handle finds nothing there. FreeLibrary removes an entry when its count
 * reaches zero.
 */
#include "platform/resources/library.h"

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/handle_table.h"
#include "platform/core/last_error.h"
#include "platform/core/text.h"
#include "platform/core/winerror.h"
#include "platform/resources/code_module.h"

namespace platform {
namespace {

// A loaded module: a resource module's contents, or a code module with the loads it was given.
struct LoadedModule {
    std::wstring path;
    // Exactly one of contents and code is set, and the lookups tell the two kinds of module apart
    // by which one it is.
    std::optional<ResourceFile> contents;
    std::unique_ptr<CodeModule> code;
    // Starts at 1 for the load that made the entry. Only a code module goes higher, since each
    // load of a resource file makes its own entry.
    int loads = 1;
};

HandleTable<HMODULE, LoadedModule>& Modules()
{
    static HandleTable<HMODULE, LoadedModule> modules;
    return modules;
}

struct SystemModuleName {
    SystemModule module;
    const wchar_t* name;  // without the extension
};
constexpr SystemModuleName kSystemModules[] = {{SystemModule::User32, L"USER32"},
                                               {SystemModule::OleAut32, L"OLEAUT32"}};

// Both values are taken on the first call and then stay fixed. An argument other than User32 gets
// the OleAut32 handle, so callers rule out None first.
HMODULE SystemModuleHandle(SystemModule module)
{
    static const HMODULE user32 = HandleFromValue<HMODULE>(AllocateHandleValue());
    static const HMODULE oleaut32 = HandleFromValue<HMODULE>(AllocateHandleValue());
    return module == SystemModule::User32 ? user32 : oleaut32;
}

// The system module of the name ("USER32.DLL" or "USER32", in any case); None for any other name.
SystemModule SystemModuleNamed(const std::wstring& name)
{
    // The whole name is compared: "user32.dll" matches on the second test, while a name with a
    // folder in front matches neither and is left to the file search.
    for (const SystemModuleName& m : kSystemModules)
        if (EqualsNoCase(name.c_str(), m.name) || EqualsNoCase(name.c_str(), (std::wstring(m.name) + L".DLL").c_str()))
            return m.module;
    return SystemModule::None;
}

// The handle of the code module already loaded as the same object; null when it is not loaded.
HMODULE LoadedCodeModule(const CodeModule& code)
{
    HMODULE found = nullptr;
    Modules().ForEach([&](HMODULE handle, const LoadedModule& m) {
        if (m.code && m.code->SameObject(code))
            found = handle;
    });
    return found;
}

// The file is opened before the table is searched because sameness is judged on the opened object,
// not on the path.
HMODULE LoadCodeModule(const std::filesystem::path& path)
{
    auto code = CodeModule::Open(path);
    if (!code) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    if (HMODULE loaded = LoadedCodeModule(*code)) {
        ++Modules().Find(loaded)->loads;
        return loaded;  // the second reference on the system loader goes with `code`
    }
    auto module = std::make_shared<LoadedModule>();
    module->path = WideFromUtf8(path.string());
    module->code = std::move(code);
    return Modules().Add(std::move(module));
}

HMODULE LoadResourceModule(const std::filesystem::path& path)
{
    auto contents = ResourceFile::Read(path);
    if (!contents) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    auto module = std::make_shared<LoadedModule>();
    module->path = WideFromUtf8(path.string());
    module->contents = std::move(contents);
    return Modules().Add(std::move(module));
}

std::wstring ExecutablePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::wstring() : WideFromUtf8(path.string());
}

// Copies text into a buffer of size characters, cut to size - 1 and terminated; answers the characters
// copied.
std::size_t CopyTerminated(const std::wstring& text, wchar_t* buffer, std::size_t size)
{
    // size must be at least 1, as size - 1 would wrap around for 0. A text of 5 characters in a
    // buffer of 4 gives 3 characters and the NUL.
    const std::size_t n = std::min(text.size(), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = L'\0';
    return n;
}

}  // namespace

SystemModule SystemModuleOf(HMODULE module)
{
    for (const SystemModuleName& m : kSystemModules)
        if (module && module == SystemModuleHandle(m.module))
            return m.module;
    return SystemModule::None;
}

// The pointer goes into the loaded module itself, not to a copy, so it must not be kept past the
// module's FreeLibrary.
const ResourceFile* FindResourceModule(HMODULE module)
{
    LoadedModule* m = Modules().Find(module);
    return m && m->contents ? &*m->contents : nullptr;
}

FARPROC CodeModuleExport(HMODULE module, LPCSTR name, bool* isCodeModule)
{
    LoadedModule* m = Modules().Find(module);
    *isCodeModule = m && m->code;
    return *isCodeModule && name ? m->code->Export(name) : nullptr;
}

}  // namespace platform

HMODULE LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD flags)
{
    const bool dataOnly = (flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) != 0;
    const std::wstring name(fileName ? fileName : L"");
    if (const auto system = platform::SystemModuleNamed(name); system != platform::SystemModule::None && !dataOnly)
        return platform::SystemModuleHandle(system);
    std::error_code ec;
    auto path = std::filesystem::absolute(std::filesystem::path(platform::Utf8FromWide(name)), ec);
    if (name.empty() || ec || !std::filesystem::is_regular_file(path, ec)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    path = path.lexically_normal();
    if (!platform::CodeModule::IsSharedObject(path))
        return platform::LoadResourceModule(path);
    // Refused before LoadCodeModule, where opening the object would already run its start-up code.
    if (dataOnly) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    return platform::LoadCodeModule(path);
}

BOOL FreeLibrary(HMODULE module)
{
    if (platform::SystemModuleOf(module) != platform::SystemModule::None)
        return TRUE;  // system modules stay loaded
    platform::LoadedModule* m = platform::Modules().Find(module);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // After two loads of one shared object the count is 2: the first call leaves 1, the second
    // removes the entry, and m must not be used after that.
    if (--m->loads == 0)
        platform::Modules().Remove(module);
    return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    const auto system = name ? platform::SystemModuleNamed(name) : platform::SystemModule::None;
    if (system != platform::SystemModule::None)
        return platform::SystemModuleHandle(system);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (!fileName || size == 0)
        return 0;
    std::wstring path;
    if (!module) {
        path = platform::ExecutablePath();
    } else if (const platform::LoadedModule* m = platform::Modules().Find(module)) {
        path = m->path;
    }
    if (path.empty())
        return 0;
    // A path of 10 characters needs a size of 11. With a size of 10, 9 characters and the NUL are
    // written and the answer is 10.
    if (path.size() >= size) {
        platform::CopyTerminated(path, fileName, size);
        return size;
    }
    return static_cast<DWORD>(platform::CopyTerminated(path, fileName, size));
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    // Must come before the cast to size_t below, which would turn a negative bufferMax into a huge
    // size.
    if (!buffer || bufferMax < 1)
        return 0;
    const platform::ResourceFile* contents = platform::FindResourceModule(instance);
    const auto text = contents ? contents->FindString(id) : std::nullopt;
    // A missing string is copied as an empty one, so the buffer holds a NUL instead of its old
    // content.
    return static_cast<int>(
        platform::CopyTerminated(text ? *text : std::wstring(), buffer, static_cast<std::size_t>(bufferMax)));
}
