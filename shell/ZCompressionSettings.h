// The view's per-instrument compression choices: the scale compression {ratio, on} and the depth
// compression mode of each symbol (compared exactly). Entries are made on first write and never
// removed; a symbol without entry reads {1, off} and mode 0, the latter one shared object.
#pragma once

#include <map>
#include <string>

#include "module/hub/CDomCompressionMode.h"

struct ScaleCompressionSetting {
    int ratio = 1;
    bool on = false;
};

class ZCompressionSettings {
public:
    ScaleCompressionSetting GetScale(const std::wstring& symbol) const;
    const CDomCompressionMode& GetDom(const std::wstring& symbol) const;
    // False for an empty symbol, which is never stored.
    bool StoreScale(const std::wstring& symbol, const ScaleCompressionSetting& setting);
    bool StoreDom(const std::wstring& symbol, const CDomCompressionMode& mode);
    // A mode within -2..0.
    static CDomCompressionMode Clamp(int mode);

private:
    std::map<std::wstring, ScaleCompressionSetting> scale_;
    std::map<std::wstring, CDomCompressionMode> dom_;
};
