// ZTabItem: one tab of a tab strip: its caption of one or two lines, its outer rectangle in the strip's
// client coordinates, and the values of its price thermometer.
#pragma once

#include <string>

#include "ordermodel/OMTypes.h"
#include "platform/core/geometry.h"

struct ZTabItem {
    std::wstring text1;  // the caption's first line (the only one of a one-line caption)
    std::wstring text2;  // the second line; empty for a one-line caption
    RECT rect{};
    double open = OM_NO_PRICE;
    double high = OM_NO_PRICE;
    double low = OM_NO_PRICE;
    double close = OM_NO_PRICE;
    bool thermometerEnabled = false;  // the values are valid; false draws the no-data bar
    bool hasToolTip = false;          // asked of the strip at every layout
};
