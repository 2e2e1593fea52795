#include "resources/library/ResourceLibraryRegistry.h"

#include <stdexcept>
#include <vector>

#include "platform/core/text.h"
#include "platform/resources/library.h"

namespace {

constexpr wchar_t kSeparator = L'/';
// Longer than any path the system gives an executable.
constexpr std::size_t kMaxExecutablePath = 1u << 20;

// The folder of the process's executable with its trailing separator, read whatever the path's length;
// empty when the path cannot be read or has no separator.
std::wstring GetHostExecutableFolder()
{
    std::vector<wchar_t> buffer(260);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (n == 0)
            return std::wstring();
        if (n < size) {
            const std::wstring path(buffer.data(), n);
            const std::size_t last = path.rfind(kSeparator);
            return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
        }
        // The path was cut to the buffer: read it again into one twice as large.
        if (buffer.size() >= kMaxExecutablePath)
            return std::wstring();
        buffer.resize(buffer.size() * 2);
    }
}

// The folder name with a separator appended unless it is empty or already ends with one.
std::wstring AppendPathSeparator(const std::wstring& folder)
{
    if (folder.empty() || folder.back() == kSeparator)
        return folder;
    return folder + kSeparator;
}

// A language folder is one folder name below the resource folder: no separator, no step upwards.
bool IsSingleFolderName(const std::wstring& name)
{
    return name != L".." && name.find_first_of(L"/\\") == std::wstring::npos && name.find(L'\0') == std::wstring::npos;
}

SharedModule LoadModule(const std::wstring& path)
{
    // Only its texts are read: opened as data, so a file of code under the name never runs.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return nullptr;
    return SharedModule(module, [](HMODULE m) { FreeLibrary(m); });
}

std::wstring LoadStringFromModule(const SharedModule& module, std::uint32_t stringId)
{
    if (!module)
        return std::wstring();
    wchar_t buffer[2048];
    const int n = LoadStringW(module.get(), stringId, buffer, 2048);
    return std::wstring(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::runtime_error LibraryError(const char* message, std::uint32_t libraryId)
{
    return std::runtime_error(std::string(message) + std::to_string(libraryId));
}

}  // namespace

ResourceLibraryRegistry& ResourceLibraryRegistry::Instance()
{
    static ResourceLibraryRegistry registry;
    return registry;
}

ResourceLibraryRegistry::ResourceLibraryRegistry() : locale_() {}

void ResourceLibraryRegistry::Register(std::uint32_t libraryId, const std::wstring& dllName,
                                       const std::wstring& preferred, const std::wstring& fallback,
                                       const std::wstring& folder, bool fallbackEnabled)
{
    if (libraries_.count(libraryId))
        throw LibraryError("This library has already registered. LibraryID=", libraryId);

    // Without a folder the modules are beside the host's executable; when its folder cannot be read
    // the registration is refused rather than made relative to the current folder.
    const std::wstring executableFolder = folder.empty() ? GetHostExecutableFolder() : std::wstring();
    if (folder.empty() && executableFolder.empty())
        throw LibraryError("The folder of the host's executable cannot be read. LibraryID=", libraryId);
    const std::wstring root = AppendPathSeparator(folder.empty() ? executableFolder : folder);
    auto languagePath = [&](const std::wstring& language) {
        return IsSingleFolderName(language) ? root + AppendPathSeparator(language) + dllName : std::wstring();
    };
    ResourceLibraryEntry entry = LoadModules(languagePath(preferred), languagePath(fallback), root + dllName,
                                             fallbackEnabled);
    if (!entry.preferredModule && !entry.fallbackModule && !entry.baseModule)
        throw LibraryError("No module of this library could be read. LibraryID=", libraryId);
    libraries_.emplace(libraryId, std::move(entry));
}

ResourceLibraryEntry ResourceLibraryRegistry::LoadModules(const std::wstring& preferredPath,
                                                          const std::wstring& fallbackPath,
                                                          const std::wstring& basePath, bool fallbackEnabled)
{
    ResourceLibraryEntry entry;
    entry.fallback = fallbackEnabled;
    entry.preferredModule = LoadModule(preferredPath);
    if (fallbackEnabled) {
        entry.fallbackModule = LoadModule(fallbackPath);
        entry.baseModule = LoadModule(basePath);
    }
    return entry;
}

std::wstring ResourceLibraryRegistry::LoadString(std::uint32_t libraryId, std::uint32_t stringId) const
{
    auto it = libraries_.find(libraryId);
    if (it == libraries_.end())
        throw LibraryError("Library is not registered. LibraryID=", libraryId);
    const ResourceLibraryEntry& entry = it->second;
    std::wstring text = LoadStringFromModule(entry.preferredModule, stringId);
    if (text.empty() && entry.fallback) {
        text = LoadStringFromModule(entry.fallbackModule, stringId);
        if (text.empty())
            text = LoadStringFromModule(entry.baseModule, stringId);
    }
    return text;
}

bool ResourceLibraryRegistry::SetLocale(const std::wstring& name)
{
    try {
        locale_ = std::locale(platform::Utf8FromWide(name));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::wstring LoadResString(std::uint32_t stringId)
{
    return ResourceLibraryRegistry::Instance().LoadString(VexaResLibraryId, stringId);
}

wchar_t GetLocaleDecimalPoint()
{
    static const wchar_t point =
        std::use_facet<std::numpunct<wchar_t>>(ResourceLibraryRegistry::Instance().GetLocale()).decimal_point();
    return point;
}

const std::vector<std::wstring>& GetColumnWidthSampleLabels()
{
    static std::vector<std::wstring> labels;
    if (labels.empty()) {
        static constexpr std::uint32_t kIds[] = {171,  205,  158,  159,  160,  172,  156,  174,  1128, 1129,
                                                 1130, 1131, 1132, 1135, 1136, 1134, 1137, 1133, 1138};
        std::vector<std::wstring> loaded;
        for (std::uint32_t id : kIds)
            loaded.push_back(LoadResString(id));
        labels = std::move(loaded);
    }
    return labels;
}
