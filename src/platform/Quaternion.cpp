/*
 * Builds, combines and reads rotations, with angles in degrees at the interface and radians
 * inside. Euler() and EulerAngles() share one turning order and must change together. Rotating
 * vectors and reading angles assume a quaternion of length 1.
 */
#include "platform/Quaternion.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into 0 up to, but not including, 360: -90 gives 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Quaternion Normalize(Quaternion q) {
    float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (m < 1e-20f) return {};
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// The turn about an axis already of length 1 (normalizing one changes no bit of it).
Quaternion UnitAxisTurn(float degrees, Vector3 n) {
    // A quaternion holds half the angle: 90 degrees about y gives y and w of about 0.7071.
    float half = degrees * DegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return {};
    return UnitAxisTurn(degrees, n);
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Rotation about z first, then x, then y: q = qy * qx * qz.
    return UnitAxisTurn(yDegrees, Vector3::Up()) * UnitAxisTurn(xDegrees, Vector3::Right()) *
           UnitAxisTurn(zDegrees, Vector3::Forward());
}

// The order matters: a * b turns by b first, then by a.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vector3 u{q.x, q.y, q.z};
    // For 90 degrees about y and v = (0,0,1), t is (1.414,0,0); the sum below then gives (1,0,0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return {};
    // up need not be at right angles to forward; it only fixes the roll, and u is recomputed from
    // f and r.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // forward parallel to up: any right will do.
        r = Vector3::Cross(Vector3::Forward(), f).Normalized();
        if (r.SqrMagnitude() == 0.0f) r = Vector3::Right();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    float trace = m00 + m11 + m22;
    // Each branch takes the root for a component that is well away from zero, so s, four times
    // that component, is a sound divisor. Looking along (0,0,-1) gives trace -1 and takes the m11
    // branch: s = 4, y = 1, w = 0.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin gives NaN.
    sinX = sinX > 1.0f ? 1.0f : (sinX < -1.0f ? -1.0f : sinX);
    float ex = std::asin(sinX);
    float ey, ez;
    // Fails within about 0.26 degrees of straight up or down, where y and z turn about the same
    // line.
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: put the whole turn into y.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    // Wrapping means a pitch of -30 reads as 330.
    return {Wrap360(ex * RadToDeg), Wrap360(ey * RadToDeg), Wrap360(ez * RadToDeg)};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Zero length, and NaN too, fails this test and gives the identity.
    return m > 0.0f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
}

Vector3 Quaternion::Rotate(Vector3 v) const { return *this * v; }

}  // namespace platform
