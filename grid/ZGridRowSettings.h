// What the ladder's rows show beside prices and orders: the watermarks of empty order cells, the traded
// volumes, the market flow and the best-price blink, and the stop action whose order type names the
// stop watermark. The ladder's setters store them here; the row filling reads them.
#pragma once

#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OMTypes.h"

struct ZGridRowSettings {
    eZGridWatermarksMode watermarkMode = Z_WM_DISABLED;
    eZDisplayTradeVolumeMode tradeVolumeMode = Z_TV_NONE;
    eZVolumeForLastTradeDisplayMode lastTradeVolumeMode = Z_LTV_NONE;
    // The flow values of a snapshot reach the price cells only while set.
    bool marketFlowVisible = true;
    // The best-price movement blink runs only while set.
    bool highlightLastTrade = true;
    // While set, the stop/limit watermarks show the stop-limit text in both order columns.
    bool stopLimitOverride = false;
    eZStopAction defaultStopAction = Z_STOP_ACTION;
};
