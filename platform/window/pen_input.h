// The receiving end of pen strokes (platform::input::PenStroke). A tablet's strokes do not become
// window messages: the facility that collects ink (platform/ink) installs itself as the receiver and
// is given each stroke when a message loop retrieves it, with the window under the stroke's first
// point. Without a receiver strokes are dropped.
#pragma once

#include <optional>
#include <vector>

#include "platform/window/messages.h"

namespace platform {

struct PenStrokeEvent {
    HWND window = nullptr;         // under the first point (null: no window there)
    std::vector<POINT> points;     // screen coordinates, at least one
    std::optional<int> gestureId;  // given by the injection; otherwise the receiver recognises the shape
    DWORD time = 0;
};

using PenStrokeReceiver = void (*)(const PenStrokeEvent& stroke);

// Installs the receiver (one at a time; null removes it).
void SetPenStrokeReceiver(PenStrokeReceiver receiver);

}  // namespace platform
