/*
 * Drives ticket popups with timer ticks and simulated mouse input, and checks the resulting
 * window: its rectangle, region, alpha, pixels and messages. Open gives a shown ticket that the
 * handler keeps under a key, SetState and SetOrder feed it order states, and Ticks advances its
 * timers by tenths of a second. A state leads to waiting, fading or blinking, and may end with the
 * window hidden or the ticket removed from the handler. After a removal the tests go by the saved
 * window handle and Registered, because the reference from Open may no longer be valid.
 */
#include "popups/CTicketWindow.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/gdi/gdi.h"
#include "tests/popups/TicketFixture.h"

namespace vexa::test {
namespace {

constexpr int kFullAlpha = 255;

TEST_F(TicketTest, ShowsTheOrderAndStateLinesInAnOwnedLayeredTopmostPopup)
{
    CTicketWindow& t = Open(L"A");
    const HWND w = t.GetWindow();
    ASSERT_TRUE(IsWindow(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetWindow(w, GW_OWNER), owner.hwnd);
    EXPECT_EQ(GetPropW(w, CTicketWindow::kThisProperty), &t);
    wchar_t className[64]{};
    GetClassNameW(w, className, 64);
    EXPECT_STREQ(className, CTicketWindow::kClassName);
    const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
    EXPECT_EQ(ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    // The state line comes with the first state the shell passes on.
    EXPECT_EQ(t.GetText(), L"Buy 3 ESM6");
    EXPECT_EQ(t.GetDescription().status, OM_O_STAT_IN_TRANSIT);
    const RECT r = WindowRectOf(w);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 300);
    // The window is the text plus fixed margins, 28 across and 14 down; the 14 includes the 8 rows
    // of the strip above the bubble.
    EXPECT_EQ(r.right - r.left, t.GetTextExtent().cx + 28);
    EXPECT_EQ(r.bottom - r.top, t.GetTextExtent().cy + 14);
    const int oneLine = t.GetTextExtent().cy;
    EXPECT_GE(oneLine, 20);
    EXPECT_EQ(Alpha(w), kFullAlpha);
    // The bubble in the side's colour with the black text on it; the strip above the bubble is not
    // part of the window.
    EXPECT_TRUE(ScreenShows(w, kBuyFill));
    EXPECT_TRUE(ScreenShows(w, 0x000000));
    EXPECT_EQ(WindowFromPoint(ScreenPoint(w, 4, 3)), nullptr);
    EXPECT_EQ(WindowFromPoint(ScreenPoint(w, 12, 20)), w);

    // The status is in transit already, yet SetState with the same value still has to add the
    // second line and enlarge the window by one line's height.
    t.SetState(OM_O_STAT_IN_TRANSIT, false);
    EXPECT_EQ(t.GetText(), L"Buy 3 ESM6\nIn transit");
    EXPECT_EQ(t.GetTextExtent().cy, 2 * oneLine);
    EXPECT_EQ(WindowRectOf(w).bottom - WindowRectOf(w).top, 2 * oneLine + 14);
}

TEST_F(TicketTest, WaitsTenSecondsThenFadesOverTwentyOneTicksAndStaysRegisteredWhileHidden)
{
    CTicketWindow& t = Open(L"A");
    const HWND w = t.GetWindow();
    Ticks(99);
    EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eWaiting);
    EXPECT_EQ(Alpha(w), kFullAlpha);
    Ticks(1);  // 10 s: the fade starts from full
    EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eFading);
    EXPECT_EQ(Alpha(w), kFullAlpha);
    // Each fade tick takes 5 percent off: the first leaves 95 percent, 242 of 255, and the
    // twentieth leaves 0. The window is hidden only on the tick after that, which is why a fade
    // needs 21.
    Ticks(1);
    EXPECT_EQ(Alpha(w), 95 * 255 / 100);
    Ticks(19);
    EXPECT_EQ(Alpha(w), 0);
    EXPECT_TRUE(IsWindowVisible(w));
    Ticks(1);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eHidden);
    EXPECT_TRUE(Registered(L"A"));
    EXPECT_TRUE(handler.removed.empty());
}

