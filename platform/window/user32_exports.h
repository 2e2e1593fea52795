// What GetProcAddress finds in the system module USER32.DLL: only its two layered-window functions, and
// only while the desktop offers them (the desktop setting layeredWindowFunctions takes them away, as
// on a system without them).
#pragma once

#include "platform/core/types.h"

namespace platform {

// "SetLayeredWindowAttributes" or "UpdateLayeredWindow"; null for any other name.
FARPROC User32Export(LPCSTR name);

}  // namespace platform
