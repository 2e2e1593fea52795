// OleRun: puts an object into its running state. Objects of this layer run from their creation, so
// any object answers S_OK; a null object is E_INVALIDARG.
#pragma once

#include "platform/com/unknown.h"

HRESULT OleRun(IUnknown* object);
