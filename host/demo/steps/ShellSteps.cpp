// The trader's keyboard and pointer on the main ladder: a typed quantity and an arrow key that places an
// order with it, the order tip of a hovered order, a wheel turn that browses away from the market (the
// market window shows) and back, and the strip's mark of an order beyond the ladder's prices.
#include <algorithm>
#include <string>

#include "host/demo/DemoCalls.h"
#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "platform/window/compositor.h"
#include "platform/window/desktop.h"
#include "platform/window/keyboard.h"
#include "shell/CScrollToOrderButton.h"

namespace vexa::demo {
namespace {

// Counts from the best bid at the moment of the call, so the same count names another price once
// the market has moved. With a bid of 100 and a tick size of 0.25, -3 gives 99.25.
double Ticks(DemoSession& s, int ticks) { return s.Market().BestBid() + ticks * s.Market().TickSize(); }

// The main ladder shows the price in one of its rows.
bool InMainLadder(const ViewState& view, double price)
{
    // Both ends are inclusive: the prices of the bottom and the top row count as shown.
    return view.mainBottomPrice <= price && price <= view.mainTopPrice;
}

bool ShowsMarket(DemoSession& s, const ViewState& view)
{
    // Both sides of the market must lie in the rows; a ladder that reaches the bid but not the ask
    // does not pass.
    return InMainLadder(view, s.Market().BestBid()) && InMainLadder(view, s.Market().BestAsk());
}

// The desktop's hover time, after which a resting pointer hovers.
int HoverTime()
{
    UINT milliseconds = 0;
    // The 0 set above is what the caller gets if the call writes nothing.
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &milliseconds, 0);
    return static_cast<int>(milliseconds);
}

// The typed quantity and the arrow key's order.
constexpr int kTypedQuantity = 12;
// The tip's order: a buy limit order this many ticks under the best bid.
constexpr int kTipOrderTicks = -3;
// The wheel's turn: enough notches to take the main ladder's rows off the market.
constexpr int kWheelNotches = 30;
// How far the market rises past the tip's order: more than the ladder's rows.
constexpr int kMarketRise = 15;

// A step carries its name, its description, the action, the names of the calls it expects and a
// check. The check returns the text of the first thing that went wrong, and an empty string when
// nothing did. This one reads the arguments of the last PlaceOrder by position: 0 is the order
// type, 1 the side, 7 the price, 9 the quantity and 10 a text.
DemoStep TypedQuantityOrder()
{
    return {"typed-quantity-order",
            "a click on the volume column at the bid makes it the main ladder's current row; keys 1 and 2 type "
            "the quantity 12, the left arrow buys 12 there",
            [](DemoSession& s) {
                // The click has to come before the keys, because the order takes its price from
                // the current row. When the ladder has no such cell, the click is left out and the
                // keys are still sent.
                if (const auto cell = s.MainCell(s.Market().BestBid(), eVolume))
                    s.Click(*cell);
                // The number 12 becomes the text "12", which is typed as the two keys 1 and 2.
                s.Type(std::to_string(kTypedQuantity));
                s.Key(VK_LEFT);
            },
            {"PlaceOrder"},
            [](DemoSession& s) -> std::string {
                const auto placed = LastCall(s, "PlaceOrder");
                if (!placed || !IsInteger(*placed, 9, kTypedQuantity))
                    return "the arrow key's order does not carry the typed quantity";
                if (!IsInteger(*placed, 1, OM_ORDER_SIDE_BUY))
                    return "the left arrow did not buy";
                if (!IsInteger(*placed, 0, OM_ORDER_TYPE_LIMIT) || !IsReal(*placed, 7, s.Market().BestBid()))
                    return "the order is not a limit order at the current row's price";
                // The size test guards the read of argument 10. Searching backwards from position
                // 0 can match only at the start, so this is a prefix test: whatever follows "_21_"
                // is accepted.
                if (placed->arguments.size() < 11 || placed->arguments[10].Text().rfind(L"_21_", 0) != 0)
                    return "the order did not come from keyboard trading";
                return {};
            }};
}

// Places an order with one click and then rests the pointer on it. The check wants both the view's
// word that a tip shows and a popup call that names an order working at the clicked price.
DemoStep OrderTipOnHover()
{
    return {"order-tip",
            "with fast clicks on again, a buy order 3 ticks under the bid; the pointer rests on its icon past "
            "the hover time",
            [](DemoSession& s) {
                // The preferences must reach the control before the click, since the step relies
                // on a single click placing the order.
                TrelvoPrefStruct preferences = DemoPreferences();
                s.Control().SetPreferences(&preferences);
                s.Pump();
                if (const auto cell = s.MainCell(Ticks(s, kTipOrderTicks), eBuy))
                    s.Click(*cell);
                // The icon is looked up only after the click, because it belongs to the order that
                // the click places.
                if (const auto icon = s.MainCellIcon(Ticks(s, kTipOrderTicks), eBuy))
                    s.MoveTo(*icon);
                // One millisecond more than the hover time, so that the time has passed and not
                // just been reached.
                s.Advance(HoverTime() + 1);
            },
            {"PlaceOrder", "Balloon.Popup"},
            [](DemoSession& s) -> std::string {
                if (!s.State().orderTipShown)
                    return "the order tip does not show";
                const auto popup = LastCall(s, "Balloon.Popup");
                const auto orders = s.Market().WorkingOrders();
                // Argument 2 of the popup must be the guid of a working order whose price is three
                // ticks under the bid. A tip for an order at another price fails, and so does a
                // popup call with too few arguments.
                const bool named = popup && popup->arguments.size() > 2 &&
                                   std::any_of(orders.begin(), orders.end(), [&](const auto& order) {
                                       return order.guid == popup->arguments[2].Text() &&
                                              order.primaryPrice == Ticks(s, kTipOrderTicks);
                                   });
                return named ? "" : "the tip is not the hovered order's";
            }};
}

// The strip's pixels hold a mark's outline.
bool ShowsMark(const StripState& strip)
{
    // Reads the desktop itself, so a mark that the view reports but that is not drawn is not
    // found. The right and bottom edges lie outside the rectangle, and an empty rectangle gives
    // false.
    for (int y = strip.screen.top; y < strip.screen.bottom; ++y)
        for (int x = strip.screen.left; x < strip.screen.right; ++x)
            if (platform::DesktopPixel(x, y) == CScrollToOrderButton::kMarkOutline)
                return true;
    return false;
}

}  // namespace

