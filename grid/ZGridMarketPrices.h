// The market prices a ladder keeps from the last depth snapshot and the last trade.
#pragma once

#include "ordermodel/OMTypes.h"

struct ZGridMarketPrices {
    double lastTradePrice = OM_NO_PRICE;
    double bestBid = OM_NO_PRICE;
    double bestAsk = OM_NO_PRICE;
    double thirdBestBid = OM_NO_PRICE;
    double thirdBestAsk = OM_NO_PRICE;
    double previousBestBid = OM_NO_PRICE;
    double previousBestAsk = OM_NO_PRICE;
};
