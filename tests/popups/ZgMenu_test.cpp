/*
 * Drives the radial menu with simulated mouse input and window messages, then checks the windows,
 * the requests handed to the callback and the ticket registry. The tests share the fixture's owner
 * window, menu and list of chosen requests. A typical test opens the menu, moves to a point given
 * in menu window coordinates and releases the right button, which ends the gesture. While the menu
 * is shown it subclasses its owner, and hiding or closing must undo that, so many tests check both
 * together.
 */
#include "popups/ZgMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/process.h"
#include "platform/gdi/screen.h"
#include "tests/popups/ZgMenuFixture.h"

namespace vexa::test {
namespace {

TEST_F(ZgMenuTest, ReleasingOverAnEntryHandsItsRequestOverAfterOpeningATicketAtItsLabel)
{
    Open();
    const HWND w = menu.GetWindow();
    ASSERT_TRUE(IsWindow(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetWindow(w, GW_OWNER), owner.hwnd);
    EXPECT_EQ(GetCapture(), w);
    EXPECT_TRUE(OwnerSubclassed());
    EXPECT_EQ(menu.GetOwnerWindow(), owner.hwnd);
    const RECT r = WindowRectOf(w);
    // The window is 950 pixels wide and centred on kAt, so menu point (475, 475) is the centre and
    // menu x maps to screen x as kAt.x - 475 + x.
    EXPECT_EQ(r.left, kAt.x - 475);
    EXPECT_EQ(r.right - r.left, 950);

    // This is 225 pixels right of the centre, beyond the 200 pixels that the fade covers, and the
    // entry in that direction is still chosen.
    MoveToMenuPoint(700, 475);
    ASSERT_TRUE(menu.HasChoice());
    EXPECT_EQ(menu.GetChoice().kind, 2);
    EXPECT_EQ(menu.GetLabelText(), L"Buy 3 ESM6 at market (ACC1)");
    ReleaseRight();

    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].kind, 2);
    EXPECT_EQ(chosen[0].side, 1);
    EXPECT_EQ(chosen[0].actionCode, 0);
    EXPECT_EQ(chosen[0].orderType, ZOrderType::Market());
    // Hiding has to undo what showing set up: the subclass, the mouse capture and the choice. A
    // capture left behind would keep mouse input away from other windows.
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(OwnerSubclassed());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(menu.HasChoice());

    // The new ticket has no order id yet, so it waits as the pending ticket under the placeholder
    // key until BindPendingTicket files it.
    const std::shared_ptr<CTicketWindow> ticket = menu.GetPendingTicket();
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->GetKey(), ZgMenu::kUninitializedKey);
    EXPECT_TRUE(IsWindowVisible(ticket->GetWindow()));
    EXPECT_EQ(ticket->GetText(), L"Buy 3 ESM6 at market (ACC1)");
    EXPECT_EQ(GetWindow(ticket->GetWindow(), GW_OWNER), owner.hwnd);
    // The right entry's label lies below the centre; the ticket stands at its corner, 8 pixels up.
    EXPECT_GT(WindowRectOf(ticket->GetWindow()).top, kAt.y + 200);
    EXPECT_LT(WindowRectOf(ticket->GetWindow()).top, kAt.y + 245);
}

TEST_F(ZgMenuTest, TheCentreAndDisabledEntriesMakeNoChoiceAndReleasingThereOnlyHides)
{
    // There are two ways to hit nothing: an enabled menu with the cursor too near the centre, or
    // disabled entries with the cursor at the point where the right entry would otherwise be
    // chosen.
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "all disabled" : "dead centre");
        Configure(disabled);
        Open();
        MoveToMenuPoint(disabled ? 700 : 500, 475);  // d = 25 in the dead centre
        EXPECT_FALSE(menu.HasChoice());
        EXPECT_TRUE(menu.GetLabelText().empty());
        ReleaseRight();
        EXPECT_TRUE(chosen.empty());
        EXPECT_FALSE(IsWindowVisible(menu.GetWindow()));
        EXPECT_FALSE(menu.GetPendingTicket());
    }
}

TEST_F(ZgMenuTest, TheCommandEntryIsHandedOverWithoutATicket)
{
    Open();
    // Straight below the centre lies the entry that carries a command instead of an order, so its
    // request arrives but there is no order to show in a ticket.
    MoveToMenuPoint(475, 700);
    ASSERT_TRUE(menu.HasChoice());
    EXPECT_EQ(menu.GetLabelText(), L"Heads-up menu settings");
    ReleaseRight();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].kind, 1);
    EXPECT_FALSE(menu.GetPendingTicket());
}

