// CUnderlyingPriceField: the tab row's field of an option's underlying price, as the hub's option values
// provider writes it, coloured by the first status bit set (white, green, red, black, magenta from the
// views' default panel colours); the characters U+00FA, U+00FB and U+00FC show as B, A and S. An empty
// text or a status the provider did not set leaves the field as it was.
#pragma once

#include "controls/ZStatic.h"

class IZDataProvider;
struct ZSymbolInfo;

class CUnderlyingPriceField : public ZStatic {
public:
    // The status the provider leaves when it has none.
    static constexpr int kNoStatus = static_cast<int>(0x80000000u);

    explicit CUnderlyingPriceField(UINT textFormat) : ZStatic(textFormat) {}

    void SetDataProvider(IZDataProvider* data) { data_ = data; }
    // The provider's text and status, shown; nothing without a provider.
    void Refresh();
    virtual void OnSymbolChanged(const ZSymbolInfo&) { Refresh(); }
    virtual void OnOptionProvidersChanged(int flags)
    {
        if (flags != 0)
            Refresh();
    }
    void ApplyText(const std::wstring& text, int status);

    // The text, or "0" while empty, in the scaled font.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }

private:
    void ApplyStatusColor(int status);
    void SetDisplayText(std::wstring text);

    IZDataProvider* data_ = nullptr;
};