// The sequence matters. The wheel turn back undoes the turn of the step before it, and the last
// step needs the order that the tip step left working at three ticks under the bid.
void AddShellSteps(DemoScript& script)
{
    script.push_back(TypedQuantityOrder());
    script.push_back(OrderTipOnHover());
    script.push_back({"browse-prices",
                      "a wheel turn takes the main ladder off the market; the market window shows",
                      [](DemoSession& s) {
                          if (const auto cell = s.MainCell(s.Market().BestBid(), ePrice))
                              s.Wheel(*cell, kWheelNotches);
                      },
                      {},
                      [](DemoSession& s) -> std::string {
                          const ViewState view = s.State();
                          // Mode 1 is the value this check takes for browsing.
                          if (view.mainMode != 1)
                              return "the main ladder is not browsing prices";
                          // Neither side may remain in the rows. The negation of ShowsMarket would
                          // be weaker, as it would pass with one side still in view.
                          if (InMainLadder(view, s.Market().BestBid()) || InMainLadder(view, s.Market().BestAsk()))
                              return "the main ladder still shows the market";
                          return view.marketWindowShown ? "" : "the market window does not show";
                      }});
    script.push_back({"back-to-market",
                      "a wheel turn back brings the market into the main ladder; the market window hides",
                      [](DemoSession& s) {
                          // The bid's row is off the ladder by now, so the pointer takes the top
                          // row, which is on it whatever prices are shown. The turn is the same 30
                          // notches with the opposite sign.
                          if (const auto cell = s.MainCell(s.State().mainTopPrice, ePrice))
                              s.Wheel(*cell, -kWheelNotches);
                      },
                      {},
                      [](DemoSession& s) -> std::string {
                          const ViewState view = s.State();
                          if (!ShowsMarket(s, view))
                              return "the main ladder does not show the market";
                          return view.marketWindowShown ? "the market window still shows" : "";
                      }});
    script.push_back({"order-beyond-view",
                      "Home gives the main ladder back to the market, which rises " + std::to_string(kMarketRise) +
                          " ticks: the tip's order lies under the ladder's rows and the lower strip marks it",
                      [](DemoSession& s) {
                          // Home comes before the rise, so that the ladder is following the market
                          // again when the new prices are delivered.
                          s.Key(VK_HOME);
                          s.Market().Move(kMarketRise);
                          s.Deliver();
                      },
                      {},
                      [](DemoSession& s) -> std::string {
                          const ViewState view = s.State();
                          if (!ShowsMarket(s, view))
                              return "the main ladder does not follow the market";
                          // The bid has risen by 15 ticks, so the old order is now 3 + 15 = 18
                          // ticks under it. With a tick size of 1 and a bid that went from 100 to
                          // 115, both 100 - 3 and 115 - 18 give 97.
                          if (InMainLadder(view, Ticks(s, kTipOrderTicks - kMarketRise)))
                              return "the order is still inside the ladder's prices";
                          // A sell mark fails the check too, as the order beyond the view is a
                          // buy.
                          if (!view.downStrip.shown || !view.downStrip.buyMark || view.downStrip.sellMark)
                              return "the lower strip does not mark the buy order alone";
                          return ShowsMark(view.downStrip) ? "" : "the lower strip's mark is not on the screen";
                      }});
}

}  // namespace vexa::demo
