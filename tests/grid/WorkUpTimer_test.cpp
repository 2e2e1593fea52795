// The shared work-up timer on the manual clock: one thread timer for every running instance, the run
// of 60 ticks, restarts, and instances that stop or go while the shared timer walks them.
#include "grid/WorkUpTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/window/message_queue.h"
#include "tests/platform/window/window_fixture.h"

namespace {

class CountingTimer : public WorkUpTimer {
public:
    void Tick() override
    {
        WorkUpTimer::Tick();
        ++ticks;
        if (onTick)
            onTick();
    }
    int ticks = 0;
    std::function<void()> onTick;
};

class WorkUpTimerTest : public vexa::test::WindowTest {
protected:
    void Ticks(int n) { platform::AdvanceAndPump(static_cast<std::uint64_t>(n) * WorkUpTimer::kPeriod); }
};

}  // namespace

TEST_F(WorkUpTimerTest, InstancesShareOneThreadTimerThatTheLastToStopKills)
{
    CountingTimer a, b;
    a.Start();
    EXPECT_EQ(a.GetPhase(), 1);  // the first tick at once
    const UINT_PTR shared = WorkUpTimer::GetSharedTimerId();
    EXPECT_NE(shared, 0u);
    b.Start();
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), shared);
    Ticks(1);
    EXPECT_EQ(a.GetPhase(), 2);
    EXPECT_EQ(b.GetPhase(), 2);
    a.Stop();
    EXPECT_EQ(a.GetPhase(), 0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.ticks, 3);  // the start, one period, and the last tick of the stop
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), shared);
    a.Stop();  // stopped already: nothing
    EXPECT_EQ(a.ticks, 3);
    b.Stop();
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), 0u);
    EXPECT_EQ(WorkUpTimer::GetRunningCount(), 0);
}

TEST_F(WorkUpTimerTest, ARunEndsAfterSixtyTicksAndARestartCountsFromTheRestart)
{
    CountingTimer timer;
    timer.Start();
    Ticks(58);
    EXPECT_TRUE(timer.IsRunning());
    Ticks(1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), 0u);

    timer.Start();
    Ticks(30);
    timer.Start();  // running: counts again from 1, no tick
    EXPECT_EQ(timer.GetCount(), 1);
    Ticks(59);
    EXPECT_TRUE(timer.IsRunning());
    Ticks(1);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(WorkUpTimerTest, AnInstanceThatStopsOrGoesDuringTheWalkIsTickedNoMore)
{
    CountingTimer first;
    auto second = std::make_unique<CountingTimer>();
    CountingTimer third;
    first.Start();
    second->Start();
    third.Start();
    // The first stops the third and destroys the second inside its tick.
    first.onTick = [&] {
        third.Stop();
        second.reset();
    };
    const int before = third.ticks;
    Ticks(1);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third.ticks, before + 1);  // the last tick of its stop only
    EXPECT_FALSE(third.IsRunning());
    first.onTick = nullptr;
    first.Stop();
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), 0u);

    // Destroyed while running: the shared timer goes with the last instance.
    {
        CountingTimer gone;
        gone.Start();
    }
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), 0u);
    Ticks(2);
}
