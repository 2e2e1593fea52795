// The registry of resource libraries: the modules that hold the texts shown to the trader, one copy per
// language, registered by library id, and the locale under which numbers are written and read.
#pragma once

#include <cstdint>
#include <locale>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/handles.h"

// The library of the control's own texts ("VexaRes.dll").
constexpr std::uint32_t VexaResLibraryId = 20080106;

// A loaded resource module, released with FreeLibrary when its last owner goes.
using SharedModule = std::shared_ptr<std::remove_pointer_t<HMODULE>>;

// One registered library; copies share the modules.
struct ResourceLibraryEntry {
    SharedModule preferredModule;
    SharedModule fallbackModule;  // only with the fallback flag
    SharedModule baseModule;      // only with the fallback flag
    bool fallback = false;        // whether the fallback and base modules are searched
};

class ResourceLibraryRegistry {
public:
    // The process's registry, created on first use.
    static ResourceLibraryRegistry& Instance();

    // A registry of its own (the process uses Instance()), with the global locale of this moment.
    ResourceLibraryRegistry();

    // Registers the library under its id. The module is looked for as folder + preferred + "/" +
    // dllName, and with the fallback flag also as folder + fallback + "/" + dllName and folder +
    // dllName. An empty folder means the folder of the host's executable (its path read whatever its
    // length); a folder without a trailing "/" gets one. A language folder name must be a single folder
    // name: one with a separator ("/" or "\") or the name ".." is not used. Modules that cannot be read
    // are left out. Raises std::runtime_error when the id is already registered, when the folder is
    // empty and the executable's folder cannot be read (no module is looked for in the current folder),
    // and when no module could be read (nothing is registered then, so a corrected call can still
    // succeed).
    void Register(std::uint32_t libraryId, const std::wstring& dllName, const std::wstring& preferred,
                  const std::wstring& fallback, const std::wstring& folder, bool fallbackEnabled);

    // The text of the preferred module; when it is empty and the library has the fallback flag, that
    // of the fallback module, then of the base module; empty when none has it. Texts are cut to 2047
    // characters. Raises std::runtime_error when the id is not registered.
    std::wstring LoadString(std::uint32_t libraryId, std::uint32_t stringId) const;

    // Replaces the locale by the named one (for example "de_DE.UTF-8"); false, keeping the old
    // locale, when the name is not a known locale.
    bool SetLocale(const std::wstring& name);
    std::locale GetLocale() const { return locale_; }

private:
    static ResourceLibraryEntry LoadModules(const std::wstring& preferredPath, const std::wstring& fallbackPath,
                                            const std::wstring& basePath, bool fallbackEnabled);

    std::map<std::uint32_t, ResourceLibraryEntry> libraries_;
    std::locale locale_;
};

// A text of the control's library: ResourceLibraryRegistry::Instance().LoadString(VexaResLibraryId, id).
std::wstring LoadResString(std::uint32_t stringId);

// The decimal point of the registry's locale, taken at the first call and kept from then on.
wchar_t GetLocaleDecimalPoint();

// The texts the price ladder measures to size its order columns, loaded once, on the first call.
const std::vector<std::wstring>& GetColumnWidthSampleLabels();
