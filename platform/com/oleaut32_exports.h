// What GetProcAddress finds in the system module OLEAUT32.DLL: the type-library calls that a module
// looks up by name at run time.
#pragma once

#include "platform/core/types.h"

namespace platform {

// "UnRegisterTypeLib"; null for any other name.
FARPROC OleAut32Export(LPCSTR name);

}  // namespace platform
