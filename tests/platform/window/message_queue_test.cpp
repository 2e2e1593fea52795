// The queue's priorities, timers on the manual clock, painting bookkeeping and the pre-translate chain.
#include <stdexcept>
#include <string>

#include "platform/core/entry_depth.h"
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

// Copies out each entry's wParam, which for WM_TIMER is the timer id, and keeps the log order, so
// a caller can check both how often and in what sequence timers fired. It doesn't look at the
// message, so pass it entries already narrowed to WM_TIMER.
std::vector<UINT_PTR> TimerIds(const std::vector<Logged>& entries)
{
    std::vector<UINT_PTR> ids;
    for (const Logged& e : entries)
        ids.push_back(e.wParam);
    return ids;
}

TEST_F(WindowTest, PaintAndTimersComeAfterPostedMessagesAndInput)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    SetTimer(w, 1, 100, nullptr);
    // Uses up the paint that showing the window asked for, so the one WM_PAINT expected below
    // comes from the InvalidateRect that follows.
    platform::PumpMessages();
    InvalidateRect(w, nullptr, TRUE);
    clock_.Advance(100);
    PostMessageW(w, WM_USER + 1, 0, 0);
    platform::input::Click(POINT{10, 10});
    PostMessageW(w, WM_USER + 2, 0, 0);
    // Forgets only what has been delivered so far. The posts, the click, the paint and the timer
    // are still pending and reach the log in the pump below.
    Clear();
    platform::PumpMessages();
    // The log also holds messages that come along with these, such as the WM_ERASEBKGND of the
    // paint. Filtering keeps the test from fixing their places.
    const std::set<UINT> keep{WM_USER + 1, WM_USER + 2, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT, WM_TIMER};
    std::vector<UINT> order;
    for (UINT m : Messages(w, {}))
        if (keep.count(m))
            order.push_back(m);
    // The timer was due and the window invalid before anything was posted, yet both come last.
    // WM_USER + 2 was posted after the click and still overtakes it, so the kind of message
    // decides before its age does.
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT, WM_TIMER}));
}

// One timer lives through the whole test, so each step depends on the clock position the earlier
// ones left. Counting from t = 0, it is due at 500, 2500 and, after being set again at 2800, at
// 3300.
TEST_F(WindowTest, TimersCoalesceKeepTheirPhaseAndRestartWhenSetAgain)
{
    const HWND w = Make(WS_POPUP, RECT{0, 0, 10, 10});
    // A timer that belongs to a window keeps the id it was given, and SetTimer returns that id.
    EXPECT_EQ(SetTimer(w, 7, 500, nullptr), 7u);
    clock_.Advance(499);
    platform::PumpMessages();
    EXPECT_TRUE(Entries(w, WM_TIMER).empty());
    clock_.Advance(1);
    platform::PumpMessages();
    EXPECT_EQ(TimerIds(Entries(w, WM_TIMER)), (std::vector<UINT_PTR>{7}));

    // Three periods pass without a pump: one WM_TIMER, and the next one keeps the phase.
    Clear();
    clock_.Advance(1600);  // t = 2100
    platform::PumpMessages();
    EXPECT_EQ(Entries(w, WM_TIMER).size(), 1u);
    // The missed deadlines were 1000, 1500 and 2000, so the next is 2500. Counting from the late
    // delivery at 2100 would give 2600 instead, which the check at 2500 rules out.
    clock_.Advance(399);  // t = 2499
    platform::PumpMessages();
    EXPECT_EQ(Entries(w, WM_TIMER).size(), 1u);
    clock_.Advance(1);
    platform::PumpMessages();
    EXPECT_EQ(Entries(w, WM_TIMER).size(), 2u);

    // Setting it again restarts the period.
    Clear();
    clock_.Advance(300);  // t = 2800
    SetTimer(w, 7, 500, nullptr);
    clock_.Advance(400);  // t = 3200: the old phase would have fired at 3000
    platform::PumpMessages();
    EXPECT_TRUE(Entries(w, WM_TIMER).empty());
    // t = 3300, which is 500 after the timer was set again at 2800.
    clock_.Advance(100);
    platform::PumpMessages();
    EXPECT_EQ(Entries(w, WM_TIMER).size(), 1u);

    // A ready timer that is killed delivers nothing.
    Clear();
    // t = 3800: the timer is due but no pump has run, so the kill falls between becoming due and
    // being delivered.
    clock_.Advance(500);
    KillTimer(w, 7);
    platform::PumpMessages();
    EXPECT_TRUE(Entries(w, WM_TIMER).empty());
    // The first call already removed the timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(w, 7));
}

