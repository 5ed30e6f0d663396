#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

// The surface of a drawn mesh: colour (alpha in its a), and the main texture by name.
struct Material {
    Color color = Color::White();
    std::string mainTexture;
};

// Draws its object's mesh with its own material (each renderer has its own copy).
class Renderer : public CopyableComponent<Renderer> {
public:
    Renderer() = default;
    explicit Renderer(Material material) : material_(std::move(material)) {}

    // Null when the material was cleared.
    Material* GetMaterial() { return material_ ? &*material_ : nullptr; }
    const Material* GetMaterial() const { return material_ ? &*material_ : nullptr; }
    void SetMaterial(Material material) { material_ = std::move(material); }
    void ClearMaterial() { material_.reset(); }

    // Colour of the material; white without one (and setting it then gives one).
    Color GetColor() const { return material_ ? material_->color : Color::White(); }
    void SetColor(Color color);
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha);
    // Drawn now: enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }
    // The shape the renderer draws ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad");
    // empty draws nothing. The game's objects are simple solids, so a name stands in for a mesh.
    const std::string& MeshName() const { return meshName_; }
    void SetMeshName(std::string name) { meshName_ = std::move(name); }

private:
    std::optional<Material> material_ = Material{};
    std::string meshName_;
};

}  // namespace platform
