// The collector's recognition of a stroke: a flick is a straight, mostly horizontal stroke. From its
// first to its last point it travels at least kFlickDistance pixels sideways and at most half as far
// up or down; to the left it is kInkGestureFlickLeft, to the right kInkGestureFlickRight. Every other
// shape is no gesture.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/ink/ink_collector.h"

namespace platform::ink {

constexpr LONG kFlickDistance = 20;

std::optional<LONG> RecogniseGesture(const std::vector<POINT>& points);

}  // namespace platform::ink
