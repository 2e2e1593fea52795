/*
 * Drives a price scale over a real hub, with rows that show the result. Symbol and depth events
 * enter the hub first, and the scale then refreshes or rebuilds from what the hub holds. Symbol
 * has to run before Depth and Fill, because prices turn into positions only once a tick size is
 * known.
 */
#include "tests/grid/GridFixtures.h"

#include <tuple>

namespace gridtest {

LadderScale::LadderScale()
{
    hub.Init(&router, &view, parent.Get(), nullptr);
    mapping.ResetScale(&compression);
    Scale().SetSource(&hub);
}

void LadderScale::Symbol(double tick, double lastPrice)
{
    ZSymbolInfo symbol;
    symbol.Symbol = L"ES";
    symbol.TickSize = tick;
    symbol.LastPrice = lastPrice;
    hub.OnSymbolInfo(symbol);
    Scale().Refresh();
}

bool LadderScale::Depth(const std::vector<std::tuple<double, int, int>>& levels, double lastTrade)
{
    hubtest::DepthUpdate update;
    for (const auto& [price, bid, ask] : levels)
        update.Level(price, bid, ask);
    update.LastTrade(lastTrade);
    hub.OnDomData(update.update);
    const std::unique_ptr<ZDOMDataEx> dom = hub.GetDomData();
    // The scale shares this market object, so the best prices must be stored before UpdateFromDom
    // runs.
    market.bestBid = dom->GetBestBid();
    market.bestAsk = dom->GetBestAsk();
    market.lastTradePrice = lastTrade;
    return Scale().UpdateFromDom(*dom);
}

void LadderScale::Fill(double topPrice, int count)
{
    rows.Resize(count, false);
    // Offset moves the point in place by one visible position, so a row skips hidden ticks.
    ScalePoint point = Scale().PointOfPrice(topPrice);
    for (int r = 0; r < count; ++r) {
        Row(r).price = point.price;
        Scale().Offset(point, -1);
    }
}

std::vector<double> LadderScale::RowPrices() const
{
    std::vector<double> prices;
    for (int r = 0; r < rows.Count(); ++r)
        prices.push_back(rows.At(r).GetPrice());
    return prices;
}

}  // namespace gridtest
