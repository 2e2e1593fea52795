// The demo host's session: a headless desktop on a manual clock, the test host with a tradeable account
// and the simulated market, a fixed-size host window and the control's view in it. Steps act through
// it as a trader (mouse, keys, time) or as the host (market events), and find what to press through
// the view's own geometry.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/demo/ViewState.h"
#include "module/typelib/VexaAxEnums.h"
#include "platform/core/clock.h"
#include "platform/core/colorref.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"

namespace vexa::demo {

class DemoView;

class DemoSession {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 720;

    DemoSession();
    ~DemoSession();
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    // Registers the control's module (in a registry file in the output folder unless VEXA_REGISTRY
    // names one), makes the host window and the control in it; the empty text on success, else what
    // failed.
    std::string Open(const std::filesystem::path& output);

    host::TestHost& Host() { return host_; }
    host::SimulatedMarket& Market() { return market_; }
    IVexaControl& Control();
    // The host's window (top level) and the control's own window inside it.
    HWND Frame() const { return frame_; }
    HWND View() const;

    // The market's instrument and book, and then everything that changed since, as the host sends them.
    void DeliverSymbol();
    void Deliver();

    // The middle of the main ladder's cell of the column at the price, on the screen; nothing when the
    // ladder shows no such cell.
    std::optional<POINT> MainCell(double price, EColumnType column);
    // The screen's pixels along the middle line of that cell, left to right; empty without the cell.
    std::vector<COLORREF> MainCellPixels(double price, EColumnType column);
    // The middle, on the screen, of the visible window with that control id anywhere under the view;
    // nothing when none is shown.
    std::optional<POINT> ChildCentre(int controlId) const;
    // The middle of the order icon's box in that cell, on the screen.
    std::optional<POINT> MainCellIcon(double price, EColumnType column);
    // The view's modes, market window, tips and scroll-to-order strips.
    ViewState State();

    // The trader. Each action lets the view process what it caused.
    void MoveTo(POINT screen);
    void Click(POINT screen, platform::input::Button button = platform::input::Button::Left);
    // Two clicks within the double-click time.
    void DoubleClick(POINT screen);
    void Drag(POINT from, POINT to);
    // The pointer moves from one point to the other in eight steps of 15 ms, as a hand moves.
    void Glide(POINT from, POINT to);
    // A button pressed at the point and held (moves and time may follow), and its release where the
    // pointer is then.
    void Press(POINT screen, platform::input::Button button = platform::input::Button::Left);
    void Release(platform::input::Button button = platform::input::Button::Left);
    void Wheel(POINT screen, int notches);
    void Key(int virtualKey);
    // Characters typed into the focus window (digits, letters), each as its key.
    void Type(const std::string& keys);

    // Time passes: due timers and hovers fire.
    void Advance(int milliseconds);
    // Processes what is ready and paints what is invalid.
    void Pump();

    // The screen as a PNG file.
    bool WriteScreen(const std::filesystem::path& path);

private:
    platform::ScopedDesktop desktop_;
    platform::ScopedManualClock clock_;
    host::SimulatedMarket market_;
    host::TestHost host_;
    HWND frame_ = nullptr;
    std::unique_ptr<DemoView> view_;
};

}  // namespace vexa::demo
