// The clock every time-dependent part of the platform reads: the tick count that timers, double clicks
// and hover run on, and the wall-clock time. Production reads the system; tests install a ManualClock
// and advance it by hand.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual std::uint64_t TickMilliseconds() const = 0;
    // Wall-clock UTC time in milliseconds since 1 January 1970.
    virtual std::int64_t UnixMilliseconds() const = 0;
    // Minutes to add to UTC for local time at that instant.
    virtual int LocalOffsetMinutes(std::int64_t unixMilliseconds) const = 0;
    // Lets time pass on the calling thread (a message loop waiting for its next timer): the system clock
    // sleeps; a manual clock moves forward by that much, as if the thread had slept.
    virtual void Wait(std::uint64_t milliseconds) = 0;
    // Whether the thread may block with nothing due (a message loop with an empty queue and no timer):
    // true for the system clock; false for a manual clock, where nothing could ever wake the thread.
    virtual bool CanBlock() const = 0;
};

class SystemClock final : public Clock {
public:
    std::uint64_t TickMilliseconds() const override;
    std::int64_t UnixMilliseconds() const override;
    int LocalOffsetMinutes(std::int64_t unixMilliseconds) const override;
    void Wait(std::uint64_t milliseconds) override;
    bool CanBlock() const override { return true; }
};

// A clock that moves only when told to. It starts at tick 0, at 2026-01-05 09:30:00 UTC, with local time
// equal to UTC.
class ManualClock final : public Clock {
public:
    std::uint64_t TickMilliseconds() const override { return tick_; }
    std::int64_t UnixMilliseconds() const override { return unix_; }
    int LocalOffsetMinutes(std::int64_t) const override { return offsetMinutes_; }
    void Wait(std::uint64_t milliseconds) override { Advance(milliseconds); }
    bool CanBlock() const override { return false; }

    // Moves both the tick count and the wall clock forward.
    void Advance(std::uint64_t milliseconds)
    {
        tick_ += milliseconds;
        unix_ += static_cast<std::int64_t>(milliseconds);
    }
    void SetTick(std::uint64_t tick) { tick_ = tick; }
    void SetUnixMilliseconds(std::int64_t unixMilliseconds) { unix_ = unixMilliseconds; }
    void SetLocalOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

private:
    std::uint64_t tick_ = 0;
    std::int64_t unix_ = 1767605400000;  // 2026-01-05 09:30:00 UTC
    int offsetMinutes_ = 0;
};

// The clock in use (the system clock unless a test installed another).
Clock& CurrentClock();
void SetCurrentClock(Clock* clock);  // null restores the system clock

// Installs a ManualClock for its lifetime and puts back the previous clock afterwards.
class ScopedManualClock {
public:
    ScopedManualClock();
    ~ScopedManualClock();
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;

    ManualClock& clock() { return clock_; }
    ManualClock* operator->() { return &clock_; }
    void Advance(std::uint64_t milliseconds) { clock_.Advance(milliseconds); }

private:
    ManualClock clock_;
    Clock* previous_;
};

}  // namespace platform

// The tick count in milliseconds, wrapping at 2^32 (about 49.7 days).
DWORD GetTickCount();
ULONGLONG GetTickCount64();
