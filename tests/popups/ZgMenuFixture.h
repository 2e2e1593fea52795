// The radial menu's tests: the ticket fixture's desktop, clock, texts and logging owner, a menu
// configured with everything enabled and buy on the right whose chosen requests are recorded, and the
// mouse road of a right press held on the owner.
#pragma once

#include "ordermodel/OrderOptionsEnablements.h"
#include "popups/ZgMenu.h"
#include "tests/popups/TicketFixture.h"

namespace vexa::test {

namespace input = platform::input;
using zgmenu::kCentre;

inline constexpr POINT kAt{640, 500};

class ZgMenuTest : public TicketTest {
protected:
    ZgMenuTest()
    {
        everything.SetAll(true);
        ownerProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(owner, GWLP_WNDPROC));
        Configure(false);
        menu.GetOrderDescription() = MarketOrder();
    }
    void Configure(bool disableAll)
    {
        menu.Configure(ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false),
                       ZOrderDurationFillPolicy(ZDurationFillPolicyType::Day()), &everything, disableAll, true);
    }
    // The right button goes down on the owner, which opens the menu there.
    void Open(POINT at = kAt)
    {
        input::MoveTo(at);
        input::ButtonDown(input::Button::Right);
        platform::PumpMessages();
        menu.ShowAt(owner, at.x, at.y);
        platform::PumpMessages();
    }
    // Moves to a point of the menu's own coordinates.
    static void MoveToMenuPoint(int x, int y)
    {
        input::MoveTo(POINT{kAt.x - kCentre + x, kAt.y - kCentre + y});
        platform::PumpMessages();
    }
    static void ReleaseRight()
    {
        input::ButtonUp(input::Button::Right);
        platform::PumpMessages();
    }
    bool OwnerSubclassed() const
    {
        return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(owner, GWLP_WNDPROC)) != ownerProcedure;
    }

    OrderOptionsEnablements everything;
    WNDPROC ownerProcedure = nullptr;
    std::vector<PlaceOrderInfo> chosen;
    ZgMenu menu{[this](const PlaceOrderInfo& info) { chosen.push_back(info); }};
};

}  // namespace vexa::test
