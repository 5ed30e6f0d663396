#pragma once

#include <cmath>

#include "platform/Vector3.h"

namespace platform {

// A rotation as a unit quaternion (w + xi + yj + zk). Identity by default.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation of `degrees` about a unit axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float half = degrees * 0.017453292f * 0.5f;
        const float s = std::sin(half);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr bool operator==(const Quaternion& o) const = default;

    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }

    Quaternion Normalized() const {
        const float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 0.0f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }

    // The vector turned by this rotation.
    constexpr Vector3 Rotate(const Vector3& v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
};

}  // namespace platform
