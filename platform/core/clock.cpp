/*
 * Answers time queries through one replaceable pointer: both tick functions ask CurrentClock,
 * which returns the installed clock or, when the pointer is null, a shared SystemClock.
 * ScopedManualClock puts its own clock into the pointer and later restores the one it found, so
 * nested scopes must end in reverse order.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

// Returns a reference to the pointer, so that callers can also assign through it.
Clock*& Installed()
{
    static Clock* clock = nullptr;
    return clock;
}

SystemClock& System()
{
    static SystemClock clock;
    return clock;
}

}  // namespace

std::uint64_t SystemClock::TickMilliseconds() const
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::int64_t SystemClock::UnixMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::LocalOffsetMinutes(std::int64_t unixMilliseconds) const
{
    const std::time_t t = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC: 3600 gives 60 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

void SystemClock::Wait(std::uint64_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Clock& CurrentClock()
{
    Clock* c = Installed();
    return c ? *c : System();
}

void SetCurrentClock(Clock* clock) { Installed() = clock; }

ScopedManualClock::ScopedManualClock() : previous_(Installed()) { Installed() = &clock_; }

ScopedManualClock::~ScopedManualClock() { Installed() = previous_; }

}  // namespace platform

// The cast keeps the low 32 bits, which makes the count wrap.
DWORD GetTickCount() { return static_cast<DWORD>(platform::CurrentClock().TickMilliseconds()); }

ULONGLONG GetTickCount64() { return platform::CurrentClock().TickMilliseconds(); }
