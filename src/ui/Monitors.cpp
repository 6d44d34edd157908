/*
 * Answers placement questions about a screen rectangle through the system's monitor functions.
 */
#include "ui/Monitors.h"

namespace ui {

bool OnSomeMonitor(const RECT& r) { return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr; }

RECT WorkAreaNear(const RECT& r) {
    MONITORINFO info{};
    // GetMonitorInfoA fails unless cbSize is set first.
    info.cbSize = sizeof info;
    RECT work{};
    if (GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) {
        work = info.rcWork;
    } else {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    }
    return work;
}

}  // namespace ui
