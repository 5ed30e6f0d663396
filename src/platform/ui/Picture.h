#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

// A picture (sprite by name) with a fill amount for gauges; a filled picture draws only that
// share of itself. Fill amounts are kept in 0..1.
class Picture : public CopyableComponent<Picture, Graphic> {
public:
    enum class Kind { Simple, Sliced, Filled };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Kind GetKind() const { return kind_; }
    void SetKind(Kind kind) { kind_ = kind; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

private:
    std::string sprite_;
    Kind kind_ = Kind::Simple;
    float fillAmount_ = 1.0f;
};

}  // namespace platform::ui
