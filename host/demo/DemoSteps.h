// The script's step files, one per area of the view; BuildDemoScript (DemoScript.cpp) calls them in
// this order. A new file of steps declares its function here and adds one line to DemoScript.cpp.
#pragma once

#include "host/demo/DemoStep.h"

namespace vexa::demo {

// steps/MarketSteps.cpp: the instrument, the account, the depth and the trades.
void AddMarketSteps(DemoScript& script);

}  // namespace vexa::demo
