#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// The solids every scene object is drawn as, in the sizes of a game engine's primitives, so
// authored scales mean the same here: a 1 m cube and a 1 m sphere about the origin, a cylinder
// and a capsule 1 m across and 2 m tall, a 10 m plane on the ground facing up, and a 1 m quad
// facing the viewer (-z). Our own besides them: a ring 1 m across in the quad's plane with a
// tube a tenth of that thick (a racket's frame, the hit zone), a disc 1 m across in the same
// plane (a string bed), and a cone's open side 1 m tall, 1 m across at the top and 0.4 m at the
// bottom (a shuttlecock's skirt).
enum class Shape { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Ring, Disc, Cone, Count };

// A renderer's mesh name as a shape ("Cube" or "Box", "Sphere", ...; any case); empty for a
// name that is not one of them.
std::optional<Shape> ShapeFromName(std::string_view name);

struct ShapeVertex {
    float position[3];
    float normal[3];
};

struct ShapeGeometry {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The triangles of a shape, made on the CPU (tests read them; the library uploads them).
ShapeGeometry BuildShape(Shape shape);

// The shapes uploaded to the GPU once, drawn by kind with the currently bound program
// (attribute 0 position, 1 normal). Needs a current OpenGL context for its whole life.
class ShapeLibrary {
public:
    ShapeLibrary();
    ~ShapeLibrary();
    ShapeLibrary(const ShapeLibrary&) = delete;
    ShapeLibrary& operator=(const ShapeLibrary&) = delete;

    void Draw(Shape shape) const;
    // The shape for a mesh name: an unknown name is drawn as a cube and logged once, so an
    // object is never silently missing from the picture.
    Shape Resolve(const std::string& meshName);

private:
    struct Mesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
    };
    std::array<Mesh, static_cast<std::size_t>(Shape::Count)> meshes_{};
    std::set<std::string, std::less<>> unknownNames_;
};

}  // namespace desktop