// Each order state from a freshly shown ticket, after long enough for any blink or fade to end.
TEST_F(TicketTest, EveryStateOfTheOrderEndsAsItsRuleSays)
{
    // Waiting means that the ten seconds start again, Hidden that the ticket stays registered,
    // Removed that its window is destroyed too, and Unchanged that the running wait goes on.
    enum class End { Waiting, Hidden, Removed, Unchanged };
    struct Case {
        int state;
        bool partial;
        End end;
        int ticksToEnd;  // after the state arrives
    };
    // The tick counts follow from the phases: 21 is a whole fade that begins with the state, 48 is
    // six blink phases of 8 ticks, and 0 is an end reached at once. For a filled order the partial
    // flag chooses between hiding and removing.
    const Case cases[] = {
        {OM_O_STAT_IN_TRANSIT, false, End::Waiting, 0},
        {OM_O_STAT_REJECT_GW, false, End::Removed, 48},
        {OM_O_STAT_REJECT_FCM, true, End::Removed, 48},
        {OM_O_STAT_IN_ORDER_BOOK, false, End::Hidden, 21},
        {OM_O_STAT_EXPIRED, false, End::Removed, 0},
        {OM_O_STAT_CANCELLED, false, End::Removed, 0},
        {OM_O_STAT_FILLED, true, End::Hidden, 21},
        {OM_O_STAT_FILLED, false, End::Removed, 21},
        {OM_O_STAT_PARKED, false, End::Hidden, 21},
        {OM_O_STAT_ACTIVEAT, false, End::Hidden, 21},
        {OM_O_STAT_IN_CANCEL, false, End::Waiting, 0},
        {OM_O_STAT_BUSTED, false, End::Waiting, 0},
        {-1, false, End::Unchanged, 0},
        {0, false, End::Unchanged, 0},
        {1, false, End::Unchanged, 0},
        {99, false, End::Unchanged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.partial ? " partial" : ""));
        CTicketWindow& t = Open(L"T");
        const HWND w = t.GetWindow();
        // Half of the wait is used up first, so that a restarted wait, 100 more ticks, can be told
        // from one that goes on, 50 more.
        Ticks(50);  // five seconds of waiting
        t.SetState(static_cast<eOMOrderStat>(c.state), c.partial);
        platform::PumpMessages();
        if (c.ticksToEnd > 0) {
            Ticks(c.ticksToEnd - 1);
            ASSERT_TRUE(Registered(L"T"));
            EXPECT_TRUE(IsWindowVisible(w));
            Ticks(1);
        }
        switch (c.end) {
        case End::Removed:
            EXPECT_FALSE(Registered(L"T"));
            EXPECT_FALSE(IsWindow(w));
            break;
        case End::Hidden:
            ASSERT_TRUE(Registered(L"T"));
            EXPECT_FALSE(IsWindowVisible(w));
            break;
        case End::Waiting:
            // The state restarted the ten seconds of waiting.
            ASSERT_TRUE(Registered(L"T"));
            Ticks(99);
            EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eWaiting);
            Ticks(1);
            EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eFading);
            break;
        case End::Unchanged:
            // Only the texts: the waiting that began at the show goes on.
            ASSERT_TRUE(Registered(L"T"));
            EXPECT_EQ(t.GetText(), L"Buy 3 ESM6");
            // 50 ticks before the state and 49 here make 99, so the next one is the hundredth
            // since the show and starts the fade.
            Ticks(49);
            EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eWaiting);
            Ticks(1);
            EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eFading);
            break;
        }
        handler.tickets.clear();
    }
}

