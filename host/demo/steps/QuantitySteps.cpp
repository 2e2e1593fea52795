// The quantity row: a quantity typed into its edit, then buy at market with that quantity.
#include <optional>
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"

namespace vexa::demo {
namespace {

// The quantity row's edit and the buy/sell row's buy-at-market button.
constexpr int kQuantityEdit = 2840;
constexpr int kBuyMarketButton = 3460;
constexpr long long kTypedQuantity = 7;
// Where a PlaceOrder call records its quantity among its arguments.
constexpr std::size_t kPlaceOrderQuantity = 9;

void TypeAndBuy(DemoSession& s)
{
    const std::optional<POINT> edit = s.ChildCentre(kQuantityEdit);
    const std::optional<POINT> buy = s.ChildCentre(kBuyMarketButton);
    if (!edit || !buy)
        return;
    s.Click(*edit);
    s.Type(std::to_string(kTypedQuantity));
    s.Click(*buy);
}

std::string TypedQuantityRequested(DemoSession& s)
{
    if (!s.ChildCentre(kQuantityEdit))
        return "the quantity row shows no quantity edit";
    const auto orders = s.Host().CallsTo("PlaceOrder");
    if (orders.empty() || orders.back().arguments.size() <= kPlaceOrderQuantity)
        return "no order was requested";
    const long long quantity = orders.back().arguments[kPlaceOrderQuantity].Integer();
    if (quantity != kTypedQuantity)
        return "the order asks for " + std::to_string(quantity) + ", not the typed " + std::to_string(kTypedQuantity);
    return "";
}

}  // namespace

void AddQuantitySteps(DemoScript& script)
{
    script.push_back({"quantity",
                      "the trader types 7 into the quantity row's edit and clicks buy at market",
                      TypeAndBuy,
                      {"ChangeDefaultQuantity", "PlaceOrder"},
                      TypedQuantityRequested});
}

}  // namespace vexa::demo
