/*
 * Places and colours objects by shares of the screen, adding the rectangle or picture an object
 * lacks and reusing the one it has. Place and Panel are the base: PlaceLabel joins Place with
 * DressLabel, and DialogFrame applies Place and Panel to a dialog's named children. Caption
 * differs in that it creates a new object on each call, so repeated calls pile up labels.
 */
#include "data/UiLookParts.h"

#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace UiLookParts {

Screen CurrentScreen() {
    platform::Host* host = platform::Host::Current();
    if (!host) return {0.0f, 0.0f};
    return {static_cast<float>(host->ScreenWidth()), static_cast<float>(host->ScreenHeight())};
}

void Place(platform::GameObject& object, Screen s, float x, float y, float width, float height) {
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    if (!rect) rect = object.AddComponent<platform::ui::RectTransform>();
    // On a screen of 1920 by 1080, x = 0.25 and y = -0.5 give the position 480, -540.
    rect->SetAnchoredPosition({x * s.w, y * s.h});
    rect->SetSizeDelta({width * s.w, height * s.h});
}

void Panel(platform::GameObject& object, platform::Color color) {
    auto* picture = object.GetComponent<platform::ui::Picture>();
    if (!picture) picture = object.AddComponent<platform::ui::Picture>();
    picture->SetColor(color);
}

void DressLabel(platform::ui::Label& label, Screen s, float sizeShare, platform::Color color) {
    // The cast drops the fraction: a share of 0.033 on a height of 1080 is 35.64, so the size is
    // 35.
    label.SetFontSize(static_cast<int>(sizeShare * s.h));
    label.SetColor(color);
}

void PlaceLabel(platform::ui::Label* label, Screen s, float x, float y, float width, float sizeShare, platform::Color color) {
    if (!label) return;
    // The box is 1.4 times as tall as the text size: a share of 0.05 gives a box of 0.07.
    Place(label->GetGameObject(), s, x, y, width, sizeShare * 1.4f);
    DressLabel(*label, s, sizeShare, color);
}

platform::GameObject* DialogFrame(platform::GameObject& dialog, Screen s, float width, float height, platform::Color panel,
                                  platform::Color filter) {
    if (platform::Transform* back = dialog.GetTransform().Find("Back Filter")) {
        platform::GameObject& object = back->GetGameObject();
        // Only a filter without a rectangle is stretched here; one that has its own keeps its
        // layout.
        if (!object.GetComponent<platform::ui::RectTransform>()) object.AddComponent<platform::ui::RectTransform>()->SetStretch(true);
        Panel(object, filter);
        back->SetSiblingIndex(0);
    }
    platform::Transform* frame = dialog.GetTransform().Find("Frame");
    // The filter is dressed by now, so a dialog without a frame still gets it.
    if (!frame) return nullptr;
    Place(frame->GetGameObject(), s, 0.0f, 0.0f, width, height);
    Panel(frame->GetGameObject(), panel);
    return &frame->GetGameObject();
}

platform::ui::Label* Caption(platform::GameObject& parent, Screen s, float x, float y, float width, float sizeShare,
                             platform::Color color) {
    platform::GameObject* object = platform::GameObject::Create("Caption", &parent.GetTransform());
    auto* label = object->AddComponent<platform::ui::Label>();
    PlaceLabel(label, s, x, y, width, sizeShare, color);
    return label;
}

}  // namespace UiLookParts
