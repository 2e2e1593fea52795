// The calling thread's last-error code, set by the calls that report failure through it.
#pragma once

#include "platform/core/types.h"

DWORD GetLastError();
void SetLastError(DWORD error);