// Stepping from one due time to the next keeps periods from merging: 4000 ms gives 4000 / 500 = 8
// messages for timer 2 and 4000 / 1000 = 4 for timer 3. A single Advance(4000) with one pump would
// coalesce them.
TEST_F(WindowTest, AdvanceAndPumpDeliversEveryPeriodInDueOrder)
{
    const HWND w = Make(WS_POPUP, RECT{0, 0, 10, 10});
    SetTimer(w, 2, 500, nullptr);
    SetTimer(w, 3, 1000, nullptr);
    platform::AdvanceAndPump(4000);
    const auto ids = TimerIds(Entries(w, WM_TIMER));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 2u), 8);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3u), 4);
    // At 1000 ms both are due: the one that became due first (set first) goes first.
    EXPECT_EQ(std::vector<UINT_PTR>(ids.begin(), ids.begin() + 3), (std::vector<UINT_PTR>{2, 2, 3}));
}

TEST_F(WindowTest, ThreadTimersCallTheirProcedureAndGetTheirOwnIds)
{
    // A TIMERPROC is a plain function pointer, so the lambda can't capture and has to record into
    // a static. The static outlives the test, hence the clear before use.
    static std::vector<UINT_PTR> fired;
    fired.clear();
    const TIMERPROC proc = [](HWND hwnd, UINT message, UINT_PTR id, DWORD) {
        EXPECT_EQ(hwnd, nullptr);
        EXPECT_EQ(message, WM_TIMER);
        fired.push_back(id);
    };
    // With no window, the id passed in names an existing timer to replace. 0 matches none, so a
    // new id is handed out.
    const UINT_PTR a = SetTimer(nullptr, 0, 500, proc);
    const UINT_PTR b = SetTimer(nullptr, 0, 500, proc);
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);
    EXPECT_EQ(SetTimer(nullptr, a, 300, proc), a);  // resets the existing one
    platform::AdvanceAndPump(600);
    // Timer a now has a period of 300 and fires at 300 and 600, while b fires at 500, which gives
    // a, b, a.
    EXPECT_EQ(fired, (std::vector<UINT_PTR>{a, b, a}));
    // No window owns these timers, so destroying windows would not end them; they are killed by
    // id.
    KillTimer(nullptr, a);
    KillTimer(nullptr, b);
    fired.clear();
    // 1000 ms would cover three periods of a and two of b, so an empty list shows that both are
    // gone.
    platform::AdvanceAndPump(1000);
    EXPECT_TRUE(fired.empty());
    // A WM_TIMER message naming a procedure that no timer has calls nothing.
    MSG forged{nullptr, WM_TIMER, 99, reinterpret_cast<LPARAM>(proc), 0, {}};
    // The message bypasses the queue and carries the address of a real, callable procedure. Only
    // the check against live timers keeps it from being called.
    DispatchMessageW(&forged);
    EXPECT_TRUE(fired.empty());
}