TEST_F(ZgMenuTest, RestingPastTheInnerEdgeOpensTheSubEntriesAndMovingBackClosesThem)
{
    Open();
    // The cursor is 620 - 475 = 145 pixels from the centre, well past the inner edge at 80.
    MoveToMenuPoint(620, 475);  // past 120 - 40 from the centre, inside entry 0
    EXPECT_FALSE(menu.AreChildrenOpen());
    // The delay is pinned from both sides: the sub-entries are still closed after 199 and open
    // after one more, 200 in total.
    platform::AdvanceAndPump(199);
    EXPECT_FALSE(menu.AreChildrenOpen());
    platform::AdvanceAndPump(1);
    EXPECT_TRUE(menu.AreChildrenOpen());
    // The second sub-entry (limit at the bid) lies clockwise of the entry.
    const std::vector<zgmenu::Sector> sectors = [&] {
        // LayOut takes a variable for the angle, which is not needed afterwards, so the lambda
        // keeps it out of the test's scope.
        double angle = 0.0;
        return zgmenu::LayOut(menu.GetEntries(), menu.GetSizes(), angle);
    }();
    const std::vector<zgmenu::ChildPlace> places = zgmenu::ChildPlaces(menu.GetEntries()[0], sectors[0],
                                                                       menu.GetSizes());
    // The move below relies on the first place being that of the second sub-entry. If the order of
    // places differed, the test would stop here instead of aiming at the wrong one.
    ASSERT_EQ(places[0].which, 2);
    MoveToMenuPoint(places[0].cx, places[0].cy);
    ASSERT_TRUE(menu.HasChoice());
    EXPECT_EQ(menu.GetChoice().kind, 4);
    EXPECT_EQ(menu.GetLabelText(), L"Buy 3 ESM6 at the bid (ACC1)");
    // At 540 - 475 = 65 pixels the cursor is inside the inner edge at 80, so the sub-entries
    // close. It is still outside the dead centre, so the choice falls back to the parent entry.
    MoveToMenuPoint(540, 475);
    EXPECT_FALSE(menu.AreChildrenOpen());
    EXPECT_EQ(menu.GetChoice().kind, 2);
    ReleaseRight();
    ASSERT_EQ(chosen.size(), 1u);
}

TEST_F(ZgMenuTest, KeysAndFocusChangesOfTheOwnerHideTheMenuAfterTheOwnersOwnProcedure)
{
    for (const UINT message : {UINT{WM_KEYDOWN}, UINT{WM_KILLFOCUS}, UINT{WM_SETFOCUS}, UINT{WM_ACTIVATE}}) {
        SCOPED_TRACE(message);
        Open();
        MoveToMenuPoint(700, 475);
        // Opening the menu and moving the mouse may already have logged messages, so the log is
        // cleared to count only the one sent next.
        owner.log.clear();
        SendMessageW(owner, message, 0, 0);
        // The subclass must pass the message on: exactly one entry shows that it was neither
        // swallowed nor delivered twice.
        EXPECT_EQ(owner.Received(message).size(), 1u);
        EXPECT_FALSE(IsWindowVisible(menu.GetWindow()));
        EXPECT_FALSE(OwnerSubclassed());
        EXPECT_FALSE(menu.HasChoice());
        // An entry was highlighted before the message came. The release must not hand it over once
        // the menu has hidden itself.
        ReleaseRight();
        EXPECT_TRUE(chosen.empty());
    }
}

