#include "support/base/VnDpi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int ScaleBetweenDpi(int value, int fromDpi, int toDpi) {
    if (fromDpi <= 0) return value;
    const int64_t scaled = static_cast<int64_t>(value) * toDpi;
    const int64_t half = scaled < 0 ? -(fromDpi / 2) : fromDpi / 2;
    const int64_t result = (scaled + half) / fromDpi;  // truncates toward zero
    return static_cast<int>(std::clamp<int64_t>(result, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int ScaleFromDesignDpi(int value, int dpi) { return ScaleBetweenDpi(value, kDesignDpi, dpi); }
