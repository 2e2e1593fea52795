/*
 * Only checks the pointer; there is no state to change.
 */
#include "platform/com/ole_run.h"

HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_INVALIDARG; }
