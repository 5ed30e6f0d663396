/*
 * Makes the geometry of a fixed set of solids and keeps one GPU mesh for each. BuildShape fills
 * vertex and index lists from flat faces, a profile turned about the y axis, a tube or a fan, and
 * the ShapeLibrary constructor uploads each result into its own vertex array. The enum value links
 * the two: it picks the case to build and the slot in meshes_, so Draw needs only a lookup. Names
 * take a separate path through ShapeFromName, to which Resolve adds a fallback and a log line.
 */
#include "desktop/ShapeLibrary.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/Log.h"

namespace desktop {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Enough facets that a shuttle or a player reads as round at phone size.
constexpr int Segments = 24;
constexpr int Stacks = 16;

// A point of a profile turned about the y axis: its radius and height, and its normal's radial
// and vertical parts.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

// Turns the profile into one ring of vertices per point and joins neighbouring rings with quads.
// Profiles must run from bottom to top, since the triangle order follows that direction and would
// turn inside out if it were reversed. Appending after `base` lets the geometry already hold other
// vertices.
void Lathe(const std::vector<ProfilePoint>& profile, ShapeGeometry& out) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const ProfilePoint& p : profile) {
        // The last column repeats the first at a full turn, giving 25 vertices for 24 segments, so
        // the index loop below never has to wrap round.
        for (int s = 0; s <= Segments; ++s) {
            const float a = 2.0f * Pi * static_cast<float>(s) / Segments;
            const float c = std::cos(a);
            const float sn = std::sin(a);
            out.vertices.push_back({{p.radius * c, p.y, p.radius * sn}, {p.normalRadial * c, p.normalY, p.normalRadial * sn}});
        }
    }
    const std::uint32_t ring = Segments + 1;
    // Written as p + 1 < size so that an empty profile makes no quads; size() - 1 would wrap to a
    // huge unsigned number.
    for (std::uint32_t p = 0; p + 1 < profile.size(); ++p) {
        for (std::uint32_t s = 0; s < Segments; ++s) {
            // With 25 vertices to a ring, the quad at p = 1, s = 2 starts at base + 27, and the
            // vertex above it is base + 52.
            const std::uint32_t a = base + p * ring + s;
            const std::uint32_t b = a + ring;
            out.indices.insert(out.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// A quarter circle of radius 0.5 from angle `from` to `to` (radians above the equator), raised by y.
void Arc(std::vector<ProfilePoint>& profile, float from, float to, float y, int steps) {
    // Both ends are included, so the count of points is steps + 1. The sphere's 16 steps from -90
    // to 90 degrees are 11.25 degrees apart, and i = 8 lands on the equator with radius 0.5.
    for (int i = 0; i <= steps; ++i) {
        const float phi = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        profile.push_back({0.5f * std::cos(phi), y + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
}

// Adds four vertices of its own for each face, so faces that meet at an edge keep separate normals
// and the edge stays hard. The corners must go round the outline in order, because the two
// triangles share the diagonal from corner 0 to corner 2.
void Face(ShapeGeometry& out, const float (&corners)[4][3], const float (&normal)[3]) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const auto& c : corners) out.vertices.push_back({{c[0], c[1], c[2]}, {normal[0], normal[1], normal[2]}});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Cube(ShapeGeometry& out) {
    constexpr float h = 0.5f;
    Face(out, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    Face(out, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
    Face(out, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
    Face(out, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
    Face(out, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
    Face(out, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
}

// A tube of radius `tube` round a circle of radius 0.5 in the xy plane.
void Ring(ShapeGeometry& out, float tube) {
    // Eight sides are enough for a thin tube. Each vertex is a point on the circle plus `tube`
    // times the normal, so a tube of 0.05 makes the outer edge reach 0.55 from the centre.
    constexpr int TubeSegments = 8;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (int s = 0; s <= Segments; ++s) {
        const float a = 2.0f * Pi * static_cast<float>(s) / Segments;
        for (int t = 0; t <= TubeSegments; ++t) {
            const float b = 2.0f * Pi * static_cast<float>(t) / TubeSegments;
            const float nx = std::cos(b) * std::cos(a);
            const float ny = std::cos(b) * std::sin(a);
            const float nz = std::sin(b);
            out.vertices.push_back({{0.5f * std::cos(a) + tube * nx, 0.5f * std::sin(a) + tube * ny, tube * nz}, {nx, ny, nz}});
        }
    }
    const std::uint32_t row = TubeSegments + 1;
    for (std::uint32_t s = 0; s < Segments; ++s) {
        for (std::uint32_t t = 0; t < TubeSegments; ++t) {
            const std::uint32_t a = base + s * row + t;
            const std::uint32_t b = a + row;
            out.indices.insert(out.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// A fan round one centre vertex. The rim's first point is repeated at the end, so the last
// triangle uses centre + 24 and centre + 25 without wrapping.
void Disc(ShapeGeometry& out) {
    const auto centre = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back({{0, 0, 0}, {0, 0, -1}});
    for (int s = 0; s <= Segments; ++s) {
        const float a = 2.0f * Pi * static_cast<float>(s) / Segments;
        out.vertices.push_back({{0.5f * std::cos(a), 0.5f * std::sin(a), 0}, {0, 0, -1}});
    }
    for (std::uint32_t s = 0; s < Segments; ++s) out.indices.insert(out.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

}  // namespace

std::optional<Shape> ShapeFromName(std::string_view name) {
    std::string lower(name);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 can become as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "cube" || lower == "box") return Shape::Cube;
    if (lower == "sphere") return Shape::Sphere;
    if (lower == "cylinder") return Shape::Cylinder;
    if (lower == "capsule") return Shape::Capsule;
    if (lower == "plane") return Shape::Plane;
    if (lower == "quad") return Shape::Quad;
    if (lower == "ring" || lower == "torus") return Shape::Ring;
    if (lower == "disc") return Shape::Disc;
    if (lower == "cone") return Shape::Cone;
    return std::nullopt;
}

ShapeGeometry BuildShape(Shape shape) {
    ShapeGeometry out;
    std::vector<ProfilePoint> profile;
    switch (shape) {
        case Shape::Cube:
            Cube(out);
            break;
        case Shape::Sphere:
            Arc(profile, -Pi / 2, Pi / 2, 0.0f, Stacks);
            Lathe(profile, out);
            break;
        // The doubled rim points have the same position but different normals; the quads Lathe
        // makes between them have no area and draw nothing.
        case Shape::Cylinder:
            // Caps and side share rims, with their own normals for hard edges.
            profile = {{0, -1, 0, -1}, {0.5f, -1, 0, -1}, {0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}, {0.5f, 1, 0, 1}, {0, 1, 0, 1}};
            Lathe(profile, out);
            break;
        case Shape::Capsule:
            // The lower half ends at y = -0.5 and the upper one starts at y = 0.5, both with
            // radius 0.5 and a level normal, so the band Lathe makes between the two arcs is the
            // straight side. The poles then lie at -1 and 1.
            Arc(profile, -Pi / 2, 0.0f, -0.5f, Stacks / 2);
            Arc(profile, 0.0f, Pi / 2, 0.5f, Stacks / 2);
            Lathe(profile, out);
            break;
        case Shape::Plane:
            Face(out, {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 0});
            break;
        case Shape::Quad:
            Face(out, {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 0, -1});
            break;
        case Shape::Ring:
            Ring(out, 0.05f);
            break;
        case Shape::Disc:
            Disc(out);
            break;
        case Shape::Cone:
            // Lit as a cylinder's side (normals straight out, not leaning down with the slope):
            // a shuttle's white skirt catches the light from above on its outside and inside.
            profile = {{0.2f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}};
            Lathe(profile, out);
            break;
        // Count is the number of shapes and not a shape itself, so its geometry stays empty.
        case Shape::Count:
            break;
    }
    return out;
}

// Relies on the enumerators running from zero without gaps and on Count being last, since the loop
// casts each index to a Shape and uses it as the slot too.
ShapeLibrary::ShapeLibrary() {
    for (int i = 0; i < static_cast<int>(Shape::Count); ++i) {
        const ShapeGeometry g = BuildShape(static_cast<Shape>(i));
        Mesh& m = meshes_[static_cast<std::size_t>(i)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(ShapeVertex)), g.vertices.data(), GL_STATIC_DRAW);
        // The vertex array records this binding, so it has to be bound first; Draw can then bind
        // the array alone and still find its indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)), g.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The pointer call stores whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so
        // the shape's vbo must still be bound here.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
        m.indexCount = static_cast<int>(g.indices.size());
    }
    // Unbinding keeps a later index buffer binding from replacing the one recorded for the last
    // shape.
    glBindVertexArray(0);
}

ShapeLibrary::~ShapeLibrary() {
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
}

// Leaves the shape's vertex array bound. The null argument is an offset into its index buffer, so
// drawing starts at the first index.
void ShapeLibrary::Draw(Shape shape) const {
    const Mesh& m = meshes_[static_cast<std::size_t>(shape)];
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

Shape ShapeLibrary::Resolve(const std::string& meshName) {
    if (auto shape = ShapeFromName(meshName)) return *shape;
    // insert reports true only for a name not seen before, which limits the log to one line per
    // name while the cube is returned each time.
    if (unknownNames_.insert(meshName).second) {
        platform::Log::Error("SceneRenderer: no shape named '" + meshName + "'; drawing it as a cube");
    }
    return Shape::Cube;
}

}  // namespace desktop
