/*
 * Builds critical sections on a heap-allocated recursive mutex and the interlocked calls on
 * sequentially consistent atomic builtins. A section must be initialized before use: without its
 * mutex, entering and leaving do nothing and TryEnterCriticalSection answers FALSE.
 */
#include "platform/core/sync.h"

void InitializeCriticalSection(CRITICAL_SECTION* cs)
{
    // A section that already has a mutex keeps it.
    if (cs && !cs->mutex)
        cs->mutex = new std::recursive_mutex;
}

void DeleteCriticalSection(CRITICAL_SECTION* cs)
{
    if (cs) {
        delete cs->mutex;
        cs->mutex = nullptr;
    }
}

void EnterCriticalSection(CRITICAL_SECTION* cs)
{
    if (cs && cs->mutex)
        cs->mutex->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* cs)
{
    if (cs && cs->mutex)
        cs->mutex->unlock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) { return cs && cs->mutex && cs->mutex->try_lock(); }

LONG InterlockedIncrement(volatile LONG* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(volatile LONG* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchange(volatile LONG* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand)
{
    // The builtin stores the value it found in expected when the comparison fails; when it
    // succeeds, expected already equals it. Either way this is the previous value.
    LONG expected = comparand;
    __atomic_compare_exchange_n(target, &expected, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return expected;
}
LONG InterlockedExchangeAdd(volatile LONG* target, LONG value)
{
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
