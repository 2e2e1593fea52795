// The trader's orders on the main ladder: fast clicks in the buy column, a drag that moves an order, a
// right click that cancels one, and a fill that the ladder shows.
#include <memory>
#include <string>
#include <vector>

#include "host/demo/DemoCalls.h"
#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"

namespace vexa::demo {
namespace {

// A negative count lies under the bid. The later steps find the orders again by the same counts,
// which works only while the bid stays where it was when they were placed.
double Ticks(DemoSession& s, int ticks) { return s.Market().BestBid() + ticks * s.Market().TickSize(); }

// A fast click in the buy column at the price: a limit order at that price from the buy/sell columns.
DemoStep BuyClick(const char* name, int ticks)
{
    // The action and the check run after this function has returned, and each holds its own copy
    // of the pointer. Both copies lead to the same vector, so the check sees the pixels that the
    // action stored.
    auto before = std::make_shared<std::vector<COLORREF>>();
    // The sign is turned for the text: -5 reads as "5 ticks under the best bid".
    return {name,
            "a click in the buy column " + std::to_string(-ticks) + " ticks under the best bid",
            [=](DemoSession& s) {
                *before = s.MainCellPixels(Ticks(s, ticks), eBuy);
                // The cell's pixels are taken before this click; taken later, they could already
                // show the order and the comparison in the check would mean nothing.
                if (const auto point = s.MainCell(Ticks(s, ticks), eBuy))
                    s.Click(*point);
            },
            {"PlaceOrder"},
            [=](DemoSession& s) -> std::string {
                const auto placed = LastCall(s, "PlaceOrder");
                if (!placed || !IsReal(*placed, 7, Ticks(s, ticks)))
                    return "the order was not placed at the clicked row's price";
                // The whole text must match here, not just its beginning. The size test keeps the
                // read of argument 10 in range.
                if (placed->arguments.size() < 11 || placed->arguments[10].Text() != L"_27_1")
                    return "the order did not come from a fast click in the buy or sell column";
                // Any difference in the cell's pixels passes; the check does not look at what was
                // drawn.
                if (s.MainCellPixels(Ticks(s, ticks), eBuy) == *before)
                    return "the ladder does not show the working order in its cell";
                return {};
            }};
}

}  // namespace

// Each step builds on the ones before it. The clicks leave orders at -5 and -7, the drag takes the
// first to -6, the right click removes the second, and the order at -6 is then the one left for
// the trade to fill. Moving or dropping a step changes what the later ones find.
void AddTradingSteps(DemoScript& script)
{
    script.push_back(BuyClick("buy-click", -5));
    script.push_back(BuyClick("second-buy-click", -7));
    script.push_back({"fast-click-off",
                      "the host turns fast clicks off",
                      [](DemoSession& s) {
                          TrelvoPrefStruct preferences = DemoPreferences();
                          // The rest of the preferences stay as the script set them, so this step
                          // changes the click mode alone. With fast clicks off, the press that
                          // starts the drag is not meant as a new order.
                          preferences.FastClickMode = Z_FASTCLICK_NONE;
                          s.Control().SetPreferences(&preferences);
                          s.Pump();
                      },
                      {},
                      nullptr});
    script.push_back({"drag",
                      "the first order dragged one row down",
                      [](DemoSession& s) {
                          const auto from = s.MainCell(Ticks(s, -5), eBuy);
                          const auto to = s.MainCell(Ticks(s, -6), eBuy);
                          // Both rows must be found before the pointer goes down; with either one
                          // missing, nothing is dragged.
                          if (from && to)
                              s.Drag(*from, *to);
                      },
                      {"ModifyOrder"},
                      [](DemoSession& s) -> std::string {
                          const auto modified = LastCall(s, "ModifyOrder");
                          // Argument 1 of ModifyOrder is compared with the price of the row where
                          // the drag ended.
                          return modified && IsReal(*modified, 1, Ticks(s, -6))
                                     ? ""
                                     : "the order was not moved to the row it was dropped on";
                      }});
    script.push_back({"right-click",
                      "a right click on the second order",
                      [](DemoSession& s) {
                          if (const auto point = s.MainCell(Ticks(s, -7), eBuy))
                              s.Click(*point, platform::input::Button::Right);
                      },
                      {"CancelOrder"},
                      [](DemoSession& s) -> std::string {
                          // The expected call shows that the control asked for the cancel; this
                          // loop shows that the market carried it out.
                          for (const auto& order : s.Market().WorkingOrders())
                              if (order.primaryPrice == Ticks(s, -7))
                                  return "the second order still works";
                          return {};
                      }});
    // The market trades down to the moved order: it fills, and its cell no longer shows it working.
    auto working = std::make_shared<std::vector<COLORREF>>();
    // Shared between the action and the check in the same way as in BuyClick.
    script.push_back({"fill",
                      "a trade at the moved order's price fills it",
                      [=](DemoSession& s) {
                          *working = s.MainCellPixels(Ticks(s, -6), eBuy);
                          // The price is worked out before the trade happens, so it is the row the
                          // order was dragged to.
                          s.Market().Trade(Ticks(s, -6), 1);
                          s.Deliver();
                      },
                      {},
                      [=](DemoSession& s) -> std::string {
                          // The list must be empty altogether, so an order left over from an
                          // earlier step fails here as well.
                          if (!s.Market().WorkingOrders().empty())
                              return "the order did not fill";
                          return s.MainCellPixels(Ticks(s, -6), eBuy) != *working
                                     ? ""
                                     : "the order's cell did not change with the fill";
                      }});
}

}  // namespace vexa::demo
