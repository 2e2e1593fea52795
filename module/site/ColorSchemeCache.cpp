/*
 * Keeps a map from host index to colour scheme and fills an entry from the host's provider when
 * that index is first asked for. Later calls answer from the map without a host call, so a change
 * of colours in the host is not seen by an existing cache.
 */
#include "module/site/ColorSchemeCache.h"

#include "module/site/HostCallScope.h"

ColorSchemeCache::ColorSchemeCache(IZColorProvider* provider)
    : provider_(provider), settings_(std::make_unique<ZSettings>("TrelvoManager", 0))
{
}

const ZColorScheme& ColorSchemeCache::GetColors(std::int32_t index)
{
    if (!provider_ || index < 0)
        return GetDefaultColorScheme();
    // Map nodes do not move when others are added, so references handed out earlier stay valid.
    auto [it, inserted] = schemes_.try_emplace(index);
    if (inserted) {
        SetDefaultSchemeColors(it->second);
        LoadFromHost(it->second, index);
    }
    return it->second;
}

void ColorSchemeCache::LoadFromHost(ZColorScheme& scheme, std::int32_t index)
{
    const ZColorScheme& fallback = GetDefaultColorScheme();
    const HostCallScope hostCall;
    for (int i = 0; i < eLastColor; ++i) {
        // Success codes other than S_OK also take the fallback, which replaces whatever the call
        // wrote into the slot.
        if (provider_->GetColor(index, i, &scheme.colors[i]) != S_OK)
            scheme.colors[i] = fallback.colors[i];
    }
    // Indexes 0 to 3 give kind 1, 4 to 7 give 2, and from 8 on 0; negative ones are turned away in
    // GetColors.
    scheme.kind = index <= 3 ? 1 : index <= 7 ? 2 : 0;
}