// Nothing else can move a manual clock while GetMessageW waits, so a wait with no timer could
// never end. It throws instead of hanging the test run.
TEST_F(WindowTest, WaitingWithNothingDueThrowsOnTheManualClock)
{
    MSG msg;
    EXPECT_THROW(GetMessageW(&msg, nullptr, 0, 0), std::logic_error);
    // With a timer the wait lets the clock run to it.
    const HWND w = Make(WS_POPUP, RECT{0, 0, 1, 1});
    SetTimer(w, 1, 250, nullptr);
    // No Advance is needed: the wait itself moves the clock from 0 to the deadline at 250.
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(GetTickCount(), 250u);
    PostQuitMessage(3);
    // GetMessageW returns zero for WM_QUIT alone, and wParam then holds the exit code given to
    // PostQuitMessage. The timer is still set, but the quit comes back without waiting for its
    // next period.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowTest, PeekFiltersByWindowAndRangeAndDropsMessagesOfDestroyedWindows)
{
    const HWND parent = Make(WS_POPUP, RECT{0, 0, 10, 10});
    const HWND child = Make(WS_CHILD, RECT{0, 0, 5, 5}, parent);
    const HWND other = Make(WS_POPUP, RECT{0, 0, 10, 10});
    // The order of these posts matters: the message for other is the oldest, so each peek below
    // has to skip it or find it gone.
    PostMessageW(other, WM_USER, 0, 0);
    PostMessageW(child, WM_USER + 5, 0, 0);
    PostMessageW(nullptr, WM_APP, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, parent, 0, 0, PM_NOREMOVE));  // a window's filter takes its children
    EXPECT_EQ(msg.hwnd, child);
    // The range WM_APP to WM_APP picks out the thread message from behind the two older ones,
    // which stay queued.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    DestroyWindow(other);
    // Unfiltered, this would return other's older WM_USER had destroying the window not dropped
    // it. The child's message is still here because the first peek used PM_NOREMOVE.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessageW(other, WM_USER, 0, 0));
}

TEST_F(WindowTest, InvalidationFollowsTheChildRuleAndRedrawWindowPaintsNow)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    const HWND a = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top);
    const HWND b = Make(WS_CHILD | WS_VISIBLE, RECT{150, 150, 200, 200}, top);
    // Lets the windows' first paints run, so the update areas checked below come only from the
    // calls in this test.
    platform::PumpMessages();
    RECT r;
    EXPECT_FALSE(GetUpdateRect(top, &r, FALSE));

    // Without WS_CLIPCHILDREN the children under the area are invalidated too.
    const RECT area{10, 10, 20, 20};
    InvalidateRect(top, &area, FALSE);
    EXPECT_TRUE(GetUpdateRect(a, &r, FALSE));
    // The child a sits at the corner of top, so the area has the same numbers in both client
    // coordinates. b starts at 150, 150 and isn't touched.
    EXPECT_EQ(r, area);
    EXPECT_FALSE(GetUpdateRect(b, &r, FALSE));
    Clear();
    platform::PumpMessages();
    EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {a, WM_PAINT}}), All({}));

    // The same call now stops at the parent: even invalidating the whole of top leaves a valid.
    SetWindowLongW(top, GWL_STYLE, GetWindowLongW(top, GWL_STYLE) | WS_CLIPCHILDREN);
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(a, &r, FALSE));
    platform::PumpMessages();
    Clear();
    // RDW_ALLCHILDREN includes the children in spite of WS_CLIPCHILDREN, and RDW_UPDATENOW paints
    // before the call returns, so the log is read without a pump.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // DefWindowProc's WM_PAINT erases through BeginPaint.
    EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT},
                                                  {top, WM_ERASEBKGND},
                                                  {a, WM_PAINT},
                                                  {a, WM_ERASEBKGND},
                                                  {b, WM_PAINT},
                                                  {b, WM_ERASEBKGND}}),
              All({}));

    // RDW_ERASENOW erases at once and leaves the painting for later.
    Clear();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{top, WM_ERASEBKGND}}), All({}));
    EXPECT_TRUE(GetUpdateRect(top, &r, FALSE));
    Clear();
    // The erase has already been done, so the pending paint arrives without a second
    // WM_ERASEBKGND. The children stay out because top still has WS_CLIPCHILDREN.
    platform::PumpMessages();
    EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}}), All({}));

    // UpdateWindow paints only a window that needs it.
    Clear();
    UpdateWindow(a);
    EXPECT_TRUE(All({}).empty());
    InvalidateRect(a, nullptr, FALSE);
    UpdateWindow(a);
    EXPECT_EQ(Messages(a, {}), (std::vector<UINT>{WM_PAINT}));
}

