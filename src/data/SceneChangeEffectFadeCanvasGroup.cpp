/*
 * Keeps its own copy of the group's alpha, so the fade still advances and ends when the group is
 * gone.
 */
#include "data/SceneChangeEffectFadeCanvasGroup.h"

namespace SceneChangeEffect {

void FadeCanvasGroup::SetImage(platform::ui::CanvasGroup* group) {
    image = group;
    if (group) color = group->Alpha();
}

void FadeCanvasGroup::WriteAlpha(float alpha) {
    color = alpha;
    if (platform::ui::CanvasGroup* group = image.Get()) group->SetAlpha(alpha);
}

}  // namespace SceneChangeEffect