TEST_F(TicketTest, ARejectBlinksSixPhasesOfThickAndThinRedOutlineAndGoesEvenUnderThePointer)
{
    CTicketWindow& t = Open(L"R");
    const HWND w = t.GetWindow();
    t.SetState(OM_O_STAT_REJECT_GW, false);
    platform::PumpMessages();
    EXPECT_EQ(t.GetText(), L"Buy 3 ESM6\nRejected by gateway");
    // The pointer on the body would hold a fading ticket at full; a blinking one has to go on and
    // end in spite of it.
    HoverBody(t);
    // The bubble's left edge at mid-height: the thick pen (centred on the edge) covers x 0 and 1, the
    // thin one x 0 only.
    const int y = (8 + t.GetTextExtent().cy + 14) / 2;
    // Two red pixels mean the thick outline; red followed by the fill means the thin one. The
    // bubble starts at row 8, hence the 8 in y.
    const auto outline = [&] { return std::pair{ScreenPixel(w, 0, y), ScreenPixel(w, 1, y)}; };
    EXPECT_EQ(outline(), std::pair(COLORREF{0x0000FF}, COLORREF{0x0000FF}));
    Ticks(8);
    EXPECT_EQ(outline(), std::pair(COLORREF{0x0000FF}, kBuyFill));
    Ticks(8);
    EXPECT_EQ(outline(), std::pair(COLORREF{0x0000FF}, COLORREF{0x0000FF}));
    Ticks(31);
    EXPECT_TRUE(Registered(L"R"));
    EXPECT_EQ(Alpha(w), kFullAlpha);
    Ticks(1);  // the sixth phase change, 4.8 s after the reject
    EXPECT_FALSE(Registered(L"R"));
    EXPECT_EQ(handler.removed, std::vector<std::wstring>{L"R"});
    EXPECT_FALSE(IsWindow(w));
    Ticks(10);  // no timer of the dead window fires
}

TEST_F(TicketTest, ThePointerOverAFadingTicketHoldsItAtFullAndLeavingRestartsTheFade)
{
    CTicketWindow& t = Open(L"A");
    const HWND w = t.GetWindow();
    t.SetState(OM_O_STAT_IN_ORDER_BOOK, false);
    Ticks(10);
    EXPECT_EQ(Alpha(w), 50 * 255 / 100);
    HoverBody(t);
    EXPECT_EQ(Alpha(w), kFullAlpha);
    // 30 ticks are more than the 21 of a whole fade, so a fade that still ran under the pointer
    // would have hidden the window by now.
    Ticks(30);
    EXPECT_EQ(Alpha(w), kFullAlpha);
    EXPECT_TRUE(IsWindowVisible(w));
    LeaveTicket();
    EXPECT_EQ(Alpha(w), kFullAlpha);
    // The fade starts anew from full, not from the 50 percent it had reached, so it takes all 21
    // ticks again, 1 here and 20 below.
    Ticks(1);
    EXPECT_EQ(Alpha(w), 95 * 255 / 100);
    Ticks(20);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_TRUE(Registered(L"A"));
}

TEST_F(TicketTest, TheCloseSpotShowsUnderThePointerGrowsTheShapeAndDrawsItsThreeImages)
{
    CTicketWindow& t = Open(L"A");
    const HWND w = t.GetWindow();
    // The spot's centre is 11 pixels from the top and from the right edge, as the window is cx +
    // 28 wide. It reaches above the bubble, so the point at row 4 belongs to the window only while
    // the spot is shown.
    const POINT spot = t.GetCloseSpotCentre();
    EXPECT_EQ(spot.x, t.GetTextExtent().cx + 17);
    EXPECT_EQ(spot.y, 11);
    EXPECT_FALSE(t.IsCloseSpotShown());
    EXPECT_EQ(WindowFromPoint(ScreenPoint(w, spot.x, 4)), nullptr);
    // One row of 16 pixels through the centre has to meet the cross of each image. The colours are
    // COLORREF values with red in the lowest byte, so 0x0000A0 is dark red.
    const auto spotPixels = [&] {
        std::vector<COLORREF> pixels;
        for (int x = spot.x - 8; x < spot.x + 8; ++x)
            pixels.push_back(ScreenPixel(w, x, spot.y));
        return pixels;
    };
    const auto shows = [&](COLORREF c) {
        const std::vector<COLORREF> p = spotPixels();
        return std::find(p.begin(), p.end(), c) != p.end();
    };

    HoverBody(t);
    EXPECT_TRUE(t.IsCloseSpotShown());
    EXPECT_EQ(WindowFromPoint(ScreenPoint(w, spot.x, 4)), w);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(w, region), ERROR);
    EXPECT_TRUE(PtInRegion(region, spot.x, 4));
    DeleteObject(region);
    EXPECT_TRUE(shows(0x404040));   // the grey button's cross
    EXPECT_FALSE(shows(0x0000FF));  // the key colour is left out

    HoverCloseSpot(t);
    EXPECT_TRUE(shows(0x0000A0));  // dark red cross
    Press();
    EXPECT_TRUE(shows(0xC00000));  // blue cross

    MoveTo(POINT{1100, 800});  // off the spot with the button down: released, not hidden
    Release();
    LeaveTicket();
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_FALSE(t.IsCloseSpotShown());
    EXPECT_EQ(WindowFromPoint(ScreenPoint(w, spot.x, 4)), nullptr);
}

