// The ids of a ladder's interaction modes. The normal family (0 to 8) is the one the trading view uses;
// the second family (9 to 13) rests on the depth column and is entered only when a ladder is asked for
// one of its ids. IZGrid::SetMode takes an id and IZGrid::GetModeId answers one, both as int: the
// enumerators convert to it, and a switch over an answer reads static_cast<EZGridModeId>(id).
#pragma once

enum EZGridModeId : int {
    // The normal family.
    eMarketMode = 0,            // the current row follows the last-trade price; the default
    eBrowsePricesMode = 1,      // a highlighted price cell that the keys move row by row
    eBrowseBuyOrdersMode = 2,   // the orders of the eBuy column, one at a time
    eBrowseSellOrdersMode = 3,  // the orders of the eSell column, one at a time
    eDragNewOrderMode = 4,      // a new order dragged from a price, depth, bar or volume cell
    eModifyMode = 5,            // working orders dragged to a new price
    eMarketWindowMode = 6,      // the market-window ladder: no current cell, no interaction
    eDynamicMarketMode = 7,     // the market mode while the ladder stays centred
    eDynamicBrowsePricesMode = 8,
    // The second family.
    eTrelvoMode = 9,  // its base mode
    eTrelvoDynamicMode = 10,
    eTrelvoBrowseBuyOrdersMode = 11,
    eTrelvoBrowseSellOrdersMode = 12,
    eTrelvoModifyOrderMode = 13,
};

// The number of ids of the normal family, and the second family's first and last id.
constexpr int kNormalModeIds = eDynamicBrowsePricesMode + 1;
constexpr int kTrelvoModeFirst = eTrelvoMode;
constexpr int kTrelvoModeLast = eTrelvoModifyOrderMode;

// The modify modes, whose start and end the ladder reports to its owner.
constexpr bool IsModifyModeId(int id) { return id == eModifyMode || id == eTrelvoModifyOrderMode; }
// The market modes of the normal family, to which a press restores the ladder.
constexpr bool IsMarketModeId(int id) { return id == eMarketMode || id == eDynamicMarketMode; }
// The browse-prices modes of the normal family.
constexpr bool IsBrowsePricesModeId(int id) { return id == eBrowsePricesMode || id == eDynamicBrowsePricesMode; }
// The browse-orders modes of the normal family.
constexpr bool IsBrowseOrdersModeId(int id) { return id == eBrowseBuyOrdersMode || id == eBrowseSellOrdersMode; }
