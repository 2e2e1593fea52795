// The identities of the calling process and thread.
#pragma once

#include "platform/core/types.h"

DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
