// Numbers that come from the stage files reach the game as floats; where the
// game cuts one to a whole number (a boss number, a time, a frame count) it
// goes through here, so that a value out of range or not a number cannot
// make the conversion undefined.
#pragma once

#include <cmath>
#include <cstdint>

// Truncated toward zero; NaN gives 0 and values beyond int32 stop at its ends.
inline int32_t TruncToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}
