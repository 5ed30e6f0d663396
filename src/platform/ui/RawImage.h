#pragma once

#include <memory>

#include "platform/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

// A picture that shows a texture made at run time (a downloaded picture) rather than a
// named sprite. Without a texture it draws as its colour.
class RawImage : public CopyableComponent<RawImage, Graphic> {
public:
    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

private:
    std::shared_ptr<const Texture> texture_;
};

}  // namespace platform::ui
