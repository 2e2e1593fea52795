/*
 * Keeps the one installed pen stroke receiver and hands it each stroke with the window under its
 * first point.
 */
#include "platform/window/pen_input.h"

#include "platform/window/input_state.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

PenStrokeReceiver& Receiver()
{
    static PenStrokeReceiver receiver = nullptr;
    return receiver;
}

}  // namespace

void SetPenStrokeReceiver(PenStrokeReceiver receiver) { Receiver() = receiver; }

namespace internal {

void DeliverPenStroke(const RawInput& raw)
{
    // Without this test front() would read an empty vector, or a null function would be called.
    if (raw.stroke.empty() || !Receiver())
        return;
    PenStrokeEvent stroke;
    stroke.window = HitTestScreen(raw.stroke.front()).hwnd;
    stroke.points = raw.stroke;
    stroke.gestureId = raw.gestureId;
    stroke.time = raw.time;
    Receiver()(stroke);
}

}  // namespace internal

}  // namespace platform
