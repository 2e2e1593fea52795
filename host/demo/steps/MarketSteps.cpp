// The host's market data: the instrument, the account, the book and the trades.
#include <algorithm>
#include <iterator>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "platform/com/bstr.h"

namespace vexa::demo {

// Builds a fresh copy on each call, starting from all zero, so a field not named here is sent as
// 0. A step that varies one preference can change its own copy and send the whole struct again.
TrelvoPrefStruct DemoPreferences()
{
    TrelvoPrefStruct p{};
    p.WatermarksMode = Z_WM_BUYSELL;
    p.MarketFlowVisible = 1;
    p.DisplayTradeVolumeMode = Z_TV_NUMERIC;
    p.VolumeForLastTradeDisplayMode = Z_LTV_LAST_TRADE_VOLUME;
    p.DOMVisible = 1;
    // The order matters to other steps: the radial menu's steps count on the buy column coming
    // first, and cells are looked up in the price and sell columns. The copy takes its length from
    // this array, so ColumnsOrder must hold at least nine entries.
    const int columns[9] = {eBuy, eVolume, ePrice, eDOM, eSell, eDOMBar, eCumDOM, eCumDOMBar, eAvgPrice};
    std::copy(std::begin(columns), std::end(columns), p.ColumnsOrder);
    // A click in the buy or sell column places an order at once.
    p.FastClickMode = Z_FASTCLICK_ON_BUYSELL;
    p.HeadsUpMenuEnabled = 1;
    p.KeyboardTradingEnabled = 1;
    p.InsideMarketButtonsVisible = 1;
    p.DefaultStopAction = static_cast<eZStopAction>(1);
    p.OTEDisplayMode = OTE_DISPLAY_ON;
    p.StopLimitSlippage = 3;
    // The panel's step later looks for a buy-at-market and a cancel-buys button on the screen, so
    // these rows have to stay switched on.
    p.ShowBuySellButtons = 1;
    p.ShowCancelButtons = 1;
    p.ShowLiquidateButton = 1;
    p.ShowCancelAllButton = 1;
    p.ShowCancelBuysButton = 1;
    p.ShowCancelSellsButton = 1;
    p.ShowCancelGlobalButton = 1;
    p.ShowQtyEntry = 1;
    const int quantities[6] = {1, 2, 5, 10, 25, 50};
    std::copy(std::begin(quantities), std::end(quantities), p.QuantityButtons);
    p.QtyEntryDisplayMode = Z_QE_BUTTONS;
    p.SpecialPropertiesPanelVisible = 1;
    p.IcebergsEnabled = 1;
    return p;
}

namespace {

void SendTabsAndPreferences(DemoSession& s)
{
    // All four tabs propose the same instrument, the simulated market's, but each entry gets a
    // string of its own, so the loop after the call frees each exactly once.
    TabSettingsStruct tabs[4]{};
    for (TabSettingsStruct& tab : tabs)
        tab.ProposedSymbol = SysAllocString(s.Market().Symbol().c_str());
    s.Control().SetTabsSettings(tabs, 4, 0);
    for (TabSettingsStruct& tab : tabs)
        SysFreeString(tab.ProposedSymbol);
    TrelvoPrefStruct preferences = DemoPreferences();
    s.Control().SetPreferences(&preferences);
    // Lets the view process and paint the new settings before the step ends.
    s.Pump();
}

}  // namespace

void AddMarketSteps(DemoScript& script)
{
    // These steps build on one another in the order they are added. An empty request list demands
    // no host call, and a null check leaves the picture as the step's only result.
    script.push_back({"settings", "the host sets the tabs and the preferences", SendTabsAndPreferences, {}, nullptr});
    script.push_back({"symbol",
                      "the host sends the instrument",
                      [](DemoSession& s) { s.DeliverSymbol(); },
                      {},
                      [](DemoSession& s) -> std::string {
                          // Finding the best bid's cell in the price column shows that the
                          // instrument reached the ladder and that its rows cover the market's
                          // price.
                          return s.MainCell(s.Market().BestBid(), ePrice) ? ""
                                                                          : "the ladder shows no row of the best bid";
                      }});
    script.push_back({"account",
                      "the host sends the tradeable account",
                      [](DemoSession& s) { s.Host().SendAccount(); },
                      {},
                      nullptr});
    script.push_back({"depth", "the host sends the book", [](DemoSession& s) { s.Deliver(); }, {}, nullptr});
    script.push_back({"trades",
                      "two trades at the best bid and the best ask",
                      [](DemoSession& s) {
                          // Both trades happen in the market first, 3 at the bid and then 2 at the
                          // ask, and the single Deliver afterwards sends them on together.
                          s.Market().Trade(s.Market().BestBid(), 3);
                          s.Market().Trade(s.Market().BestAsk(), 2);
                          s.Deliver();
                      },
                      {},
                      nullptr});
}

}  // namespace vexa::demo
