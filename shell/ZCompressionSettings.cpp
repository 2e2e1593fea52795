/*
 * Looks up and stores two independent settings per symbol; reads go through find, so asking for an
 * unknown symbol adds no entry.
 */
#include "shell/ZCompressionSettings.h"

#include <algorithm>

ScaleCompressionSetting ZCompressionSettings::GetScale(const std::wstring& symbol) const
{
    const auto found = scale_.find(symbol);
    return found == scale_.end() ? ScaleCompressionSetting{} : found->second;
}

const CDomCompressionMode& ZCompressionSettings::GetDom(const std::wstring& symbol) const
{
    // Static because a reference is returned: a local default would be gone before the caller read
    // it.
    static const CDomCompressionMode none;
    const auto found = dom_.find(symbol);
    return found == dom_.end() ? none : found->second;
}

bool ZCompressionSettings::StoreScale(const std::wstring& symbol, const ScaleCompressionSetting& setting)
{
    if (symbol.empty())
        return false;
    scale_[symbol] = setting;
    return true;
}

bool ZCompressionSettings::StoreDom(const std::wstring& symbol, const CDomCompressionMode& mode)
{
    if (symbol.empty())
        return false;
    dom_[symbol] = mode;
    return true;
}

// For example, 3 becomes 0, -5 becomes -2 and -1 stays; StoreDom itself keeps a mode as given.
CDomCompressionMode ZCompressionSettings::Clamp(int mode) { return CDomCompressionMode{std::clamp(mode, -2, 0)}; }
