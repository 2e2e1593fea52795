#include "grid/WorkUpTimer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

UINT_PTR sharedTimer = 0;

}  // namespace

std::list<WorkUpTimer*>& WorkUpTimer::Running()
{
    static std::list<WorkUpTimer*> running;
    return running;
}

UINT_PTR WorkUpTimer::GetSharedTimerId() { return sharedTimer; }

int WorkUpTimer::GetRunningCount() { return static_cast<int>(Running().size()); }

WorkUpTimer::~WorkUpTimer()
{
    // The derived part is gone: leave the list without the last tick.
    if (running_)
        Leave();
}

void WorkUpTimer::Leave()
{
    running_ = false;
    Running().remove(this);
    if (Running().empty() && sharedTimer)
        KillTimer(nullptr, std::exchange(sharedTimer, 0));
}

void WorkUpTimer::Start()
{
    if (running_) {
        count_ = 1;
        return;
    }
    if (Running().empty())
        sharedTimer = SetTimer(nullptr, 0, kPeriod, &WorkUpTimer::OnSharedTimer);
    running_ = true;
    Running().push_back(this);
    count_ = 1;
    Tick();
}

void WorkUpTimer::Stop()
{
    if (!running_)
        return;
    Leave();
    phase_ = 0;
    count_ = 0;
    Tick();
}

void WorkUpTimer::Tick()
{
    if (!running_)
        return;
    if (++count_ > kMaxTicks) {
        Stop();
        return;
    }
    phase_ = phase_ == 1 ? 2 : 1;
}

void CALLBACK WorkUpTimer::OnSharedTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // A tick may stop its own instance or another: each is ticked only while it is still listed.
    const std::vector<WorkUpTimer*> walk(Running().begin(), Running().end());
    for (WorkUpTimer* timer : walk)
        if (std::find(Running().begin(), Running().end(), timer) != Running().end())
            timer->Tick();
}
