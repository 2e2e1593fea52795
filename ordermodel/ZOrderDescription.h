// The description of one order that the order menu fills and hands to the ticket: what the order is
// and what happened to it, as two lines of localised text.
#pragma once

#include <string>

#include "ordermodel/OMTypes.h"
#include "ordermodel/ZOrderType.h"

struct ZOrderDescription {
    eOMOrderStat status = OM_O_STAT_UNDEFINED;
    // The nine texts, in the positions the formats use them.
    std::wstring symbol;           // text 1
    std::wstring quantity;         // text 2
    std::wstring price;            // text 3
    std::wstring sellSecondPrice;  // text 4: the limit price of a sell stop-limit order
    std::wstring buySecondPrice;   // text 5: the limit price of a buy stop-limit order
    std::wstring fillPrice;        // text 6
    std::wstring activation;       // text 7: the activation time
    std::wstring filledQuantity;   // text 8
    std::wstring account;          // text 9
    // Carried for the users of the record.
    double primaryPrice = 0.0;
    double secondaryPrice = 0.0;
    std::wstring duration;  // text 10
    // The prefix flag: a parked order's line starts with the parked text.
    bool parked = false;
    ZOrderType orderType;
    bool buy = false;
    // The brief flag: the order goes to the inside market of its side, described as briefly as a
    // market order.
    bool insideMarket = false;

    // The order line: format filled with (prefix, account, side, quantity, symbol), for a limit or stop
    // order also (price, type name, duration), for a stop-limit order (price, stop name, duration,
    // second price of the side). An undefined type, a malformed format or one that does not take
    // exactly these arguments gives the not-available text without double blanks.
    std::wstring FormatOrderText(const std::wstring& format) const;
    // The status line by status; a translated format that does not take its arguments gives the text
    // unformatted. Empty for the states without a line.
    std::wstring FormatStatusText() const;
};
