/*
 * Keeps window and thread timers in one shared list and works out on demand which of them owe a
 * WM_TIMER. Nothing runs in the background: NextTimerMessage reads the clock, lets Update mark
 * what has come due, then picks one ready timer and builds its message. SetTimer and KillTimer
 * edit the same list, which has no lock, so callers must stay on one thread.
 */
#include "platform/window/timers.h"

#include <algorithm>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/last_error.h"
#include "platform/window/mouse.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

// The pair of hwnd and id identifies a timer. After Update, nextDue lies ahead of the clock even
// while ready is set.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    TIMERPROC procedure;
    std::uint64_t nextDue;
    bool ready;
    std::uint64_t readySince;  // the due time at which it became ready (orders ready timers)
    std::uint64_t order;       // creation order (breaks ties)
};

struct Timers {
    std::vector<Timer> list;
    std::uint64_t nextOrder = 0;
    UINT_PTR nextThreadId = 1;
};

Timers& TheTimers()
{
    static Timers timers;
    return timers;
}

std::uint64_t Now() { return CurrentClock().TickMilliseconds(); }

// The pointer leads into the vector, so adding or erasing a timer invalidates it.
Timer* Find(HWND hwnd, UINT_PTR id)
{
    for (Timer& t : TheTimers().list)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

// Marks the timers whose due time has come ready, keeping each one in its phase.
void Update(std::uint64_t now)
{
    for (Timer& t : TheTimers().list) {
        if (now < t.nextDue)
            continue;
        // A timer that is still ready keeps its first readySince, so further missed periods do not
        // push it behind others.
        if (!t.ready) {
            t.ready = true;
            t.readySince = t.nextDue;
        }
        // Skips all missed periods at once: with period 100, nextDue 1000 and now 1250 it adds 100
        // * (2 + 1), giving 1300. The clamp in SetTimer keeps the divisor above zero.
        t.nextDue += static_cast<std::uint64_t>(t.period) * ((now - t.nextDue) / t.period + 1);
    }
}

}  // namespace

namespace internal {

bool NextTimerMessage(const MessageFilter& filter, bool remove, MSG* out)
{
    const std::uint64_t now = Now();
    Update(now);
    Timer* best = nullptr;
    for (Timer& t : TheTimers().list) {
        if (!t.ready || !filter.Matches(t.hwnd, WM_TIMER))
            continue;
        if (!best || t.readySince < best->readySince || (t.readySince == best->readySince && t.order < best->order))
            best = &t;
    }
    if (!best)
        return false;
    POINT pt{};
    GetCursorPos(&pt);
    *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->procedure), static_cast<DWORD>(now), pt};
    // Without remove the timer stays ready, so a peek leaves its message to be retrieved later.
    if (remove)
        best->ready = false;
    return true;
}

std::optional<std::uint64_t> NextTimerDue()
{
    std::optional<std::uint64_t> due;
    for (const Timer& t : TheTimers().list)
        if (!due || t.nextDue < *due)
            due = t.nextDue;
    return due;
}

bool IsTimerProcedure(HWND hwnd, UINT_PTR id, TIMERPROC procedure)
{
    const Timer* t = Find(hwnd, id);
    return t && t->procedure == procedure;
}

void ForgetWindowTimers(HWND hwnd)
{
    auto& list = TheTimers().list;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Timer& t) { return t.hwnd == hwnd; }), list.end());
}

void ResetTimers()
{
    TheTimers().list.clear();
    TheTimers().nextThreadId = 1;
}

}  // namespace internal

}  // namespace platform

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC timerProc)
{
    using platform::Timer;
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    auto& timers = platform::TheTimers();
    const std::uint64_t now = platform::Now();
    // An unknown thread timer id is replaced by the next counter value that is neither 0 nor in
    // use.
    if (!hwnd && !platform::Find(nullptr, id)) {
        do {
            id = timers.nextThreadId++;
        } while (id == 0 || platform::Find(nullptr, id));
    }
    if (Timer* t = platform::Find(hwnd, id)) {
        t->period = elapse;
        t->procedure = timerProc;
        t->nextDue = now + elapse;
        t->ready = false;
    } else {
        timers.list.push_back(Timer{hwnd, id, elapse, timerProc, now + elapse, false, 0, timers.nextOrder++});
    }
    // A window timer may have id 0, but 0 tells the caller of failure, so 1 is answered instead.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& list = platform::TheTimers().list;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const platform::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == list.end())
        return FALSE;
    list.erase(it);
    return TRUE;
}
