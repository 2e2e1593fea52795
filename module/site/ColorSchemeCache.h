// The host's colour schemes, each fetched once and kept for the life of the cache.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "module/site/ZColorScheme.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/com_ptr.h"

// A settings section with a flag; nothing reads it.
class ZSettings {
public:
    ZSettings(std::string section, std::int32_t flag) : flag_(flag), section_(std::move(section)) {}
    virtual ~ZSettings() = default;

private:
    [[maybe_unused]] std::int32_t flag_;
    [[maybe_unused]] std::string section_;
};

class ColorSchemeCache {
public:
    // The provider as the site service answers it (may be null); the cache holds its own reference, so
    // the provider outlives a site service that re-initialises with another host.
    explicit ColorSchemeCache(IZColorProvider* provider);

    // The scheme of a host index: the default scheme without a provider or for a negative index;
    // otherwise fetched on first use (the palette, then the host's 128 colours; a colour the host does
    // not answer with S_OK is white) and kept. The reference stays valid as long as the cache.
    const ZColorScheme& GetColors(std::int32_t index);

private:
    void LoadFromHost(ZColorScheme& scheme, std::int32_t index);

    CComPtr<IZColorProvider> provider_;
    std::unique_ptr<ZSettings> settings_;
    std::map<std::int32_t, ZColorScheme> schemes_;
};
