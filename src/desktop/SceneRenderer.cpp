/*
 * Draws the scene with OpenGL, one camera after another. Render has Collect sort the active
 * objects into solids, see-through shapes, lines and bursts, then DrawCamera draws those lists for
 * each camera by depth. The order within a camera matters: solids write depth first, see-through
 * shapes follow from far to near, and ribbons and sparks come last from a vertex stream rebuilt on
 * the CPU for that camera. The lists hold pointers into the scene, so its components must outlive
 * the Render call that collected them.
 */
#include "desktop/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "desktop/SceneWalk.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/LineDisplay.h"
#include "platform/Log.h"
#include "platform/ParticleSwitch.h"
#include "platform/Renderer.h"

namespace desktop {
namespace {

using platform::Color;
using platform::Vector3;

// Normals go through uNormal instead of uModel, because a non-uniform scale would tilt them off
// their surface. The world position is passed on so that the fragment stage can tell which side of
// a face the eye is on.
const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
    vNormal = uNormal * aNormal;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// One light from above and behind the viewer, soft: its light wraps a little round the shaded
// side, and the ambient is a touch brighter on faces turned up (the hall's lit ceiling) than on
// faces turned down (the floor's bounce), so solids read as solids without hard black sides.
// Faces seen from behind (a plane from below) are lit as their front.
const char* LitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    float diffuse = max((dot(n, uLight) + 0.3) / 1.3, 0.0);
    float ambient = mix(0.5, 0.6, 0.5 + 0.5 * n.y);
    fragColor = vec4(uColor.rgb * min(ambient + 0.42 * diffuse, 1.0), uColor.a);
}
)";

// Positions arrive in world space, already turned towards the viewer, so one matrix serves the
// whole stream.
const char* UnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* UnlitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Towards the light: above, a little to the left and behind a camera that looks along +z.
const Vector3 LightDirection = Vector3{-0.3f, 1.0f, -0.6f}.Normalized();

// A burst: this many sparks thrown out to BurstRadius metres over each play of the effect.
constexpr int BurstSparks = 14;
constexpr float BurstRadius = 0.6f;
// Half the side of a new spark's square at scale 1: BuildBursts sets the corners this far either
// way from the centre.
constexpr float SparkSize = 0.07f;
// Sparks of a burst without a renderer of its own: a warm white.
constexpr Color SparkColor{1.0f, 0.9f, 0.55f, 1.0f};

// t is not clamped; the ribbons pass fractions from 0 to 1.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(LitVertex, LitFragment, "lit shape"), unlit_(UnlitVertex, UnlitFragment, "line and spark") {
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records this layout together with the buffer bound at this moment, so
    // streamVbo_ has to be bound before the call.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
    stream_.reserve(4096);
}

// Deleting these needs the OpenGL context to be still current.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &streamVao_);
}

// Refills every list from the scene. One object can land in several of them, for instance as a
// shape and as a burst.
void SceneRenderer::Collect(platform::Host& host) {
    cameras_.clear();
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    bursts_.clear();
    WalkActiveObjects(host, [&](platform::GameObject& o) {
        if (auto* camera = o.GetComponent<platform::Camera>(); camera && camera->IsActiveAndEnabled()) cameras_.push_back(camera);
        auto* renderer = o.GetComponent<platform::Renderer>();
        const bool drawn = renderer && renderer->IsVisible();
        if (drawn && !renderer->MeshName().empty()) {
            Color c = renderer->GetColor();
            // Fully clear shapes are dropped here. Alpha of 1 or more counts as solid, anything
            // between as see-through, which decides the pass and the sorting.
            if (c.a > 0.0f) {
                ShapeItem item{Matrix4::World(o.GetTransform()), shapes_.Resolve(renderer->MeshName()), c, o.GetTransform().Position()};
                (c.a >= 1.0f ? opaque_ : transparent_).push_back(item);
            }
        }
        if (auto* line = o.GetComponent<platform::LineDisplay>(); line && line->IsActiveAndEnabled() && line->PositionCount() >= 2) {
            lines_.push_back(line);
        }
        if (auto* burst = o.GetComponent<platform::ParticleSwitch>(); burst && burst->IsActiveAndEnabled() && burst->IsPlaying()) {
            // A visible renderer tints the sparks even when it names no mesh.
            bursts_.push_back({burst, Matrix4::World(o.GetTransform()), drawn ? renderer->GetColor() : SparkColor});
        }
        return false;
    });
    // A later camera clears its own rectangle and so covers earlier ones there. The sort is
    // stable, so cameras of equal depth keep the order in which the walk met them.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const platform::Camera* a, const platform::Camera* b) { return a->Depth() < b->Depth(); });
}

