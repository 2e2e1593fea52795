// The thermometer of one instrument as the control hands it to the router.
#pragma once

#include <string>

struct ZThermometerData {
    std::wstring unused;  // always empty
    std::wstring symbol;  // the host's FullSymbol argument
    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
    bool enabled = false;
};
