// The single-threaded apartment of a COM object: the thread that created it. An object that a host
// calls keeps an ApartmentGuard and begins each of its methods with Check(), so that a call from
// another thread is answered RPC_E_WRONG_THREAD, as COM answers a call into an apartment that was not
// marshalled there, instead of running on state that only its own thread may touch. Reference counts
// (AddRef, Release) have no HRESULT to refuse with: they too belong to the creating thread.
#pragma once

#include <thread>

#include "platform/core/hresult.h"

namespace platform {

class ApartmentGuard {
public:
    ApartmentGuard() : owner_(std::this_thread::get_id()) {}

    // S_OK on the thread that created the guard, RPC_E_WRONG_THREAD on any other.
    HRESULT Check() const { return std::this_thread::get_id() == owner_ ? S_OK : RPC_E_WRONG_THREAD; }

private:
    std::thread::id owner_;
};

}  // namespace platform
