#pragma once

#include "data/SceneChangeEffectCover.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"

namespace SceneChangeEffect {

// A scene-change cover that fades a whole canvas group (a cover made of several pictures).
class FadeCanvasGroup : public Cover {
public:
    platform::ui::CanvasGroup* Image() const { return image.Get(); }
    void SetImage(platform::ui::CanvasGroup* group);
    // The alpha last written to the group.
    float GetColor() const { return color; }

protected:
    float ReadAlpha() const override { return color; }
    void WriteAlpha(float alpha) override;

private:
    platform::Handle<platform::ui::CanvasGroup> image;
    float color = 0.0f;
};

}  // namespace SceneChangeEffect
