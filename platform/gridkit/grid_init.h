// The kit's start and end for the process: the module that uses it starts it once, with a value the
// kit keeps and the factory of its cell controls (owned by the kit from then on), and ends it when the
// module goes. Ending deletes the factory; starting again replaces the factory of an earlier start.
#pragma once

#include "platform/core/types.h"

class CGXControlFactory {
public:
    virtual ~CGXControlFactory() = default;
};

void GXInit(UINT value, CGXControlFactory* factory, void* reserved1, void* reserved2);
void GXTerminate();

namespace platform::gridkit {

// What the last GXInit gave, until GXTerminate: whether the kit runs, its value and its factory.
bool IsInitialized();
UINT InitValue();
const CGXControlFactory* ControlFactory();

}  // namespace platform::gridkit
