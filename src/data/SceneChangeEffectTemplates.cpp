/*
 * Builds the two fade covers in code and registers each as a template under its path. Both
 * builders put a canvas, a stretched rectangle and a cover component on the root; they differ in
 * whether the alpha of the picture itself or of a group above it is faded.
 */
#include "data/SceneChangeEffectTemplates.h"

#include "data/SceneChangeEffectFadeCanvasGroup.h"
#include "data/SceneChangeEffectFadeInOut.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace SceneChangeEffect {
namespace {

// Above every screen's canvas and dialog.
constexpr int CoverSortingOrder = 1000;

platform::ui::Picture* AddClearBlackPicture(platform::GameObject& object) {
    object.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
    auto* picture = object.AddComponent<platform::ui::Picture>();
    picture->SetColor(platform::Color::Clear());
    return picture;
}

void AddCanvas(platform::GameObject& root) {
    root.AddComponent<platform::ui::Canvas>()->SetSortingOrder(CoverSortingOrder);
}

}  // namespace

void RegisterCoverTemplates(float speed) {
    platform::Resources::RegisterTemplate(FadeInOutPath, [speed](platform::GameObject& root) {
        AddCanvas(root);
        platform::ui::Picture* picture = AddClearBlackPicture(root);
        auto* cover = root.AddComponent<FadeInOut>();
        // Comes after the picture has its clear colour, because SetImage takes the cover's
        // starting alpha from the picture.
        cover->SetImage(picture);
        cover->SetSpeed(speed);
    });
    platform::Resources::RegisterTemplate(FadeCanvasGroupPath, [speed](platform::GameObject& root) {
        AddCanvas(root);
        root.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
        auto* group = root.AddComponent<platform::ui::CanvasGroup>();
        group->SetAlpha(0.0f);
        platform::GameObject* image = platform::GameObject::Create("Image", &root.GetTransform());
        // The child is opaque black because the group's alpha, 0 at first, multiplies it; a clear
        // picture would stay invisible at any group alpha.
        AddClearBlackPicture(*image)->SetColor(platform::Color::Black());
        auto* cover = root.AddComponent<FadeCanvasGroup>();
        cover->SetImage(group);
        cover->SetSpeed(speed);
    });
}

}  // namespace SceneChangeEffect
