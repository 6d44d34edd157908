#include "support/base/VnDpi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int ScaleFromDesignDpi(int value, int dpi) {
    const int64_t scaled = static_cast<int64_t>(value) * dpi;
    const int64_t half = scaled < 0 ? -(kDesignDpi / 2) : kDesignDpi / 2;
    const int64_t result = (scaled + half) / kDesignDpi;  // truncates toward zero
    return static_cast<int>(std::clamp<int64_t>(result, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}
