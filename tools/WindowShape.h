// Window shapes: a window's region from a closed outline of points in its client coordinates.
#pragma once

#include <span>

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

// Traces the outline as a path on the window's DC and makes the path's region the window's region
// (without redrawing; the window owns the region). Nothing happens without a window or points.
void SetWindowOutline(HWND window, std::span<const POINT> outline);