// RDW_FRAME reaches the children's frames when every child is included, as a view thawed after a
// frozen pass needs for the children it moved.
TEST_F(WindowTest, RedrawWindowRepaintsTheChildrensFramesWithAllChildren)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    const HWND child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 100, 100}, top);
    platform::PumpMessages();
    // Lists the windows that got WM_NCPAINT, in order, and leaves out the client paints that the
    // same redraw causes.
    const auto framed = [&] {
        std::vector<HWND> out;
        for (const auto& e : All({}))
            if (e.second == WM_NCPAINT)
                out.push_back(e.first);
        return out;
    };
    // The second and third rows each drop one flag from the first. Without RDW_ALLCHILDREN the
    // child's frame is left alone; without RDW_FRAME no frame is drawn, though the clients are
    // still painted.
    for (const auto& [flags, expected] :
         {std::pair{RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW, std::vector<HWND>{top, child}},
          std::pair{RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW, std::vector<HWND>{top}},
          std::pair{RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW, std::vector<HWND>{}}}) {
        Clear();
        RedrawWindow(top, nullptr, nullptr, static_cast<UINT>(flags));
        EXPECT_EQ(framed(), expected) << std::hex << flags;
    }
}

TEST_F(WindowTest, SetRedrawOffAndLockedWindowsAreNotPainted)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 200});
    const HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top);
    platform::PumpMessages();
    auto paints = [&] {
        std::vector<std::pair<HWND, UINT>> out;
        for (const auto& e : All({}))
            if (e.second == WM_PAINT)
                out.push_back(e);
        return out;
    };
    SendMessageW(top, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(top, nullptr, TRUE);
    // WS_CLIPCHILDREN keeps the call above from reaching the child, so it is invalidated on its
    // own. It still must not paint, because its parent has redraw off.
    InvalidateRect(child, nullptr, TRUE);
    // The log isn't cleared again in this test, so every later paints() also shows that no paint
    // slipped in since here.
    Clear();
    platform::PumpMessages();
    EXPECT_TRUE(paints().empty());
    // Redraw off clears WS_VISIBLE without hiding: no WM_SHOWWINDOW, no paint, and the mouse passes.
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), nullptr);
    SendMessageW(top, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), child);
    platform::PumpMessages();
    EXPECT_TRUE(paints().empty());  // turning it on repaints nothing by itself
    EXPECT_TRUE(Entries(top, WM_SHOWWINDOW).empty());
    // Redraw on sets WS_VISIBLE even on a window that was hidden.
    ShowWindow(child, SW_HIDE);
    SendMessageW(child, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(child));
    // Without RDW_UPDATENOW this only marks both windows, leaving their paints pending while the
    // lock below is taken.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);

    ASSERT_TRUE(LockWindowUpdate(top));
    // Only one window can be locked at a time, so a second lock fails while top holds it.
    EXPECT_FALSE(LockWindowUpdate(child));
    platform::PumpMessages();
    EXPECT_TRUE(paints().empty());
    // Null releases the lock. The update areas were kept meanwhile, so the next pump delivers both
    // paints.
    LockWindowUpdate(nullptr);
    platform::PumpMessages();
    EXPECT_EQ((std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {child, WM_PAINT}}), paints());
}

TEST_F(WindowTest, ShowingPaintsAndHidingExposesTheParent)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 200});
    const HWND child = Make(WS_CHILD, RECT{20, 20, 60, 60}, top);
    platform::PumpMessages();
    ShowWindow(child, SW_SHOW);
    RECT r;
    EXPECT_TRUE(GetUpdateRect(child, &r, FALSE));
    // The update area is in the child's own client coordinates: 60 - 20 = 40 each way.
    EXPECT_EQ(r, (RECT{0, 0, 40, 40}));
    platform::PumpMessages();
    ShowWindow(child, SW_HIDE);
    EXPECT_TRUE(GetUpdateRect(top, &r, FALSE));
    // Only the strip the child covered is invalidated, now in the parent's coordinates. The pump
    // before the hide had left top with nothing to paint.
    EXPECT_EQ(r, (RECT{20, 20, 60, 60}));
}

