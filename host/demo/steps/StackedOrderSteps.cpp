// Two working orders at one price of the main ladder, and the stacked-orders window that lists them.
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "platform/window/window.h"

namespace vexa::demo {
namespace {

// Two ticks below the best bid, where a buy is a working limit order.
double StackPrice(DemoSession& s) { return s.Market().BestBid() - 2 * s.Market().TickSize(); }

// The shown stacked-orders window's caption; empty when none shows.
std::wstring StackedWindowTitle()
{
    for (HWND w = FindWindowW(L"MenuPopupWnd", nullptr); w; w = FindWindowExW(nullptr, w, L"MenuPopupWnd", nullptr)) {
        if (!IsWindowVisible(w))
            continue;
        wchar_t text[128] = {};
        GetWindowTextW(w, text, 128);
        if (std::wstring(text).find(L"orders at") != std::wstring::npos)
            return text;
    }
    return {};
}

// The script's preferences with or without fast clicks in the order columns.
void SetFastClicks(DemoSession& s, bool on)
{
    TrelvoPrefStruct preferences = DemoPreferences();
    if (!on)
        preferences.FastClickMode = Z_FASTCLICK_NONE;
    s.Control().SetPreferences(&preferences);
    s.Pump();
}

}  // namespace

void AddStackedOrderSteps(DemoScript& script)
{
    script.push_back({"two-orders-at-one-price",
                      "a double click in the buy column two ticks below the bid places two orders there",
                      [](DemoSession& s) {
                          if (const auto cell = s.MainCell(StackPrice(s), eBuy))
                              s.DoubleClick(*cell);
                          s.Deliver();
                      },
                      {"PlaceOrder"},
                      nullptr});
    script.push_back({"stacked-orders",
                      "without fast clicks, a double click on the cell of the two orders opens the stacked-orders "
                      "window",
                      [](DemoSession& s) {
                          SetFastClicks(s, false);
                          if (const auto cell = s.MainCell(StackPrice(s), eBuy))
                              s.DoubleClick(*cell);
                      },
                      {},
                      [](DemoSession&) -> std::string {
                          return StackedWindowTitle().empty() ? "no stacked-orders window shows" : "";
                      }});
    script.push_back({"stacked-orders-closed",
                      "Escape closes the window; fast clicks come back",
                      [](DemoSession& s) {
                          s.Key(VK_ESCAPE);
                          SetFastClicks(s, true);
                      },
                      {},
                      [](DemoSession&) -> std::string {
                          return StackedWindowTitle().empty() ? "" : "the stacked-orders window still shows";
                      }});
}

}  // namespace vexa::demo
