/*
 * Builds the widgets of the title's dialogs in code. Text and PanelButton both start from Node,
 * which creates the object under its parent and gives it a rectangle, then add their own
 * components and return the one a caller goes on to set up. Place instead copies a ready-made
 * template.
 */
#include "app/DialogParts.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace DialogParts {

platform::GameObject* Node(const char* name, platform::GameObject& parent, platform::Vector2 position,
                           platform::Vector2 size) {
    platform::GameObject* o = platform::GameObject::Create(name, &parent.GetTransform());
    auto* rect = o->AddComponent<platform::ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

platform::ui::Label* Text(const char* name, platform::GameObject& parent, platform::Vector2 position,
                          platform::Vector2 size, int fontSize, platform::Color color, std::string text) {
    auto* label = Node(name, parent, position, size)->AddComponent<platform::ui::Label>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetText(std::move(text));
    return label;
}

// The button comes without a caption; a caller that wants one adds it as a child with Text.
platform::ui::Button* PanelButton(const char* name, platform::GameObject& parent, platform::Vector2 position,
                                  platform::Vector2 size, platform::Color color) {
    platform::GameObject* o = Node(name, parent, position, size);
    o->AddComponent<platform::ui::Picture>()->SetColor(color);
    return o->AddComponent<platform::ui::Button>();
}

platform::GameObject* Place(const char* path, platform::GameObject& parent) {
    // A template that isn't found ends here as null, so callers must check the result before using
    // the copy.
    const platform::Prefab* prefab = platform::Resources::LoadTemplate(path);
    return prefab ? prefab->Instantiate(&parent.GetTransform()) : nullptr;
}

}  // namespace DialogParts
