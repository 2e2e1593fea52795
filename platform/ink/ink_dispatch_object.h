// A small automation object of the ink layer: named read-only LONG properties answered through
// GetIDsOfNames and Invoke (DISPATCH_PROPERTYGET). The gesture objects (Id) and the cursor (Id) of the
// Gesture event are made of it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/com/dispatch.h"

namespace platform::ink {

// A new object with one reference, holding the properties in order (DISPID 1, 2, ...); null when
// memory runs out.
IDispatch* MakeInkDispatchObject(std::vector<std::pair<std::wstring, LONG>> properties);

}  // namespace platform::ink