void SceneRenderer::Render(platform::Host& host) {
    const int w = host.ScreenWidth();
    const int h = host.ScreenHeight();
    stats_ = {};
    Collect(host);
    // Clearing obeys the scissor, so one left on from earlier drawing would limit the clear below
    // to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    // A first camera over the whole screen clears it itself; a software renderer pays for every
    // pixel cleared twice.
    const bool covered = !cameras_.empty() && [&] {
        const platform::Rect r = cameras_.front()->PixelRect();
        return r.x <= 0.0f && r.y <= 0.0f && r.XMax() >= static_cast<float>(w) && r.YMax() >= static_cast<float>(h);
    }();
    if (!covered || !lit_.Valid() || !unlit_.Valid()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Without both shader programs nothing can be drawn, and the screen stays at the black just
    // cleared.
    if (!lit_.Valid() || !unlit_.Valid()) return;
    for (const platform::Camera* camera : cameras_) DrawCamera(*camera, w, h);
    // OpenGL state belongs to the context, so the last camera's scissor, blending and depth test
    // would otherwise carry over into whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, w, h);
    glBindVertexArray(0);
}

void SceneRenderer::DrawCamera(const platform::Camera& camera, int screenWidth, int screenHeight) {
    const float n = camera.NearClipPlane();
    const float f = camera.FarClipPlane();
    const platform::Rect r = camera.PixelRect();
    // Perspective needs a near plane above zero, while an orthographic camera may have it at or
    // behind the eye. The comparisons are negated so that a NaN fails them too.
    if (!(f > n) || (!camera.Orthographic() && !(n > 0.0f)) || !(r.width >= 1.0f) || !(r.height >= 1.0f)) {
        const std::string& name = camera.GetGameObject().Name();
        // The set remembers names already reported, so a bad camera logs once and not every frame.
        if (badCameras_.insert(name).second) {
            platform::Log::Error("SceneRenderer: camera '" + name + "' has an empty view (near " + std::to_string(n) + ", far " +
                                 std::to_string(f) + ", " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                                 " pixels); it draws nothing");
        }
        return;
    }
    ++stats_.cameras;
    const int x = static_cast<int>(std::lround(r.x));
    const int y = static_cast<int>(std::lround(r.y));
    const int cw = static_cast<int>(std::lround(r.width));
    const int ch = static_cast<int>(std::lround(r.height));
    glViewport(x, y, cw, ch);
    // A viewport may reach past the screen (the projection still follows the camera's own
    // rectangle); only the part on screen is cleared.
    const int sx = std::clamp(x, 0, screenWidth);
    const int sy = std::clamp(y, 0, screenHeight);
    glEnable(GL_SCISSOR_TEST);
    // Both edges are clamped before subtracting, so the size cannot go negative. On a 540 wide
    // screen, x = -20 with width 600 gives 0 to 540; x = 600 with width 100 gives 540 to 540, an
    // empty box.
    glScissor(sx, sy, std::clamp(x + cw, 0, screenWidth) - sx, std::clamp(y + ch, 0, screenHeight) - sy);
    const Color bg = camera.BackgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Read from right to left: world to camera space, then camera to clip space.
    const Matrix4 viewProjection = Matrix4::Projection(camera) * Matrix4::View(camera.GetTransform());
    const Vector3 eye = camera.GetTransform().Position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Back faces are kept, since the lit shader turns their normals to the eye and a plane has to
    // show from below.
    glDisable(GL_CULL_FACE);
    // Near solids first, so the depth test spares the shading of what they hide.
    std::sort(opaque_.begin(), opaque_.end(), [&](const ShapeItem& a, const ShapeItem& b) {
        // Distances depend on the eye, so the lists are sorted again for every camera. Squared
        // lengths give the same order without a root.
        return (a.centre - eye).SqrMagnitude() < (b.centre - eye).SqrMagnitude();
    });
    DrawShapes(viewProjection, eye, false);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solids hide what lies behind them, but no longer written: a
    // see-through surface must not block what is blended after it.
    glDepthMask(GL_FALSE);
    std::sort(transparent_.begin(), transparent_.end(), [&](const ShapeItem& a, const ShapeItem& b) {
        // Farthest first, because blending lays each shape over what is already in the frame.
        return (a.centre - eye).SqrMagnitude() > (b.centre - eye).SqrMagnitude();
    });
    DrawShapes(viewProjection, eye, true);

    // Ribbons and sparks face the current viewer, so another camera's vertices cannot be reused.
    stream_.clear();
    BuildRibbons(eye);
    BuildBursts(camera);
    DrawColorTriangles(viewProjection);
    // Clearing depth obeys this mask; left off, the next camera would keep this one's depths.
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawShapes(const Matrix4& viewProjection, Vector3 eye, bool transparent) {
    const std::vector<ShapeItem>& items = transparent ? transparent_ : opaque_;
    if (items.empty()) return;
    lit_.Use();
    // Uniform locations are looked up once per pass and not once per shape.
    const int mvp = lit_.Uniform("uMvp");
    const int model = lit_.Uniform("uModel");
    const int normal = lit_.Uniform("uNormal");
    const int color = lit_.Uniform("uColor");
    glUniform3f(lit_.Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform3f(lit_.Uniform("uLight"), LightDirection.x, LightDirection.y, LightDirection.z);
    for (const ShapeItem& item : items) {
        const Matrix4 m = viewProjection * item.world;
        const auto normalMatrix = item.world.NormalMatrix();
        glUniformMatrix4fv(mvp, 1, GL_FALSE, m.Data());
        glUniformMatrix4fv(model, 1, GL_FALSE, item.world.Data());
        glUniformMatrix3fv(normal, 1, GL_FALSE, normalMatrix.data());
        glUniform4f(color, item.color.r, item.color.g, item.color.b, item.color.a);
        shapes_.Draw(item.shape);
        // Counts draws, so a shape drawn for two cameras counts twice.
        ++stats_.shapes;
    }
}

// Turns each line segment into a flat strip of two triangles that faces the eye, appended to
// stream_ in world space.
void SceneRenderer::BuildRibbons(Vector3 eye) {
    auto put = [&](Vector3 p, Color c) { stream_.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}}); };
    for (const platform::LineDisplay* line : lines_) {
        const auto points = line->Positions();
        const platform::Transform& t = line->GetTransform();
        const std::size_t count = points.size();
        // Local points go through the line's transform; world points are used as they are.
        auto at = [&](std::size_t i) { return line->UseWorldSpace() ? points[i] : t.TransformPoint(points[i]); };
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const Vector3 a = at(i);
            const Vector3 b = at(i + 1);
            // Widths and colours run from the first point to the last.
            const float ta = static_cast<float>(i) / static_cast<float>(count - 1);
            // Fractions go by point index, not by length: with four points the segments run 0 to
            // 1/3, 1/3 to 2/3 and 2/3 to 1. The loop body needs two points, so count - 1 is at
            // least 1.
            const float tb = static_cast<float>(i + 1) / static_cast<float>(count - 1);
            // The cross product is at right angles to both the segment and the line of sight, so
            // widening along it shows the strip's full width.
            const Vector3 side = Vector3::Cross(b - a, eye - a).Normalized();
            // A segment of no length, or one aimed straight at the eye, has no sideways direction
            // and is left out.
            if (side.SqrMagnitude() == 0.0f) continue;
            // Half the width goes to each side: from 0.2 to 0.1, the midpoint gets 0.5 * 0.15 =
            // 0.075.
            const float wa = 0.5f * (line->StartWidth() + (line->EndWidth() - line->StartWidth()) * ta);
            const float wb = 0.5f * (line->StartWidth() + (line->EndWidth() - line->StartWidth()) * tb);
            const Color ca = Lerp(line->StartColor(), line->EndColor(), ta);
            const Color cb = Lerp(line->StartColor(), line->EndColor(), tb);
            put(a - side * wa, ca);
            put(a + side * wa, ca);
            put(b + side * wb, cb);
            put(a - side * wa, ca);
            put(b + side * wb, cb);
            put(b - side * wb, cb);
        }
        ++stats_.lines;
    }
}