TEST_F(WindowTest, PreTranslateHandlersSeeMessagesBeforeDispatch)
{
    const HWND w = Make(WS_POPUP, RECT{0, 0, 10, 10});
    Clear();
    std::vector<UINT> seen;
    const int cookie = platform::AddPreTranslateHandler([&](MSG& msg) {
        seen.push_back(msg.message);
        return msg.message == WM_USER + 1;  // taken: never dispatched
    });
    PostMessageW(w, WM_USER, 0, 0);
    PostMessageW(w, WM_USER + 1, 0, 0);
    platform::PumpMessages();
    // The handler holds a reference to the local seen, so it has to be removed before the test
    // returns.
    platform::RemovePreTranslateHandler(cookie);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_USER + 1}));
    EXPECT_EQ(Messages(w, {}), (std::vector<UINT>{WM_USER}));
}

// Sent, dispatched, subclassed and timer procedures each count as an entry; what waits for the entries
// runs when the outermost one returns.
TEST_F(WindowTest, EveryWindowAndTimerProcedureIsAnEntry)
{
    const HWND outer = Make(WS_POPUP, RECT{0, 0, 10, 10});
    const HWND inner = Make(WS_POPUP, RECT{0, 0, 10, 10});
    // Static because the timer procedure further down can't capture; the window handlers share it.
    static std::vector<int> depths;
    depths.clear();
    std::vector<std::string> log;
    Handle(inner, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        depths.push_back(platform::EntryDepth());
        // Queued at depth 2, this waits until the depth is back to 0, not just until inner
        // returns. That is why "outer returns" is logged first.
        platform::WhenEntriesEnd([&] { log.push_back("after " + std::to_string(depths.size())); });
        return 0;
    });
    Handle(outer, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        depths.push_back(platform::EntryDepth());
        SendMessageW(inner, WM_USER, 0, 0);
        log.push_back("outer returns");
        return 0;
    });
    PostMessageW(outer, WM_USER, 0, 0);
    platform::PumpMessages();
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"outer returns", "after 2"}));

    // A subclass procedure that calls the previous one counts twice.
    static WNDPROC previous = nullptr;
    // The replacement is called through a plain function pointer, so it can't capture and reads
    // the old procedure from a static. The unary + turns the lambda into that pointer for the
    // cast.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        inner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            return CallWindowProcW(previous, h, m, w, l);
        })));
    depths.clear();
    SendMessageW(inner, WM_USER, 0, 0);
    // The send enters the subclass at depth 1 and CallWindowProcW enters the old procedure at
    // depth 2, where the handler records it.
    EXPECT_EQ(depths, (std::vector<int>{2}));

    const UINT_PTR timer = SetTimer(nullptr, 0, 100,
                                    [](HWND, UINT, UINT_PTR, DWORD) { depths.push_back(platform::EntryDepth()); });
    depths.clear();
    platform::AdvanceAndPump(100);
    KillTimer(nullptr, timer);
    EXPECT_EQ(depths, (std::vector<int>{1}));
    EXPECT_EQ(platform::EntryDepth(), 0);
}

