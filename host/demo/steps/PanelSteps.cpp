// The order-entry panel: its buy/sell and cancel rows on the screen, and a click on buy at market.
#include <optional>
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"

namespace vexa::demo {
namespace {

// The buy-at-market button of the buy/sell row and the cancel-buys button of the cancel row.
constexpr int kBuyMarketButton = 3460;
constexpr int kCancelBuysButton = 3464;

std::string PanelRowsShown(DemoSession& s)
{
    if (!s.ChildCentre(kBuyMarketButton))
        return "the buy/sell row shows no buy-at-market button";
    if (!s.ChildCentre(kCancelBuysButton))
        return "the cancel row shows no cancel-buys button";
    return "";
}

void ClickBuyAtMarket(DemoSession& s)
{
    if (const std::optional<POINT> button = s.ChildCentre(kBuyMarketButton))
        s.Click(*button);
}

}  // namespace

void AddPanelSteps(DemoScript& script)
{
    script.push_back({"panel",
                      "the trader clicks buy at market on the order-entry panel",
                      ClickBuyAtMarket,
                      {"PlaceOrder"},
                      PanelRowsShown});
}

}  // namespace vexa::demo
