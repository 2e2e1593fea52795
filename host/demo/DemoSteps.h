// The script's step files, one per area of the view; BuildDemoScript (DemoScript.cpp) calls them in
// this order. A new file of steps declares its function here and adds one line to DemoScript.cpp.
#pragma once

#include "host/demo/DemoStep.h"
#include "module/typelib/VexaAxRecords.h"

namespace vexa::demo {

// steps/MarketSteps.cpp: the instrument, the account, the depth and the trades; the preferences the
// script's host sets (steps that change one set them again from these).
void AddMarketSteps(DemoScript& script);
TrelvoPrefStruct DemoPreferences();
// steps/StackedOrderSteps.cpp: two orders at one price and the stacked-orders window over them.
void AddStackedOrderSteps(DemoScript& script);
// steps/PositionSteps.cpp: the trader's position in the position row.
void AddPositionSteps(DemoScript& script);
// steps/TradingSteps.cpp: the trader's orders on the main ladder (clicks, a drag, a cancel, a fill).
void AddTradingSteps(DemoScript& script);
// steps/TabSteps.cpp: switching instrument tabs and the tab menu.
void AddTabSteps(DemoScript& script);
// steps/PanelSteps.cpp: the order-entry panel's buy/sell and cancel rows.
void AddPanelSteps(DemoScript& script);
// steps/SpecialPropertiesSteps.cpp: the special-properties row and its popup in a narrow view.
void AddSpecialPropertiesSteps(DemoScript& script);
// steps/RadialMenuSteps.cpp: an order placed through the radial menu, its ticket, and its cancel.
void AddRadialMenuSteps(DemoScript& script);
// steps/QuantitySteps.cpp: a quantity typed into the quantity row's edit, then buy at market.
void AddQuantitySteps(DemoScript& script);
// steps/ShellSteps.cpp: a typed quantity into an arrow-key order, an order tip on hover, a wheel turn to
// browse prices and back, and the strip's mark of an order beyond the ladder.
void AddShellSteps(DemoScript& script);

}  // namespace vexa::demo
