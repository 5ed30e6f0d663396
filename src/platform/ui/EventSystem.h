#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/Vector.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
class Host;
class GameObject;
}  // namespace platform

namespace platform::ui {

class Graphic;
class InputField;

// Routes the pointer to the UI once per frame (before the per-frame callbacks) and answers
// whether the pointer is over the UI. The topmost graphic under the pointer wins: higher canvas
// sorting order first, then later in the tree (later roots, later siblings, children over
// their parents).
class EventSystem {
public:
    explicit EventSystem(Host& host) : host_(host) { graphics_.reserve(256); }

    // True while the pointer is over any graphic that takes presses.
    static bool IsPointerOverGameObject();
    // The topmost graphic that takes presses at the point, or null.
    Graphic* TopmostAt(Vector2 screenPoint) const;
    // The object holding the current press, or null.
    GameObject* PressedObject() const { return pressed_.Get(); }
    // The one text field being edited (the keyboard's target), or null. A field that takes
    // the edit ends the previous field's edit; a press anywhere but on the edited field ends it.
    InputField* EditingField() const;
    void BeginEdit(InputField& field);

    // Host side.
    void RoutePointer();
    void Add(Graphic* graphic) { graphics_.push_back(graphic); }
    void Remove(Graphic* graphic);

private:
    Host& host_;
    std::vector<Graphic*> graphics_;
    Handle<GameObject> pressed_;
    Handle<GameObject> dragTarget_;
    Handle<InputField> editing_;
    bool dragging_ = false;
    bool clickCancelled_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace platform::ui
