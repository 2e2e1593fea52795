// The radial order menu: a right press held on the price column opens it, the pointer moves out to an
// entry, and the release there places that entry's order with its ticket beside the menu's label.
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "platform/window/window.h"
#include "popups/CTicketWindow.h"
#include "popups/ZgMenu.h"

namespace vexa::demo {
namespace {

using platform::input::Button;

// Three ticks above the best ask, where a sell is a working limit order.
double MenuPrice(DemoSession& s) { return s.Market().BestAsk() + 3 * s.Market().TickSize(); }

// With the buy column first the sell entries lie on the right half; the upper right one is the sell
// limit, at the ring's radius 51.4 degrees (one sector of the seven weights) above the right.
POINT SellLimitEntry(POINT centre)
{
    constexpr double kAngle = 2.0 * std::numbers::pi / 7.0;
    constexpr double kRing = 120.0;
    return POINT{centre.x + static_cast<LONG>(std::lround(kRing * std::cos(kAngle))),
                 centre.y - static_cast<LONG>(std::lround(kRing * std::sin(kAngle)))};
}

bool Shows(const wchar_t* windowClass)
{
    for (HWND w = FindWindowW(windowClass, nullptr); w; w = FindWindowExW(nullptr, w, windowClass, nullptr))
        if (IsWindowVisible(w))
            return true;
    return false;
}

bool MenuShows() { return Shows(ZgMenu::kClassName); }
bool TicketShows() { return Shows(CTicketWindow::kClassName); }

// The ticket's close spot, at its upper right corner; nothing without a shown ticket.
std::optional<POINT> TicketCloseSpot()
{
    for (HWND w = FindWindowW(CTicketWindow::kClassName, nullptr); w;
         w = FindWindowExW(nullptr, w, CTicketWindow::kClassName, nullptr)) {
        RECT r{};
        if (IsWindowVisible(w) && GetWindowRect(w, &r))
            return POINT{r.right - 11, r.top + 11};
    }
    return std::nullopt;
}

// The order duration the host had set before the menu's orders, put back after them.
struct Duration {
    ZDuration duration = eDurationUndefined;
    DATE date = 0.0;
    ZFillPolicy fillPolicy = eFillPolicyNormal;
};

bool IsSellLimitAt(const host::HostCall& call, double price)
{
    return call.arguments.size() > 7 && call.arguments[0].Integer() == OM_ORDER_TYPE_LIMIT &&
           call.arguments[1].Integer() == OM_ORDER_SIDE_SELL &&
           call.arguments[7].kind() == host::HostValue::Kind::Real && call.arguments[7].Real() == price;
}

}  // namespace

void AddRadialMenuSteps(DemoScript& script)
{
    auto before = std::make_shared<Duration>();
    script.push_back({"radial-menu",
                      "the host sets day orders; a right press held on the price column three ticks above the ask "
                      "opens the radial menu, and the pointer moves out to its sell limit entry",
                      [=](DemoSession& s) {
                          s.Control().GetOrderDurationFillPolicy(&before->duration, &before->date, &before->fillPolicy);
                          s.Control().SetOrderDurationFillPolicy(eDurationDay, 0.0, eFillPolicyNormal);
                          const std::optional<POINT> cell = s.MainCell(MenuPrice(s), ePrice);
                          if (!cell)
                              return;
                          s.Press(*cell, Button::Right);
                          // Out to the entry quicker than its sub-entries open.
                          s.Glide(*cell, SellLimitEntry(*cell));
                      },
                      {},
                      [](DemoSession& s) -> std::string {
                          if (!s.MainCell(MenuPrice(s), ePrice))
                              return "the ladder shows no row three ticks above the ask";
                          if (!MenuShows())
                              return "no radial menu shows";
                          return s.Host().CallsTo("PlaceOrder").empty() ? "" : "an order was placed before the release";
                      }});
    script.push_back({"radial-menu-ticket",
                      "the release on the entry places a sell limit order at the pressed price; its ticket shows",
                      [](DemoSession& s) {
                          s.Release(Button::Right);
                          s.Deliver();
                      },
                      {"PlaceOrder"},
                      [](DemoSession& s) -> std::string {
                          const auto placed = s.Host().CallsTo("PlaceOrder");
                          if (placed.size() != 1 || !IsSellLimitAt(placed.front(), MenuPrice(s)))
                              return "the menu did not place one sell limit order at the pressed price";
                          if (MenuShows())
                              return "the radial menu still shows";
                          return TicketShows() ? "" : "no ticket shows";
                      }});
    script.push_back({"radial-menu-cancel",
                      "the ticket's close spot dismisses it, a right click on the order cancels it; the host's "
                      "duration comes back",
                      [=](DemoSession& s) {
                          if (const std::optional<POINT> spot = TicketCloseSpot()) {
                              // Over the ticket first: its close spot shows while the pointer is on it.
                              s.MoveTo(POINT{spot->x - 40, spot->y + 12});
                              s.MoveTo(*spot);
                              s.Click(*spot);
                          }
                          if (const auto point = s.MainCell(MenuPrice(s), eSell))
                              s.Click(*point, Button::Right);
                          s.Deliver();
                          s.Control().SetOrderDurationFillPolicy(before->duration, before->date, before->fillPolicy);
                      },
                      {"CancelOrder"},
                      [](DemoSession& s) -> std::string {
                          if (!s.Market().WorkingOrders().empty())
                              return "the order still works";
                          return TicketShows() ? "the ticket still shows" : "";
                      }});
}

}  // namespace vexa::demo