// An exception never crosses a window or timer procedure: the message is answered as by a procedure
// that failed, and the loop goes on.
TEST_F(WindowTest, AnExceptionEndsItsProcedureAndTheMessageIsAnsweredAsFailed)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20});
    platform::PumpMessages();
    Handle(w, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER || message == WM_PAINT)
            throw std::runtime_error("failed");
        return std::nullopt;
    });
    // Kept as a baseline, so failures counted before this point don't affect the check.
    const int before = platform::FailedProcedureCount();
    EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 0);
    InvalidateRect(w, nullptr, FALSE);
    platform::PumpMessages();  // the failed paint validated the window: no paint loop
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    static bool fired = false;
    fired = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        fired = true;
        throw std::runtime_error("failed");
    });
    platform::AdvanceAndPump(10);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(fired);
    // One each for the sent WM_USER, the paint and the timer. A window left invalid by its failed
    // paint would be painted again and push the count higher.
    EXPECT_EQ(platform::FailedProcedureCount(), before + 3);
    EXPECT_EQ(platform::EntryDepth(), 0);

    // A window whose creation throws is not made.
    static const ATOM failing = [] {
        // Runs once per process, since registering the same class name a second time would fail.
        WNDCLASSW wc{};
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_CREATE)
                throw std::runtime_error("failed");
            return DefWindowProcW(h, m, wp, lp);
        };
        wc.lpszClassName = L"FailsToCreate";
        return RegisterClassW(&wc);
    }();
    ASSERT_NE(failing, 0);
    EXPECT_EQ(CreateWindowExW(0, L"FailsToCreate", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

}  // namespace
}  // namespace vexa::test

namespace vexa::test {
namespace {

TEST_F(WindowTest, UpdateRegionsKeepTheirShapeAndVisibleRegionsClip)
{
    const HWND top = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 200});
    const HWND a = Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{0, 0, 100, 100}, top);
    const HWND b = Make(WS_CHILD | WS_VISIBLE, RECT{50, 50, 150, 150}, top);  // below a
    platform::PumpMessages();
    // Two opposite corners of a: their bounding box contains 50, 50 but the region doesn't, so the
    // checks tell a kept shape from a mere rectangle.
    const RECT corner{0, 0, 10, 10}, far{90, 90, 100, 100};
    InvalidateRect(a, &corner, FALSE);
    InvalidateRect(a, &far, FALSE);
    // GetUpdateRgn fills a region that must already exist, so an empty one is made first and
    // reused.
    const HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(a, update, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(update, 5, 5));
    EXPECT_FALSE(PtInRegion(update, 50, 50));
    const HRGN part = CreateRectRgnIndirect(&corner);
    ValidateRgn(a, part);
    EXPECT_EQ(GetUpdateRgn(a, update, FALSE), SIMPLEREGION);
    RECT box;
    GetUpdateRect(a, &box, FALSE);
    EXPECT_EQ(box, far);
    DeleteObject(part);
    DeleteObject(update);

    // b does not clip its siblings, so a does not cut it; with WS_CLIPSIBLINGS a does.
    EXPECT_TRUE(platform::VisibleRegion(b, true, false).Contains(60, 60));
    SetWindowLongW(b, GWL_STYLE, GetWindowLongW(b, GWL_STYLE) | WS_CLIPSIBLINGS);
    const platform::Region visible = platform::VisibleRegion(b, true, false);
    // The points count from the corner at 0, 0, not from b's own: 60, 60 lies in both siblings,
    // while 120, 120 lies in b alone.
    EXPECT_FALSE(visible.Contains(60, 60));
    EXPECT_TRUE(visible.Contains(120, 120));
    // Here top's children are cut out: b covers 120, 120, and no child reaches 190, 10.
    EXPECT_FALSE(platform::VisibleRegion(top, true, true).Contains(120, 120));
    EXPECT_TRUE(platform::VisibleRegion(top, true, true).Contains(190, 10));
    // The order runs from back to front: the parent, then the lower sibling, then the upper one.
    EXPECT_EQ(platform::CompositionOrder(), (std::vector<HWND>{top, b, a}));

    // A window region shapes hit testing.
    SetWindowRgn(a, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    EXPECT_EQ(WindowFromPoint(POINT{2, 2}), top);
    EXPECT_EQ(WindowFromPoint(POINT{50, 20}), a);
    // The test owns this copy and deletes it. The ellipse given to SetWindowRgn belongs to the
    // system from then on and must not be deleted here.
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(a, copy), COMPLEXREGION);
    EXPECT_EQ(GetWindowRgn(b, copy), ERROR);
    DeleteObject(copy);
}

}  // namespace
}  // namespace vexa::test
