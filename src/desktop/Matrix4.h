#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "platform/Camera.h"
#include "platform/Transform.h"
#include "platform/Vector.h"

namespace desktop {

// A 4 x 4 matrix in OpenGL's column-major order: m[column * 4 + row].
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* Data() const { return m.data(); }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
        Matrix4 r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += a.At(row, k) * b.At(k, col);
                r.At(row, col) = s;
            }
        }
        return r;
    }

    platform::Vector3 TransformPoint(platform::Vector3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }

    static Matrix4 Columns(platform::Vector3 x, platform::Vector3 y, platform::Vector3 z, platform::Vector3 origin) {
        Matrix4 r;
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1};
        return r;
    }

    // Local → world of a transform, read off the host's own point mapping so parenting, rotation
    // and scale match what the game computes.
    static Matrix4 World(const platform::Transform& t) {
        platform::Vector3 o = t.TransformPoint({0, 0, 0});
        return Columns(t.TransformPoint({1, 0, 0}) - o, t.TransformPoint({0, 1, 0}) - o, t.TransformPoint({0, 0, 1}) - o, o);
    }

    // World → camera space (x right, y up, z forward). Cameras ignore scale, as the host's
    // screen mapping does.
    static Matrix4 View(const platform::Transform& camera) {
        platform::Vector3 right = camera.Right();
        platform::Vector3 up = camera.Up();
        platform::Vector3 forward = camera.Forward();
        platform::Vector3 p = camera.Position();
        Matrix4 r;
        r.m = {right.x, up.x, forward.x, 0, right.y, up.y, forward.y, 0, right.z, up.z, forward.z, 0,
               -platform::Vector3::Dot(right, p), -platform::Vector3::Dot(up, p), -platform::Vector3::Dot(forward, p), 1};
        return r;
    }

    // Camera space → clip space, matching Camera::WorldToViewportPoint. The world and camera space
    // are left-handed with z forward, as OpenGL's clip space is, so nothing is mirrored.
    static Matrix4 Projection(const platform::Camera& camera) {
        const float n = camera.NearClipPlane();
        const float f = camera.FarClipPlane();
        const float aspect = camera.Aspect();
        Matrix4 r;
        r.m.fill(0.0f);
        if (camera.Orthographic()) {
            const float h = camera.OrthographicSize();
            r.At(0, 0) = 1.0f / (h * aspect);
            r.At(1, 1) = 1.0f / h;
            r.At(2, 2) = 2.0f / (f - n);
            r.At(2, 3) = -(f + n) / (f - n);
            r.At(3, 3) = 1.0f;
            return r;
        }
        const float t = std::tan(camera.FieldOfView() * std::numbers::pi_v<float> / 360.0f);
        r.At(0, 0) = 1.0f / (t * aspect);
        r.At(1, 1) = 1.0f / t;
        r.At(2, 2) = (f + n) / (f - n);
        r.At(2, 3) = -2.0f * f * n / (f - n);
        r.At(3, 2) = 1.0f;
        return r;
    }

    // The inverse transpose of the upper 3 x 3 (normals under non-uniform scale), as columns.
    std::array<float, 9> NormalMatrix() const {
        const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
        const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
        const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
        const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        const float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
        // Cofactor matrix (the inverse transposed, times det), stored by columns.
        return {(e * i - f * h) * s, -(b * i - c * h) * s, (b * f - c * e) * s,
                -(d * i - f * g) * s, (a * i - c * g) * s, -(a * f - c * d) * s,
                (d * h - e * g) * s, -(a * h - b * g) * s, (a * e - b * d) * s};
    }
};

}  // namespace desktop