TEST_F(TicketTest, ClickingTheCloseSpotHidesAWorkingTicketAndRemovesAFilledOrRejectedOne)
{
    struct Case {
        eOMOrderStat state;
        bool removed;
    };
    for (const Case c :
         {Case{OM_O_STAT_IN_TRANSIT, false}, Case{OM_O_STAT_IN_ORDER_BOOK, false}, Case{OM_O_STAT_FILLED, true},
          Case{OM_O_STAT_REJECT_GW, true}, Case{OM_O_STAT_REJECT_FCM, true}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        CTicketWindow& t = Open(L"C");
        const HWND w = t.GetWindow();
        // The partial flag is set in every case. The fade would only hide a partly filled order,
        // yet the click removes it, so closing by hand does not follow the fade's rule.
        t.SetState(c.state, true);
        HoverBody(t);
        HoverCloseSpot(t);
        Press();
        Release();
        EXPECT_EQ(!Registered(L"C"), c.removed);
        EXPECT_FALSE(IsWindowVisible(w));
        if (!c.removed) {
            // A later state shows it again.
            t.SetState(OM_O_STAT_IN_ORDER_BOOK, false);
            EXPECT_TRUE(IsWindowVisible(w));
            EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eFading);
        }
        LeaveTicket();
        handler.tickets.clear();
    }
}

TEST_F(TicketTest, DraggingMovesTheTicketByTheCursorsMovement)
{
    CTicketWindow& t = Open(L"A");
    const HWND w = t.GetWindow();
    const RECT before = WindowRectOf(w);
    HoverBody(t);
    Press();
    // The offsets count from 12, 20 in the ticket, where the drag begins. Both targets are
    // measured from there, so the ticket ends 60 right and 30 up; adding the two would wrongly
    // give 100 and 55.
    MoveTo(POINT{before.left + 12 + 40, before.top + 20 - 25});
    MoveTo(POINT{before.left + 12 + 60, before.top + 20 - 30});
    Release();
    const RECT after = WindowRectOf(w);
    EXPECT_EQ(after.left, before.left + 60);
    EXPECT_EQ(after.top, before.top - 30);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(IsWindowVisible(w));
}

TEST_F(TicketTest, TheTicketIsKeptInsideTheWorkArea)
{
    CTicketWindow& probe = Open(L"P");
    const int w = probe.GetTextExtent().cx + 28, h = probe.GetTextExtent().cy + 14;
    handler.tickets.clear();

    // The work area is 1280 by 984. A ticket that would cross its right or bottom edge is moved
    // back until it touches it, so left 1270 becomes 1280 - w, and negative corners become 0.
    const struct {
        const char* what;
        POINT at;
        POINT expected;
    } places[] = {
        {"inside", {300, 300}, {300, 300}},
        {"right edge", {1270, 300}, {1280 - w, 300}},
        {"bottom edge", {300, 980}, {300, 984 - h}},
        {"above and left of every monitor", {-500, -400}, {0, 0}},
        {"below and right of every monitor", {5000, 3000}, {1280 - w, 984 - h}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.what);
        CTicketWindow& t = Open(L"T", kBuyFill, p.at);
        EXPECT_EQ(WindowRectOf(t.GetWindow()).left, p.expected.x);
        EXPECT_EQ(WindowRectOf(t.GetWindow()).top, p.expected.y);
        handler.tickets.clear();
    }

    // Wider than the work area: cut to its width.
    CTicketWindow& t = Open(L"W", kBuyFill, {600, 300}, MarketOrder(std::wstring(200, L'W')));
    const RECT r = WindowRectOf(t.GetWindow());
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 1280);
}

