// The drawing's geometry: the solids' sizes, and the camera matrices putting a world point on
// the very pixel the host's own camera mapping gives (the game hit-tests with that mapping).
#include <algorithm>
#include <cmath>

#include "desktop/Matrix4.h"
#include "desktop/ShapeLibrary.h"
#include "platform/Quaternion.h"
#include "support/HostTestFixture.h"

namespace {

using desktop::Shape;
using platform::Vector3;

// These tests check the drawing's geometry by numbers alone, with no window and no rendered image.
// One builds each solid's mesh and measures its bounding box, normals and indices. The next poses
// a camera under a parent, takes points through the projection and view matrices by hand and
// compares the pixel with the host's WorldToScreenPoint. The last works on a single scaled and
// shifted matrix. Only the camera test needs the host fixture, as it creates game objects.
TEST(ShapeLibraryTest, SolidsHaveTheEnginePrimitivesSizes) {
    struct Case {
        Shape shape;
        Vector3 min, max;
    };
    const Case cases[] = {
        {Shape::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Shape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Shape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {Shape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {Shape::Plane, {-5, 0, -5}, {5, 0, 5}},
        {Shape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        const desktop::ShapeGeometry g = desktop::BuildShape(c.shape);
        ASSERT_FALSE(g.indices.empty());
        // The bounds start inside out, so the first vertex replaces both corners. A start at zero
        // would hide a solid that lies wholly to one side of the origin.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : g.vertices) {
            lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]), std::min(lo.z, v.position[2])};
            hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]), std::max(hi.z, v.position[2])};
            EXPECT_NEAR(std::hypot(v.normal[0], v.normal[1], v.normal[2]), 1.0f, 1e-4f);
        }
        // As the index list isn't empty, an index below the vertex count also proves that there
        // are vertices, so the bounds above come from real points.
        for (std::uint32_t i : g.indices) ASSERT_LT(i, g.vertices.size());
        EXPECT_NEAR(lo.x, c.min.x, 1e-5f);
        EXPECT_NEAR(lo.y, c.min.y, 1e-5f);
        EXPECT_NEAR(lo.z, c.min.z, 1e-5f);
        EXPECT_NEAR(hi.x, c.max.x, 1e-5f);
        EXPECT_NEAR(hi.y, c.max.y, 1e-5f);
        EXPECT_NEAR(hi.z, c.max.z, 1e-5f);
    }
    // A lower-case "box" is accepted for the cube, and an unknown name gives no shape at all
    // instead of a default one.
    EXPECT_EQ(desktop::ShapeFromName("box"), Shape::Cube);
    EXPECT_EQ(desktop::ShapeFromName("Capsule"), Shape::Capsule);
    EXPECT_EQ(desktop::ShapeFromName("Racket"), std::nullopt);
}

class CameraMatrixTest : public HostTestFixture {};

TEST_F(CameraMatrixTest, ClipSpaceLandsOnTheHostsScreenPoint) {
    platform::GameObject* eye = platform::GameObject::Create("Camera");
    auto* camera = eye->AddComponent<platform::Camera>();
    platform::GameObject* parent = platform::GameObject::Create("Rig");
    eye->GetTransform().SetParent(&parent->GetTransform());
    // Parent and camera are both shifted and turned, so a view matrix built from the local pose
    // alone would miss the expected pixels.
    parent->GetTransform().SetPosition({1, 2, -3});
    parent->GetTransform().SetRotation(platform::Quaternion::Euler(10, 20, 0));
    eye->GetTransform().SetLocalPosition({0, 3, -8});
    eye->GetTransform().SetLocalRotation(platform::Quaternion::Euler(15, -5, 2));

    struct Case {
        bool orthographic;
        platform::Rect viewport;
    };
    // Each projection runs with the full screen and with a part of it. The part viewports have an
    // offset and a different aspect, which shows up a matrix that takes its aspect from the whole
    // screen.
    for (const Case& c : {Case{false, {0, 0, 1, 1}}, Case{false, {0.6f, 0.7f, 0.35f, 0.25f}}, Case{true, {0, 0, 1, 1}}, Case{true, {0.1f, 0.2f, 0.5f, 0.3f}}}) {
        camera->SetOrthographic(c.orthographic);
        camera->SetViewportRect(c.viewport);
        // The view stands on the right because points are column vectors: a world point goes to
        // camera space first and is projected after that.
        const desktop::Matrix4 vp = desktop::Matrix4::Projection(*camera) * desktop::Matrix4::View(camera->GetTransform());
        const platform::Rect px = camera->PixelRect();
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{2, 1, 5}, Vector3{-3, 0.5f, 2}, Vector3{0.5f, 4, 10}}) {
            const Vector3 expected = camera->WorldToScreenPoint(world);
            float clip[4];
            for (int r = 0; r < 4; ++r) clip[r] = vp.At(r, 0) * world.x + vp.At(r, 1) * world.y + vp.At(r, 2) * world.z + vp.At(r, 3);
            // Dividing by w gives -1 to 1, which is spread over the camera's pixel rectangle: -1
            // is its left edge, 0 its middle, 1 its right edge. With px.x 100 and width 200, a
            // quotient of 0.5 lands at 100 + 0.75 * 200 = 250.
            const float sx = px.x + (0.5f + 0.5f * clip[0] / clip[3]) * px.width;
            const float sy = px.y + (0.5f + 0.5f * clip[1] / clip[3]) * px.height;
            EXPECT_NEAR(sx, expected.x, 0.05f);
            EXPECT_NEAR(sy, expected.y, 0.05f);
        }
    }
}

TEST(Matrix4Test, WorldMatrixMatchesTheTransformAndNormalsStayPerpendicular) {
    // Under non-uniform scale a face's normal must stay perpendicular to the face.
    desktop::Matrix4 m = desktop::Matrix4::Columns({2, 0, 0}, {0, 0.5f, 0}, {0, 0, 1}, {1, 2, 3});
    // The nine values are read column by column. A scale of (2, 0.5, 1) needs normals scaled in
    // the ratio 0.5 to 2, so (1, -1, 0) becomes a multiple of (0.5, -2, 0), and its dot product
    // with (2, 0.5, 0) is 1 - 1 = 0. The matrix itself would give (2, -0.5, 0) and 3.75.
    const auto n = m.NormalMatrix();
    const Vector3 tangent = Vector3{2, 0.5f, 0};  // the image of (1, 1, 0)
    const Vector3 normal{n[0] * 1 + n[3] * -1, n[1] * 1 + n[4] * -1, n[2] * 1 + n[5] * -1};  // the image of (1, -1, 0)
    EXPECT_NEAR(Vector3::Dot(tangent, normal), 0.0f, 1e-5f);
    // The scale comes before the shift: (2 + 1, 0.5 + 2, 1 + 3).
    EXPECT_EQ(m.TransformPoint({1, 1, 1}), (Vector3{3, 2.5f, 4}));
}

}  // namespace
