// The order ticket's tests: a desktop of one 1280 x 1024 monitor (work area above a 40-pixel task bar),
// the manual clock, the English texts and images, an owner window that logs what it gets, and a recording owner
// interface that holds each ticket's only shared reference and drops it in RemoveTicket, as the menu's
// registry does.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/window/compositor.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "popups/CTicketWindow.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/class_library_resources.h"
#include "tests/support/test_window.h"

namespace vexa::test {

class RecordingTicketHandler : public ITicketMenuHandler {
public:
    void RemoveTicket(const std::wstring& key) override
    {
        removed.push_back(key);
        tickets.erase(key);  // the ticket is destroyed here
    }
    HWND GetOwnerWindow() override { return owner; }

    std::map<std::wstring, std::shared_ptr<CTicketWindow>> tickets;
    std::vector<std::wstring> removed;
    HWND owner = nullptr;
};

// A market order: its line is the side, the quantity and the symbol.
inline ZOrderDescription MarketOrder(const std::wstring& symbol = L"ESM6", bool buy = true)
{
    ZOrderDescription d;
    d.symbol = symbol;
    d.quantity = L"3";
    d.account = L"ACC1";
    d.buy = buy;
    d.orderType = ZOrderType::Market();
    return d;
}
inline const std::wstring kMarketFormat = L"%1%%3% %4% %5%";
inline constexpr COLORREF kBuyFill = 0xFFE0C0;   // light blue
inline constexpr COLORREF kSellFill = 0xC0C0FF;  // light red

inline int Alpha(HWND hwnd)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (!GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags) || !(flags & LWA_ALPHA))
        return -1;
    return alpha;
}
inline RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}
inline POINT ScreenPoint(HWND hwnd, int x, int y)
{
    const RECT r = WindowRectOf(hwnd);
    return POINT{r.left + x, r.top + y};
}

class TicketTest : public ::testing::Test {
protected:
    TicketTest()
    {
        RegisterEnglishResources();
        handler.owner = owner;
    }

    // Makes a ticket kept by the handler under the key and shows it at the point.
    CTicketWindow& Open(const std::wstring& key, COLORREF fill = kBuyFill, POINT at = {300, 300},
                        const ZOrderDescription& d = MarketOrder())
    {
        auto ticket = std::make_shared<CTicketWindow>(&handler, kMarketFormat, 0x000000, fill);
        ticket->SetKey(key);
        ticket->SetDescription(d);
        ticket->ShowAt(at.x, at.y);
        handler.tickets[key] = ticket;
        platform::PumpMessages();
        return *ticket;
    }
    bool Registered(const std::wstring& key) const { return handler.tickets.count(key) != 0; }
    // Lets the ticket's timer run that many times.
    static void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            platform::AdvanceAndPump(CTicketWindow::kTimerPeriod);
    }
    static void MoveTo(POINT p)
    {
        platform::input::MoveTo(p);
        platform::PumpMessages();
    }
    // Onto the bubble's text, away from the close spot.
    static void HoverBody(const CTicketWindow& t) { MoveTo(ScreenPoint(t.GetWindow(), 12, 20)); }
    static void HoverCloseSpot(const CTicketWindow& t)
    {
        const POINT spot = t.GetCloseSpotCentre();
        MoveTo(ScreenPoint(t.GetWindow(), spot.x, spot.y));
    }
    static void LeaveTicket() { MoveTo(POINT{1200, 900}); }
    static void Press()
    {
        platform::input::ButtonDown();
        platform::PumpMessages();
    }
    static void Release()
    {
        platform::input::ButtonUp();
        platform::PumpMessages();
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    ScopedClassLibraryResources images_;  // the close images
    TestWindow owner{WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}};
    RecordingTicketHandler handler;
};

}  // namespace vexa::test
