/*
 * Passes one script through the groups of steps in turn, so that RunScript can play them all in a
 * single session.
 */
#include "host/demo/DemoSteps.h"

namespace vexa::demo {

DemoScript BuildDemoScript()
{
    DemoScript script;
    AddMarketSteps(script);
    AddStackedOrderSteps(script);
    AddPositionSteps(script);
    AddTradingSteps(script);
    AddTabSteps(script);
    AddPanelSteps(script);
    AddRadialMenuSteps(script);
    AddQuantitySteps(script);
    AddSpecialPropertiesSteps(script);
    AddShellSteps(script);
    return script;
}

}  // namespace vexa::demo