TEST(TicketPlacement, WithoutAWorkAreaTheTicketStandsAtTheGivenPoint)
{
    RegisterEnglishResources();
    platform::ScopedManualClock clock;
    platform::DesktopSettings settings = platform::DesktopSettings::SingleMonitor();
    // Without a work area there is nothing to clamp to, so 1270 and -20 are kept. The clock and
    // the desktop are declared before the ticket and are therefore destroyed after it.
    settings.failingActions.insert(SPI_GETWORKAREA);
    platform::ScopedDesktop desktop(settings);
    CTicketWindow t(nullptr, kMarketFormat, 0, kBuyFill);
    t.SetDescription(MarketOrder());
    t.ShowAt(1270, -20);
    EXPECT_EQ(WindowRectOf(t.GetWindow()).left, 1270);
    EXPECT_EQ(WindowRectOf(t.GetWindow()).top, -20);
}

TEST_F(TicketTest, ASecondShowMovesAndShowsTheSameWindow)
{
    CTicketWindow& t = Open(L"A");
    const HWND w = t.GetWindow();
    t.SetState(OM_O_STAT_IN_ORDER_BOOK, false);
    // A whole fade takes 21 ticks, so after 25 the window is hidden but still exists. ShowAt must
    // reuse it and begin a new wait at full alpha.
    Ticks(25);
    ASSERT_FALSE(IsWindowVisible(w));
    t.ShowAt(500, 200);
    platform::PumpMessages();
    EXPECT_EQ(t.GetWindow(), w);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(WindowRectOf(w).left, 500);
    EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eWaiting);
    EXPECT_EQ(Alpha(w), kFullAlpha);
}

TEST_F(TicketTest, EachTicketPaintsItsOwnFillAfterAnotherIsGone)
{
    Open(L"B", kBuyFill, {100, 300});
    const HWND w = Open(L"S", kSellFill, {600, 300}).GetWindow();
    handler.RemoveTicket(L"B");
    InvalidateRect(w, nullptr, TRUE);
    platform::PumpMessages();
    EXPECT_TRUE(ScreenShows(w, kSellFill));
    EXPECT_FALSE(ScreenShows(w, kBuyFill));
}

