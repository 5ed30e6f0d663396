/*
 * Changes the colour of a renderer's material, creating a default material first if it was
 * cleared.
 */
#include "platform/Renderer.h"

namespace platform {

void Renderer::SetColor(Color color) {
    if (!material_) material_ = Material{};
    material_->color = color;
}

void Renderer::SetAlpha(float alpha) {
    Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

}  // namespace platform
