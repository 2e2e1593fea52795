// The preferences the router applied last, so that a later SetPreferences applies only what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "module/typelib/VexaAxRecords.h"

struct DornPreferences {
    std::int32_t watermarksMode = 0;
    bool marketFlowVisible = false;
    std::int32_t displayTradeVolumeMode = 0;
    std::int32_t volumeForLastTradeDisplayMode = 0;
    bool domVisible = false;
    std::int32_t fastClickMode = 0;
    bool keyboardTradingEnabled = false;
    bool manualFillsEnabled = false;
    bool splitMarketEnabled = false;
    bool showBuySellButtons = false;
    bool showCancelButtons = false;
    bool showLiquidateButton = false;
    bool showCancelBuysButton = false;
    bool showCancelSellsButton = false;
    bool showCancelAllButton = false;
    bool showCancelGlobalButton = false;
    bool showQtyEntry = false;
    std::int32_t qtyEntryDisplayMode = 0;
    std::int32_t oteDisplayMode = 0;
    bool qtyIncDecMode = false;
    bool sweepMode = false;
    bool isGradient = false;
    bool dynamicMode = false;
    std::int32_t defaultStopAction = 0;
    bool insideMarketButtonsVisible = false;
    std::int32_t stopLimitSlippage = 0;
    bool headsUpMenuEnabled = false;
    std::vector<int> columnsOrder;              // 9 EColumnType values
    std::vector<std::int32_t> quantityButtons;  // 6 quantities
    bool specialPropertiesPanelVisible = false;
    bool icebergsEnabled = false;
    // The first eSell of the columns stands before the first eBuy (a missing value stands after all).
    bool sellColumnFirst = false;
};

// Whether the sell column comes first in a column order.
bool IsSellColumnFirst(const std::vector<int>& columns);
