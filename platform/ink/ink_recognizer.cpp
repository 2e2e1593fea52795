/*
 * Classes a stroke as a left or right flick from its first and last points alone, ignoring the
 * path between them.
 */
#include "platform/ink/ink_recognizer.h"

#include <cstdlib>

namespace platform::ink {

std::optional<LONG> RecogniseGesture(const std::vector<POINT>& points)
{
    if (points.size() < 2)
        return std::nullopt;
    const long long dx = static_cast<long long>(points.back().x) - points.front().x;
    const long long dy = static_cast<long long>(points.back().y) - points.front().y;
    // Doubling dy keeps the slope test in integers: with dx 200, dy 100 passes and 101 does not.
    if (std::llabs(dx) < kFlickDistance || 2 * std::llabs(dy) > std::llabs(dx))
        return std::nullopt;
    return dx < 0 ? kInkGestureFlickLeft : kInkGestureFlickRight;
}

}  // namespace platform::ink
