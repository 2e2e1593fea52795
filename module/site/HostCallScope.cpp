/*
 * Counts the open host calls per thread, so nested scopes keep InProgress true until the outermost
 * closes.
 */
#include "module/site/HostCallScope.h"

namespace {

int& OpenCalls()
{
    thread_local int calls = 0;
    return calls;
}

}  // namespace

HostCallScope::HostCallScope() { ++OpenCalls(); }

HostCallScope::~HostCallScope() { --OpenCalls(); }

bool HostCallScope::InProgress() { return OpenCalls() > 0; }
