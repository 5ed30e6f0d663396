/*
 * Starts from the picture's own colour and changes only its alpha, so the fade leaves red, green
 * and blue alone.
 */
#include "data/SceneChangeEffectFadeInOut.h"

namespace SceneChangeEffect {

void FadeInOut::SetImage(platform::ui::Picture* picture) {
    image = picture;
    if (picture) color = picture->GetColor();
}

void FadeInOut::WriteAlpha(float alpha) {
    color.a = alpha;
    if (platform::ui::Picture* picture = image.Get()) picture->SetColor(color);
}

}  // namespace SceneChangeEffect
