/*
 * Turns an Escape key-down into a click of the Button on the same object, once the event system
 * confirms that the button is what a press there would reach.
 */
#include "app/menus/BackKey.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// The walk starts at o itself, so the button's own picture passes as well as a caption beneath it
// in the tree.
bool Within(const platform::GameObject& o, const platform::GameObject& ancestor) {
    for (const platform::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

}  // namespace

void BackKey::Update() {
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    auto* button = GetComponent<platform::ui::Button>();
    auto* rect = GetComponent<platform::ui::RectTransform>();
    if (!button || !rect || !button->IsInteractable()) return;
    // Only the middle is tested, so a graphic over it stops the key even with an edge still free.
    const platform::ui::Graphic* top = GetGameObject().GetHost().Ui().TopmostAt(rect->ScreenRect().Center());
    if (!top || !Within(top->GetGameObject(), GetGameObject())) return;
    button->OnClick().Invoke();
}
