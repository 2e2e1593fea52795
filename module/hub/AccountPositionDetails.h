// The position of the current account in the current instrument, with one line per contract of a
// combined position: the record behind the position display. The router fills it, the hub holds and
// broadcasts it without reading it.
#pragma once

#include <map>

#include "ordermodel/OMTypes.h"
#include "platform/core/cstring.h"

struct PositionDetailLine {
    CString contractName;
    double quantity = 0.0;
    double ote = 0.0;  // open trade equity
    double averagePrice = 0.0;
    double profitLoss = 0.0;
    bool manualFillsInvolved = false;
};

class AccountPositionDetails {
public:
    virtual ~AccountPositionDetails() = default;

    // Contract names compared as text, case-sensitive.
    std::map<CString, PositionDetailLine> contractLines;
    // 0 no position known, 2 a valid position, 5 an invalid position.
    int state = 0;
    double quantity = 0.0;  // signed: negative is short
    double ote = 0.0;
    double averagePrice = OM_NO_PRICE;
    bool isOption = false;
    bool isCombinedPosition = false;
    bool manualFillsInvolved = false;
    bool lineManualFills = false;  // a contract line has manual fills
    bool oteCalculatedAsRequested = true;
};
