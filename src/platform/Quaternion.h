#pragma once

#include "platform/Vector.h"

namespace platform {

// A unit rotation. Euler angles are in degrees and apply z, then x, then y (the order the
// scenes' authored rotations use), in the left-handed world of Vector3.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Looks along forward with up as close to upwards as possible; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Degrees in [0, 360).
    Vector3 EulerAngles() const;

    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    // Unit length again after accumulated rounding; identity for a zero quaternion.
    Quaternion Normalized() const;
    // The vector turned by this rotation.
    Vector3 Rotate(Vector3 v) const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace platform
