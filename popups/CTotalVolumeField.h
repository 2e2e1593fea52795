// CTotalVolumeField: the tab row's field of the day's total traded volume, from the hub's volume map.
// While not enabled it measures (0, 0), which makes the row hide it; enabled it keeps at least the width
// of "0". The row hands it the hub's events.
#pragma once

#include "controls/ZStatic.h"
#include "module/hub/IZMessenger.h"

class IZDataProvider;

class CTotalVolumeField : public ZStatic, public IZMessenger {
public:
    explicit CTotalVolumeField(UINT textFormat) : ZStatic(textFormat) {}

    void SetDataProvider(IZDataProvider* data) { data_ = data; }
    // The provider's total volume, when there is a provider.
    void Refresh();
    // The volume in decimal digits when at least 1, else an empty text.
    void ShowVolume(int volume);

    // IZMessenger
    void OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal) override;
    void OnSymbolInfo(const ZSymbolInfo&) override { Refresh(); }
    void OnDomData(const ZDOMDataEx&) override { Refresh(); }

    // Whether the total volume is to be shown; the window itself stays enabled.
    void Enable(bool enable) override { enabled_ = enable; }
    bool IsEnabled() const override { return enabled_; }
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }

private:
    IZDataProvider* data_ = nullptr;
    // Nothing else switches it on, so the field starts shown.
    bool enabled_ = true;
};
