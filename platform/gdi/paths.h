// Paths: while a path is open (BeginPath), the line and polygon calls record figures instead of drawing.
#pragma once

#include "platform/gdi/device_context.h"

namespace platform::gdi {

bool IsRecordingPath(DeviceContext& dc);
// Each answers whether the call was recorded (a path is open).
bool RecordPathMove(DeviceContext& dc, POINT to);
bool RecordPathLine(DeviceContext& dc, POINT to);
bool RecordPathPolygon(DeviceContext& dc, const POINT* points, int count);

}  // namespace platform::gdi
