/*
 * Lays out match UI by turning fractions of the screen into canvas pixels. Place and DressLabel do
 * the arithmetic against a Screen the caller passes in, PlaceLabel joins them for a label, and
 * Caption creates the object first and then runs the same path. A zero Screen therefore collapses
 * sizes and offsets to 0 instead of failing.
 */
#include "match/UiLookParts.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace UiLookParts {
namespace {

platform::ui::RectTransform* RectOf(platform::GameObject& object) {
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    return rect ? rect : object.AddComponent<platform::ui::RectTransform>();
}

}  // namespace

Screen CurrentScreen() {
    const platform::Host* host = platform::Host::Current();
    if (!host) return {};
    return {static_cast<float>(host->ScreenWidth()), static_cast<float>(host->ScreenHeight())};
}

// On a 1000 by 2000 screen, x 0.25 becomes an offset of 250 and height 0.1 a size of 200.
void Place(platform::GameObject& object, Screen s, float x, float y, float width, float height) {
    auto* rect = RectOf(object);
    rect->SetAnchoredPosition({x * s.w, y * s.h});
    rect->SetSizeDelta({width * s.w, height * s.h});
}

void Panel(platform::GameObject& object, platform::Color color) {
    auto* picture = object.GetComponent<platform::ui::Picture>();
    if (!picture) picture = object.AddComponent<platform::ui::Picture>();
    picture->SetColor(color);
}

void DressLabel(platform::ui::Label& label, Screen s, float sizeShare, platform::Color color) {
    label.SetFontSize(static_cast<int>(sizeShare * s.h));
    label.SetColor(color);
}

void PlaceLabel(platform::ui::Label* label, Screen s, float x, float y, float width, float sizeShare, platform::Color color) {
    if (!label) return;
    // The box is 1.4 times the text size: with a height of 1000, a share of 0.05 gives 50-pixel
    // text in a 70-pixel box.
    Place(label->GetGameObject(), s, x, y, width, sizeShare * 1.4f);
    DressLabel(*label, s, sizeShare, color);
}

platform::ui::Label* Caption(platform::GameObject* parent, const std::string& text, Screen s, float x, float y, float width,
                             float sizeShare, platform::Color color) {
    platform::GameObject* object = platform::GameObject::Create("Caption", parent ? &parent->GetTransform() : nullptr);
    auto* label = object->AddComponent<platform::ui::Label>();
    label->SetText(text);
    PlaceLabel(label, s, x, y, width, sizeShare, color);
    return label;
}

}  // namespace UiLookParts