// The menu window's own focus and activation messages hide it, unless they only go to its overlay or
// stay within this thread.
TEST_F(ZgMenuTest, TheMenuWindowHidesWhenTheFocusOrActivationLeavesForAnotherWindow)
{
    // The menu is opened once beforehand only to learn the overlay's handle, which the cases need
    // as a message parameter.
    Open();
    const HWND overlay = menu.GetOverlayWindow();
    ASSERT_NE(overlay, nullptr);
    menu.Hide();
    ReleaseRight();
    const auto asParam = [](HWND window) { return reinterpret_cast<WPARAM>(window); };
    // WM_ACTIVATEAPP carries the id of the other thread in lParam. Adding 1 merely gives a value
    // that differs from this thread's id.
    const auto thread = static_cast<LPARAM>(GetCurrentThreadId());
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool hides;
    };
    // The other window travels in wParam for WM_KILLFOCUS but in lParam for WM_ACTIVATE, so the
    // two columns swap roles between the cases.
    const Case cases[] = {
        {"focus to the overlay", WM_KILLFOCUS, asParam(overlay), 0, false},
        {"focus to the owner", WM_KILLFOCUS, asParam(owner), 0, true},
        {"deactivated for the overlay", WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(asParam(overlay)), false},
        {"deactivated for the owner", WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(asParam(owner)), true},
        {"another thread's application", WM_ACTIVATEAPP, FALSE, thread + 1, true},
        {"this thread's application", WM_ACTIVATEAPP, FALSE, thread, false},
        {"the application activated", WM_ACTIVATEAPP, TRUE, thread + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // Hiding keeps the overlay window for the next opening. If it were created anew, the
        // handle stored in the cases would be stale and the overlay cases would test nothing.
        ASSERT_EQ(menu.GetOverlayWindow(), overlay);
        SendMessageW(menu.GetWindow(), c.message, c.wParam, c.lParam);
        EXPECT_EQ(IsWindowVisible(menu.GetWindow()) != FALSE, !c.hides);
        EXPECT_EQ(OwnerSubclassed(), !c.hides);
        // Some cases leave the menu open, so it is hidden before the button goes up and each case
        // starts from the same state.
        menu.Hide();
        ReleaseRight();
    }
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ZgMenuTest, ClosingForgetsTheWindowsOnceAndAnotherOwnerClosesFirst)
{
    Open();
    const HWND first = menu.GetWindow();
    DestroyWindow(first);  // the menu's WM_DESTROY closes the menu without destroying again
    EXPECT_EQ(menu.GetWindow(), nullptr);
    EXPECT_FALSE(OwnerSubclassed());
    EXPECT_EQ(menu.GetOwnerWindow(), nullptr);
    ReleaseRight();

    Open();
    TestWindow other{WS_POPUP | WS_VISIBLE, RECT{300, 300, 500, 400}};
    const HWND before = menu.GetWindow();
    // Showing the menu for a different owner closes the window made for the first one, releases
    // that owner's subclass and creates a window owned by the new one.
    menu.ShowAt(other, 400, 350);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(GetWindow(menu.GetWindow(), GW_OWNER), other.hwnd);
    EXPECT_FALSE(OwnerSubclassed());
    // Close and Hide must tolerate a menu that has no window, so repeated calls do nothing.
    menu.Close();
    menu.Close();
    menu.Hide();

    // Opened twice without closing: the owner's own procedure still runs once per message.
    Open();
    menu.ShowAt(owner, kAt.x, kAt.y);
    owner.log.clear();
    SendMessageW(owner, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(owner.Received(WM_KEYDOWN).size(), 1u);
    // One key message takes the subclass off completely, even after two calls of ShowAt.
    EXPECT_FALSE(OwnerSubclassed());
    menu.Close();
    ReleaseRight();
    EXPECT_EQ(menu.GetWindow(), nullptr);
}

TEST_F(ZgMenuTest, TheTicketRegistryBindsFindsAndForgetsByOrderId)
{
    menu.BindPendingTicket(L"none pending");  // nothing happens
    EXPECT_EQ(menu.GetTicketCount(), 0u);
    EXPECT_EQ(menu.FindTicket(L"none pending"), nullptr);

    // Each call runs a full gesture and leaves its ticket pending. Binding it is left to the
    // caller.
    const auto choose = [&] {
        Open();
        MoveToMenuPoint(700, 475);
        ReleaseRight();
        return menu.GetPendingTicket();
    };
    const std::shared_ptr<CTicketWindow> first = choose();
    ASSERT_TRUE(first);
    EXPECT_EQ(menu.FindTicket(ZgMenu::kUninitializedKey), first);
    menu.BindPendingTicket(L"ORDER-1");
    EXPECT_FALSE(menu.GetPendingTicket());
    EXPECT_EQ(first->GetKey(), L"ORDER-1");
    EXPECT_EQ(menu.FindTicket(L"ORDER-1"), first);

    const std::shared_ptr<CTicketWindow> second = choose();
    menu.BindPendingTicket(L"ORDER-1");  // the filed ticket stays; the new one goes
    EXPECT_EQ(menu.FindTicket(L"ORDER-1"), first);
    EXPECT_EQ(menu.GetTicketCount(), 1u);
    // Only the local pointer is left, so neither the pending slot nor the registry has kept the
    // rejected ticket.
    EXPECT_EQ(second.use_count(), 1);

    menu.RemoveTicket(L"unknown");
    EXPECT_EQ(menu.GetTicketCount(), 1u);
    // A cancelled order's ticket closes itself through the registry.
    menu.FindTicket(L"ORDER-1")->SetState(OM_O_STAT_CANCELLED, false);
    EXPECT_EQ(menu.GetTicketCount(), 0u);
    EXPECT_EQ(menu.FindTicket(L"ORDER-1"), nullptr);
    EXPECT_EQ(first.use_count(), 1);  // only the test holds it now

    // This ticket is left unbound on purpose, to show that ClearTickets also drops a pending one.
    choose();
    menu.ClearTickets();
    EXPECT_FALSE(menu.GetPendingTicket());
    EXPECT_EQ(menu.GetTicketCount(), 0u);
}

TEST_F(ZgMenuTest, ACallbackMayReopenOrCloseTheMenu)
{
    bool reopen = true;
    // The lambda captures by reference the very menu it is passed to, so it must not run before
    // the constructor has finished. Here it runs on a later button release.
    ZgMenu reentrant{[&](const PlaceOrderInfo&) {
        if (reopen)
            reentrant.ShowAt(owner, kAt.x, kAt.y);
        else
            reentrant.Close();
    }};
    reentrant.Configure(ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false),
                        ZOrderDurationFillPolicy(ZDurationFillPolicyType::Day()), &everything, false, true);
    for (const bool again : {true, false}) {
        reopen = again;
        // This menu is not opened through the fixture, so the cursor and the button press are set
        // up by hand. Pumping delivers the press before the menu appears.
        input::MoveTo(kAt);
        input::ButtonDown(input::Button::Right);
        platform::PumpMessages();
        reentrant.ShowAt(owner, kAt.x, kAt.y);
        MoveToMenuPoint(475, 700);
        ReleaseRight();
        // The callback has the last word: a menu it reopened must not be hidden by the rest of the
        // release handling, and one it closed must stay without a window.
        EXPECT_EQ(reentrant.GetWindow() != nullptr && IsWindowVisible(reentrant.GetWindow()), again);
        reentrant.Close();
        EXPECT_FALSE(OwnerSubclassed());
    }
}

