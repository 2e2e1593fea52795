/*
 * Checks when the timer emits its tick, using a manual clock so that every millisecond is under
 * control. The timer works through a window of its own that receives WM_TIMER, and the fixture's
 * slot counts the ticks. AdvanceAndPump moves the clock and delivers what became due; advancing
 * the clock alone leaves a due tick undelivered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "tools/CTimer.h"

namespace {

class CTimerTest : public ::testing::Test {
protected:
    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    int ticks_ = 0;

    void Count(tools::CTimer& timer)
    {
        timer.Tick().connect([this] { ++ticks_; });
    }
};

TEST_F(CTimerTest, TicksEveryIntervalAfterStartUntilStop)
{
    tools::CTimer timer(2000);
    Count(timer);
    // Its window is message-only: never visible, found among the message-only windows.
    const HWND window = timer.GetAuxiliaryWindow();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr), window);
    platform::AdvanceAndPump(5000);
    EXPECT_EQ(ticks_, 0);  // idle after construction
    timer.Start();
    // One millisecond short of the interval there is no tick; the next millisecond brings it.
    platform::AdvanceAndPump(1999);
    EXPECT_EQ(ticks_, 0);
    platform::AdvanceAndPump(1);
    EXPECT_EQ(ticks_, 1);
    // Ticks fall due at 4000 and 6000 ms after the start, which makes three in all.
    platform::AdvanceAndPump(4000);
    EXPECT_EQ(ticks_, 3);
    timer.Stop();
    platform::AdvanceAndPump(10000);
    EXPECT_EQ(ticks_, 3);
}

TEST_F(CTimerTest, StartingAStartedTimerRestartsItsPeriod)
{
    tools::CTimer timer(2000);
    Count(timer);
    timer.Start();
    platform::AdvanceAndPump(1000);
    // Restarted at 1000 ms, the timer is now due at 3000 and not at 2000. The next two steps reach
    // 2999 and then 3000.
    timer.Start();
    platform::AdvanceAndPump(1999);
    EXPECT_EQ(ticks_, 0);
    platform::AdvanceAndPump(1);
    EXPECT_EQ(ticks_, 1);
}

TEST_F(CTimerTest, ZeroIntervalNeverRuns)
{
    tools::CTimer timer(0);
    Count(timer);
    // SetTimer by itself would raise an interval of 0 to its 10 ms minimum and tick.
    timer.Start();
    platform::AdvanceAndPump(60000);
    timer.Stop();
    EXPECT_EQ(ticks_, 0);
    EXPECT_EQ(timer.GetInterval(), 0u);
}

TEST_F(CTimerTest, OtherTimerIdsEmitNothingAndAnswerOne)
{
    tools::CTimer timer(10000);
    Count(timer);
    const HWND window = timer.GetAuxiliaryWindow();
    // The timer's own id is 1: it emits and answers 0, even though Start was never called. Id 7
    // answers 1 and leaves the count alone.
    EXPECT_EQ(SendMessageW(window, WM_TIMER, 7, 0), 1);
    EXPECT_EQ(SendMessageW(window, WM_TIMER, 1, 0), 0);
    EXPECT_EQ(ticks_, 1);
    PostMessageW(window, WM_TIMER, 7, 0);
    platform::PumpMessages();
    EXPECT_EQ(ticks_, 1);
}

TEST_F(CTimerTest, ADestroyedTimerTicksNoMore)
{
    auto timer = std::make_unique<tools::CTimer>(500);
    Count(*timer);
    const HWND window = timer->GetAuxiliaryWindow();
    timer->Start();
    platform::AdvanceAndPump(500);
    EXPECT_EQ(ticks_, 1);
    // Unlike AdvanceAndPump, this leaves the tick waiting, so the timer is destroyed with one
    // outstanding.
    clock_.Advance(500);  // a tick is due but not yet delivered
    timer.reset();
    platform::AdvanceAndPump(5000);
    EXPECT_EQ(ticks_, 1);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(CTimerTest, ASlotThatStopsTheTimerMakesASingleShot)
{
    tools::CTimer timer(300);
    timer.Tick().connect([&] {
        ++ticks_;
        timer.Stop();
    });
    timer.Start();
    // Ten intervals of 300 ms pass, but stopping from inside the slot leaves one tick.
    platform::AdvanceAndPump(3000);
    EXPECT_EQ(ticks_, 1);
}

}  // namespace