// Works out every spark from the effect's time alone and stores nothing between frames, so the
// same time gives the same burst for each camera.
void SceneRenderer::BuildBursts(const platform::Camera& camera) {
    const Vector3 right = camera.GetTransform().Right();
    const Vector3 up = camera.GetTransform().Up();
    for (const BurstItem& item : bursts_) {
        // A duration of zero would leave the phase below without a usable value, so 1 is used
        // instead.
        const float duration = item.burst->Duration() > 0.0f ? item.burst->Duration() : 1.0f;
        // A looping effect throws a fresh burst every duration.
        const float phase = std::fmod(item.burst->Time(), duration) / duration;
        // Fast at first, then slowing: phase 0.5 gives 1 - 0.5 * 0.5 = 0.75, which puts the sparks
        // 0.6 * 0.75 = 0.45 from the origin at scale 1.
        const float reach = 1.0f - (1.0f - phase) * (1.0f - phase);
        const Vector3 origin = item.world.TransformPoint({0, 0, 0});
        // The scale is measured along the object's x axis alone, so a burst stays round under
        // uneven scaling.
        const float scale = (item.world.TransformPoint({1, 0, 0}) - origin).Magnitude();
        const float size = SparkSize * scale * (1.0f - 0.5f * phase);
        Color c = item.color;
        // Fades to nothing by the end of the phase. c is a copy, so the next camera starts again
        // from the item's own alpha.
        c.a *= 1.0f - phase;
        for (int k = 0; k < BurstSparks; ++k) {
            // Directions spread evenly over a sphere (a golden-angle spiral).
            const float yk = 1.0f - 2.0f * (static_cast<float>(k) + 0.5f) / BurstSparks;
            // The circle's radius at height yk, which makes dir one unit long. Heights run from
            // about 0.929 to -0.929 in steps of 1/7; the max keeps a rounding error from reaching
            // the root as a negative.
            const float rk = std::sqrt(std::max(0.0f, 1.0f - yk * yk));
            const float ak = 2.39996323f * static_cast<float>(k);
            const Vector3 dir{rk * std::cos(ak), yk, rk * std::sin(ak)};
            const Vector3 p = origin + dir * (BurstRadius * scale * reach);
            const Vector3 du = right * size;
            const Vector3 dv = up * size;
            // Two triangles spanned by the camera's right and up, so each spark is a square
            // parallel to the view plane.
            for (Vector3 corner : {p - du - dv, p + du - dv, p + du + dv, p - du - dv, p + du + dv, p - du + dv}) {
                stream_.push_back({{corner.x, corner.y, corner.z}, {c.r, c.g, c.b, c.a}});
            }
        }
        ++stats_.bursts;
    }
}

void SceneRenderer::DrawColorTriangles(const Matrix4& viewProjection) {
    // Nothing to upload or draw when no line or burst produced a vertex.
    if (stream_.empty()) return;
    unlit_.Use();
    glUniformMatrix4fv(unlit_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // The whole buffer is replaced on each call, since its contents and size change with every
    // camera.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(ColorVertex)), stream_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream_.size()));
}

}  // namespace desktop
