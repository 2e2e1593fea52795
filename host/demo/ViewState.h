// What the control's view shows besides its cells, as the demo's checks read it.
#pragma once

#include "platform/core/geometry.h"

namespace vexa::demo {

// A scroll-to-order strip of the view: whether it shows, its marks, and where it lies on the screen.
struct StripState {
    bool shown = false;
    bool buyMark = false;
    bool sellMark = false;
    RECT screen{};
};

struct ViewState {
    int mainMode = -1;  // the main ladder's mode (0 market, 1 browsing prices, ...)
    bool marketWindowShown = false;
    bool orderTipShown = false;  // the main ladder's order tip
    double mainTopPrice = 0.0;
    double mainBottomPrice = 0.0;
    int mainPriceColumnWidth = 0;   // the main ladder's price column, in pixels
    int mainPriceCellWidth = 0;     // the width its price cells need in the ladder's fonts
    bool mainSmallestFont = false;  // the main ladder's font is its smallest size
    StripState upStrip, downStrip, gapStrip;
};

}  // namespace vexa::demo