TEST_F(ZgMenuTest, TheLayeredMenuFadesTheRingAndTheOverlayShowsTheHighlight)
{
    if (menu.GetMode() != 1)
        GTEST_SKIP() << "the desktop has no layered windows";
    Open();
    const HWND w = menu.GetWindow();
    // The picture's alpha away from the circles, texts and separators is the fade's shade. The fade
    // runs over the bottom-up buffer, so window row y is buffer row 949 - y.
    const std::vector<std::uint8_t> table = zgmenu::FadeTable(menu.GetSizes());
    // Returns the alpha actually drawn at a polar position and the shade the table predicts for
    // it.
    const auto shadeAt = [&](double degrees, int distance) {
        const int x = static_cast<int>(475 + distance * std::cos(degrees * std::numbers::pi / 180.0));
        const int y = static_cast<int>(475 + distance * std::sin(degrees * std::numbers::pi / 180.0));
        // Mirroring the row shifts the distance slightly, because 475 is not the exact middle of
        // rows 0 to 949. At 22 degrees and distance 120 the point is (586, 519), dy is 430 - 475 =
        // -45 and d becomes 119, which is the table index used.
        const double dy = (949 - y) - 475;
        const int d = static_cast<int>(std::sqrt((x - 475.0) * (x - 475.0) + dy * dy));
        const std::optional<std::uint32_t> pixel = platform::LayeredPicturePixel(w, x, y);
        EXPECT_TRUE(pixel);
        EXPECT_EQ(pixel.value_or(0) & 0xFFFFFF, 0u) << degrees << " " << distance;
        // Beyond 200 the expected alpha is 0, and the test on d also keeps the index within the
        // range read from the table.
        return std::pair{static_cast<int>(pixel.value_or(0) >> 24), d <= 200 ? static_cast<int>(table[d]) : 0};
    };
    // The angle of 22 degrees runs between two entries, so no circle covers the samples. The
    // distances 199 and 230 lie on either side of the fade's edge.
    for (const int distance : {30, 60, 120, 160, 199, 230}) {
        const auto [alpha, expected] = shadeAt(22.0, distance);
        EXPECT_EQ(alpha, expected) << distance;
    }
    // A fixed lower bound is needed as well, since the comparison above would also pass if table
    // and picture were both too light.
    EXPECT_GE(shadeAt(22.0, 120).first, 138);
    ASSERT_TRUE(menu.GetOverlayWindow());
    MoveToMenuPoint(700, 475);
    // The highlighted entry's fill in the middle of its circle, on the screen.
    EXPECT_EQ(platform::DesktopPixel(kAt.x + 120 + 10, kAt.y + 25), COLORREF{0xC2F2C2});
}

TEST_F(ZgMenuTest, AScreenOfFewerThanThirtyTwoBitsGivesRegionMode)
{
    EXPECT_EQ(menu.GetMode(), 1);
    // The mode is settled when a menu is constructed, so the second menu must be built while the
    // 16-bit screen is in force.
    platform::gdi::ScopedScreenSettings sixteen(platform::gdi::ScreenSettings{1280, 1024, 16, 96, 96});
    ZgMenu other([](const PlaceOrderInfo&) {});
    EXPECT_EQ(other.GetMode(), 2);
    other.SetMode(7);  // not a mode
    EXPECT_EQ(other.GetMode(), 2);
}

}  // namespace
}  // namespace vexa::test
