#pragma once

#include "data/SceneChangeEffectCover.h"
#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

namespace SceneChangeEffect {

// The usual scene-change cover: a full-screen picture whose colour's alpha is faded.
class FadeInOut : public Cover {
public:
    platform::ui::Picture* Image() const { return image.Get(); }
    void SetImage(platform::ui::Picture* picture);
    // The colour last written to the picture.
    platform::Color GetColor() const { return color; }

protected:
    float ReadAlpha() const override { return color.a; }
    void WriteAlpha(float alpha) override;

private:
    platform::Handle<platform::ui::Picture> image;
    platform::Color color = platform::Color::Black();
};

}  // namespace SceneChangeEffect
