// The free-threaded marshaler: an object that another object aggregates so that callers in other
// apartments reach it directly instead of through a proxy. This layer has one apartment and no
// proxies, so the marshaler is an inner object that answers IMarshal (with no methods of its own) and
// lets the outer object be asked for it.
#pragma once

#include "platform/com/unknown.h"

struct IMarshal : IUnknown {
protected:
    ~IMarshal() = default;
};
DEFINE_INTERFACE_IID(IMarshal, "00000003-0000-0000-C000-000000000046");

// *marshaler is the inner (non-delegating) IUnknown with one reference; its IMarshal delegates
// reference counting and queries to outer (to the inner object itself when outer is null). E_POINTER
// for a null result pointer.
HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler);
