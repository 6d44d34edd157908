// Where a window may stand: the monitors and their work areas.
#pragma once

#include <windows.h>

namespace ui {

// True when some part of `r` (screen pixels) lies on a monitor.
bool OnSomeMonitor(const RECT& r);
// The work area of the monitor nearest to `r` (the primary one's when that cannot be told).
RECT WorkAreaNear(const RECT& r);

}  // namespace ui
