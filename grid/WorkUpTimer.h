// The work-up flashing of the ladders: every running instance ticks on one 500 ms thread timer that
// all instances share. A tick toggles the phase between 1 and 2; after 60 ticks the instance stops by
// itself. The shared timer exists exactly while at least one instance runs.
#pragma once

#include <list>

#include "platform/window/timers.h"

class WorkUpTimer {
public:
    static constexpr UINT kPeriod = 500;
    // The ticks a run lasts at most.
    static constexpr int kMaxTicks = 60;

    WorkUpTimer() = default;
    WorkUpTimer(const WorkUpTimer&) = delete;
    WorkUpTimer& operator=(const WorkUpTimer&) = delete;
    // Stops the instance: no tick reaches it afterwards.
    virtual ~WorkUpTimer();

    // A running instance counts again from 1; a stopped one joins the shared timer (made by the first
    // running instance) and ticks at once.
    void Start();
    // Only while running: leaves the shared timer (killed by the last running instance), the phase
    // and count become 0, and a last tick lets the owner show the normal look.
    void Stop();
    // While running: the count grows, above 60 the instance stops, otherwise the phase toggles.
    virtual void Tick();

    bool IsRunning() const { return running_; }
    // Ticks since the start; 0 while stopped.
    int GetCount() const { return count_; }
    // 0 off, then 1 and 2 alternately.
    int GetPhase() const { return phase_; }

    // The shared thread timer's id; 0 while no instance runs.
    static UINT_PTR GetSharedTimerId();
    static int GetRunningCount();

private:
    // Out of the list; the last running instance kills the shared timer.
    void Leave();
    static void CALLBACK OnSharedTimer(HWND, UINT, UINT_PTR, DWORD);
    static std::list<WorkUpTimer*>& Running();

    int count_ = 0;
    int phase_ = 0;
    bool running_ = false;
};
