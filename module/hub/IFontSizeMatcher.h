// Which font size fits a width or a height: asked by the ladders of the view that measures its parts.
#pragma once

#include "platform/core/geometry.h"
#include "platform/gdi/gdi_types.h"

template <class Size>
class IFontSizeMatcher {
public:
    // The width the view's layout needs at the font's size; with remeasure, measured afresh.
    virtual unsigned int GetWidthForFont(const LOGFONTW& font, bool remeasure) = 0;
    virtual Size FindFontSizeForWidth(unsigned int width) = 0;
    virtual Size FindFontSizeForHeight(unsigned int height) = 0;
    virtual Size FindFontSizeForSize(const SIZE& size) = 0;
    virtual unsigned int GetMinWidth() = 0;
    virtual unsigned int GetMaxWidth() = 0;
    virtual bool IsValid() = 0;

protected:
    ~IFontSizeMatcher() = default;
};
