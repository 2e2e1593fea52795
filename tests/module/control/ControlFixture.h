// The control as a host holds it: the test host with a tradeable account over the simulated market,
// a parent window of the host, the English texts and the ladder's resources, and one control object.
// Open sets the view up as a trading host does (tabs, preferences, instrument, account, book); the
// trader's actions inject input at points of the view and let the view process what they caused.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/trader/Trader.h"
#include "module/control/VexaControl.h"
#include "platform/window/input.h"
#include "tests/platform/window/window_fixture.h"

#pragma GCC visibility push(hidden)

namespace controltest {

// The trader's full preferences (host/trader/Trader.h).
TrelvoPrefStruct TraderPreferences();

class ControlTest : public vexa::test::WindowTest {
public:
    ControlTest();
    ~ControlTest() override;

    // Initialize with the host's site in the parent window.
    HRESULT Initialize();
    // Initialize, then the host's tabs (the market's symbol and three others), the trader's preferences,
    // the instrument, the account and the book.
    HRESULT Open();
    void Pump();
    UINT Parent() const { return HandleValue(parent_); }
    HWND ParentWindow() const { return parent_; }

    // The host lets go of its reference inside the first call of the method (and sends nothing after);
    // whether the module then still counted a lock (DllCanUnloadNow answering S_FALSE).
    void ReleaseInside(const std::string& method);
    bool moduleHeldAfterRelease = false;
    bool Released() const { return control == nullptr; }

    // Points of the view on the screen; nothing when it shows no such place (or no view is left).
    std::optional<POINT> Cell(double price, EColumnType column);
    // The middle of the order icon's box in that cell.
    std::optional<POINT> OrderIcon(double price, EColumnType column);
    // The middle of the visible window with that control id under the view.
    std::optional<POINT> Child(int controlId) const;
    // The visible windows of the view, the view's own first.
    std::vector<HWND> ViewWindows() const;
    double Ticks(int ticks) const { return market.BestBid() + ticks * market.TickSize(); }

    // The trader's hand (host/trader/Trader.h); each action lets the view process what it caused.
    void MoveTo(POINT screen) { trader_->MoveTo(screen); }
    void Click(POINT screen, platform::input::Button button = platform::input::Button::Left)
    {
        trader_->Click(screen, button);
    }
    void DoubleClick(POINT screen) { trader_->DoubleClick(screen); }
    void Drag(POINT from, POINT to) { trader_->Drag(from, to); }
    void Press(POINT screen, platform::input::Button button = platform::input::Button::Left)
    {
        trader_->Press(screen, button);
    }
    void Release(platform::input::Button button = platform::input::Button::Left) { trader_->Release(button); }
    void Wheel(POINT screen, int notches);
    void Key(int virtualKey) { trader_->Key(virtualKey); }
    // Time passes: due timers and hovers fire.
    void Advance(int milliseconds) { trader_->Advance(milliseconds); }

    vexa::host::TestHost host;
    vexa::host::SimulatedMarket market;
    // The COM objects of the module alive before the control was made.
    const LONG objectsBefore;
    CComObject<VexaControl>* control = nullptr;

private:
    std::unique_ptr<vexa::trader::Trader> trader_;
    HWND parent_ = nullptr;
    HMODULE resources_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

}  // namespace controltest

#pragma GCC visibility pop
