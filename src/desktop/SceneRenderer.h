#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/Matrix4.h"
#include "desktop/ShapeLibrary.h"
#include "platform/Color.h"

namespace platform {
class Camera;
class Host;
class LineDisplay;
class ParticleSwitch;
}  // namespace platform

namespace desktop {

// Draws the host's 3D scene with OpenGL: every active camera, lowest depth first, into its own
// viewport (so an inset camera draws over the main view in its rectangle), each clearing its
// rectangle to its background colour. Inside a camera: every visible renderer as its shape in
// its colour and alpha (opaque ones first, near to far, then see-through ones from far to near), every line
// display as a ribbon facing the camera, and every playing particle switch as a small burst.
// Needs a current OpenGL 3.3 context for its whole life.
class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int shapes = 0;
        int lines = 0;
        int bursts = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer, which is the host's screen size.
    void Render(platform::Host& host);
    const Stats& LastStats() const { return stats_; }

private:
    struct ShapeItem {
        Matrix4 world;
        Shape shape;
        platform::Color color;
        platform::Vector3 centre;
    };
    struct BurstItem {
        const platform::ParticleSwitch* burst;
        Matrix4 world;
        platform::Color color;
    };
    struct ColorVertex {
        float position[3];
        float color[4];
    };

    void Collect(platform::Host& host);
    void DrawCamera(const platform::Camera& camera, int screenWidth, int screenHeight);
    void DrawShapes(const Matrix4& viewProjection, platform::Vector3 eye, bool transparent);
    void BuildRibbons(platform::Vector3 eye);
    void BuildBursts(const platform::Camera& camera);
    void DrawColorTriangles(const Matrix4& viewProjection);

    ShapeLibrary shapes_;
    GlProgram lit_;
    GlProgram unlit_;
    unsigned streamVao_ = 0;
    unsigned streamVbo_ = 0;

    std::vector<const platform::Camera*> cameras_;
    std::vector<ShapeItem> opaque_;
    std::vector<ShapeItem> transparent_;
    std::vector<const platform::LineDisplay*> lines_;
    std::vector<BurstItem> bursts_;
    std::vector<ColorVertex> stream_;
    std::set<std::string> badCameras_;
    Stats stats_;
};

}  // namespace desktop
