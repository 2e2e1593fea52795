#include "platform/resources/library.h"

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/handle_table.h"
#include "platform/core/text.h"

namespace platform {
namespace {

struct LoadedModule {
    std::wstring path;
    ResourceFile contents;
};

HandleTable<HMODULE, LoadedModule>& Modules()
{
    static HandleTable<HMODULE, LoadedModule> modules;
    return modules;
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
    const std::size_t n = std::min(text.size(), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = L'\0';
    return n;
}

}  // namespace

const ResourceFile* FindResourceModule(HMODULE module)
{
    LoadedModule* m = Modules().Find(module);
    return m ? &m->contents : nullptr;
}

}  // namespace platform

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    const std::wstring name(fileName);
    std::error_code ec;
    const auto path = std::filesystem::absolute(std::filesystem::path(platform::Utf8FromWide(name)), ec);
    if (ec)
        return nullptr;
    auto contents = platform::ResourceFile::Read(path);
    if (!contents)
        return nullptr;
    auto module = std::make_shared<platform::LoadedModule>(
        platform::LoadedModule{platform::WideFromUtf8(path.lexically_normal().string()), std::move(*contents)});
    return platform::Modules().Add(std::move(module));
}

BOOL FreeLibrary(HMODULE module) { return platform::Modules().Remove(module) ? TRUE : FALSE; }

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
    if (path.size() >= size) {
        platform::CopyTerminated(path, fileName, size);
        return size;
    }
    return static_cast<DWORD>(platform::CopyTerminated(path, fileName, size));
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax < 1)
        return 0;
    const platform::ResourceFile* contents = platform::FindResourceModule(instance);
    const auto text = contents ? contents->FindString(id) : std::nullopt;
    return static_cast<int>(
        platform::CopyTerminated(text ? *text : std::wstring(), buffer, static_cast<std::size_t>(bufferMax)));
}