TEST_F(TicketTest, ActivationGoesToTheOwnerOnlyWhileItIsAWindow)
{
    CTicketWindow& t = Open(L"A");
    const HWND w = t.GetWindow();
    // The owner's own activation traffic names real windows; the ticket's copies carry the marker.
    constexpr LPARAM kMarker = 0x7A5;
    const auto copies = [&] {
        std::vector<WPARAM> found;
        for (const LoggedMessage& m : owner.Received(WM_ACTIVATE))
            if (m.lParam == kMarker)
                found.push_back(m.wParam);
        return found;
    };
    SendMessageW(w, WM_ACTIVATE, WA_INACTIVE, kMarker);
    platform::PumpMessages();
    EXPECT_EQ(copies(), std::vector<WPARAM>{WA_INACTIVE});

    handler.owner = nullptr;  // the menu closed
    // The owner is asked for at each activation rather than remembered, so clearing it in the
    // handler is enough to stop the copies, although the window itself still exists.
    SendMessageW(w, WM_ACTIVATE, WA_INACTIVE, kMarker);
    MSG msg{};
    // A message posted to a null window becomes a thread message, which this peek with a null
    // handle would also find.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_ACTIVATE, WM_ACTIVATE, PM_NOREMOVE));
    platform::PumpMessages();
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(TicketTest, WithoutAHandlerTheTicketHasNoOwnerAndClosingHidesIt)
{
    CTicketWindow t(nullptr, kMarketFormat, 0, kBuyFill);
    t.SetDescription(MarketOrder());
    t.ShowAt(300, 300);
    const HWND w = t.GetWindow();
    EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
    // With a handler a cancelled order's ticket is removed; with none to ask, it only hides, and
    // its window lives on with the local t.
    t.SetState(OM_O_STAT_CANCELLED, false);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(t.GetDisplayState(), CTicketWindow::eHidden);
}

TEST_F(TicketTest, TextsThatCannotBeFilledShowAsTheOrderModelGivesThem)
{
    ZOrderDescription empty;
    empty.orderType = ZOrderType::Market();
    CTicketWindow& a = Open(L"E", kBuyFill, {300, 300}, empty);
    // A default description counts as a sell. Its quantity and symbol are empty, so only the
    // format's two blanks follow the side.
    a.SetState(OM_O_STAT_IN_ORDER_BOOK, false);
    EXPECT_EQ(a.GetText(), L"Sell  \nWorking");
    auto bad = std::make_shared<CTicketWindow>(&handler, L"%1% %9% %", 0, kBuyFill);
    bad->SetDescription(MarketOrder());
    bad->ShowAt(300, 300);
    EXPECT_EQ(bad->GetText(), L"N/A");
    EXPECT_GT(bad->GetTextExtent().cx, 0);
    ZOrderDescription undefined = MarketOrder();
    undefined.orderType = ZOrderType();
    bad->SetOrder(OM_O_STAT_FILLED, undefined, false);
    // The order line and the state line are built apart: N/A for the first does not stop the
    // second, whose fields are just left blank.
    EXPECT_EQ(bad->GetText(), L"N/A\nFilled  at ");
}

TEST_F(TicketTest, TheShellsCopyOfTheDescriptionSurvivesARebind)
{
    CTicketWindow& t = Open(L"A");
    const IZTicketWindow& face = t;
    const ZOrderDescription copy = face.GetDescription();
    ZOrderDescription next = MarketOrder(L"NQM6", false);
    t.SetOrder(OM_O_STAT_IN_ORDER_BOOK, next, false);
    EXPECT_EQ(copy.symbol, L"ESM6");
    EXPECT_EQ(face.GetDescription().symbol, L"NQM6");
    EXPECT_EQ(face.GetDescription().status, OM_O_STAT_IN_ORDER_BOOK);
    EXPECT_EQ(t.GetText(), L"Sell 3 NQM6\nWorking");
    // The window took the new text's size.
    EXPECT_EQ(WindowRectOf(t.GetWindow()).right - WindowRectOf(t.GetWindow()).left, t.GetTextExtent().cx + 28);
}

TEST_F(TicketTest, AParkedOrderKeepsItsPrefixWhileInTransit)
{
    CTicketWindow& t = Open(L"A");
    // The parked flag outlives the state that set it: PARKED sets it, IN_TRANSIT leaves it alone
    // and IN_ORDER_BOOK clears it. The transit status alone could not tell that the order had been
    // parked.
    t.SetState(OM_O_STAT_PARKED, false);
    EXPECT_TRUE(t.GetDescription().parked);
    EXPECT_EQ(t.GetText(), L"ParkedBuy 3 ESM6\nParked");
    t.SetState(OM_O_STAT_IN_TRANSIT, false);
    EXPECT_TRUE(t.GetDescription().parked);
    t.SetState(OM_O_STAT_IN_ORDER_BOOK, false);
    EXPECT_FALSE(t.GetDescription().parked);
}

TEST_F(TicketTest, ATicketWhoseOwnerWindowWentKeepsTakingStates)
{
    // Held by pointer so that the test can destroy the owner midway. Its owned popup is destroyed
    // with it, so the ticket object outlives its own window.
    auto ownerWindow = std::make_unique<TestWindow>(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    handler.owner = *ownerWindow;
    CTicketWindow& t = Open(L"A");
    ownerWindow.reset();  // owned windows go with their owner
    EXPECT_EQ(t.GetWindow(), nullptr);
    handler.owner = nullptr;
    t.SetState(OM_O_STAT_IN_ORDER_BOOK, false);
    Ticks(30);
    t.SetState(OM_O_STAT_CANCELLED, false);
    EXPECT_FALSE(Registered(L"A"));
}

}  // namespace
}  // namespace vexa::test
