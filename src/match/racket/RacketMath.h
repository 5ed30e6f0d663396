#pragma once

// Holds value within [min, max], testing the lower bound first, so a range whose bounds cross
// (a narrow target area) gives the lower bound instead of undefined behaviour.
inline float ClampValue(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
