// The order-entry panel: its buy/sell and cancel rows on the screen, and a click on buy at market.
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "platform/window/window.h"

namespace vexa::demo {
namespace {

// The buy-at-market button of the buy/sell row and the cancel-buys button of the cancel row.
constexpr int kBuyMarketButton = 3460;
constexpr int kCancelBuysButton = 3464;

// The visible window with that child id anywhere under the control's window; null when there is none.
HWND VisibleChild(DemoSession& s, int id)
{
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        s.View(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) != search->id || !IsWindowVisible(window))
                return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string PanelRowsShown(DemoSession& s)
{
    if (!VisibleChild(s, kBuyMarketButton))
        return "the buy/sell row shows no buy-at-market button";
    if (!VisibleChild(s, kCancelBuysButton))
        return "the cancel row shows no cancel-buys button";
    return "";
}

void ClickBuyAtMarket(DemoSession& s)
{
    HWND button = VisibleChild(s, kBuyMarketButton);
    if (!button)
        return;
    RECT r;
    GetWindowRect(button, &r);
    s.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    s.Pump();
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
