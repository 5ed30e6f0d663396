/*
 * Finds the topmost graphic under the pointer and turns the pointer's state into down, drag, up
 * and click calls on handlers at or above it. RoutePointer is the driver: a press picks the press
 * and drag targets, and later calls work from those stored handles rather than from what is under
 * the pointer by then. It also keeps the single text field being edited, whose edit ends when
 * another field takes over or a press lands elsewhere.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Guarded.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace platform::ui {
namespace {

int Depth(const Transform* t) {
    int d = 0;
    for (; t->Parent(); t = t->Parent()) ++d;
    return d;
}

// True when a draws over b.
bool DrawsOver(const Graphic& a, const Graphic& b) {
    const Canvas* ca = a.GetCanvas();
    const Canvas* cb = b.GetCanvas();
    // A graphic without a canvas ranks as sorting order 0.
    int oa = ca ? ca->SortingOrder() : 0;
    int ob = cb ? cb->SortingOrder() : 0;
    if (oa != ob) return oa > ob;
    const Transform* ta = &a.GetTransform();
    const Transform* tb = &b.GetTransform();
    // Two graphics on one object do not draw over each other, so TopmostAt keeps the one
    // registered first.
    if (ta == tb) return false;
    int da = Depth(ta);
    int db = Depth(tb);
    // A child draws over its ancestors.
    while (da > db) {
        ta = ta->Parent();
        --da;
        if (ta == tb) return true;
    }
    while (db > da) {
        tb = tb->Parent();
        --db;
        if (tb == ta) return false;
    }
    // Both are now at equal depth and climb together until they are siblings. In separate trees
    // they stop at the roots, whose parents are both null, and the roots' indexes decide.
    while (ta->Parent() != tb->Parent()) {
        ta = ta->Parent();
        tb = tb->Parent();
    }
    return ta->GetSiblingIndex() > tb->GetSiblingIndex();
}

// Returns the nearest object, starting with the given one, that has an active, enabled component
// of the handler type; a null object gives null.
template <typename HandlerT>
GameObject* HandlerUpFrom(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<HandlerT*>(c)) return &o;
        }
    }
    return nullptr;
}

// Calls fn on each matching handler of this one object, without going up to parents. The count and
// the active state are read again at every step, so a component that an earlier handler disabled
// is skipped.
template <typename HandlerT, typename Fn>
void Send(GameObject* object, Fn&& fn) {
    if (!object) return;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<HandlerT*>(c);
        if (!h) continue;
        Guarded([&] { fn(*h); }, [&] { return "Pointer handler of '" + c->Name() + "'"; });
    }
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() {
    Host* host = Host::Current();
    if (!host) return false;
    Vector2 p = host->GetInput().PointerPosition();
    // Any hit is enough here, so the drawing order is not worked out.
    for (Graphic* g : host->Ui().graphics_) {
        if (g->Hits(p)) return true;
    }
    return false;
}

Graphic* EventSystem::TopmostAt(Vector2 screenPoint) const {
    Graphic* best = nullptr;
    for (Graphic* g : graphics_) {
        if (!g->Hits(screenPoint)) continue;
        if (!best || DrawsOver(*g, *best)) best = g;
    }
    return best;
}

void EventSystem::Remove(Graphic* graphic) { std::erase(graphics_, graphic); }

InputField* EventSystem::EditingField() const {
    InputField* field = editing_.Get();
    // The handle may outlast the edit, so a field that has lost focus or been disabled is reported
    // as null.
    return field && field->IsFocused() && field->IsActiveAndEnabled() ? field : nullptr;
}

void EventSystem::BeginEdit(InputField& field) {
    InputField* previous = editing_.Get();
    // Replaced before the previous field's EndEdit, so its end-edit listeners already see the new
    // field as the edited one.
    editing_ = &field;
    if (previous && previous != &field) previous->EndEdit();
}

// Handles one phase per call, with a press taking precedence over a hold and a hold over a
// release.
void EventSystem::RoutePointer() {
    const InputState& input = host_.GetInput();
    const bool held = input.PointerHeld();
    // Holding matters only to a drag, so a held press without a drag target needs no work until
    // its release.
    if (!input.PointerDown() && !input.PointerUp() && !(held && dragTarget_)) return;
    Vector2 position = input.PointerPosition();
    if (input.PointerDown()) {
        Graphic* top = TopmostAt(position);
        GameObject* hit = top ? &top->GetGameObject() : nullptr;
        pressPosition_ = position;
        lastPosition_ = position;
        dragging_ = false;
        clickCancelled_ = false;
        GameObject* target = HandlerUpFrom<PointerDownHandler>(hit);
        // With only a click handler the object gets no down call, but it must be remembered for
        // the click check at release.
        if (!target) target = HandlerUpFrom<PointerClickHandler>(hit);
        pressed_ = target;
        dragTarget_ = HandlerUpFrom<DragHandler>(hit);
        // A press anywhere but on the field being edited ends its edit, as a tap beside a
        // phone's text box puts the keyboard away.
        if (InputField* editing = EditingField(); editing && &editing->GetGameObject() != target) {
            // Reset before EndEdit, so listeners that ask for the edited field get null.
            editing_.Reset();
            editing->EndEdit();
        }
        PointerEventData data{position, position, {}};
        Send<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
        return;
    }
    if (held) {
        GameObject* drag = dragTarget_.Get();
        PointerEventData data{position, pressPosition_, position - lastPosition_};
        // Measured from the press point, not from the last frame, so slow movement adds up: 6
        // across and 8 down is 10 pixels and starts the drag.
        if (!dragging_ && (position - pressPosition_).Magnitude() >= DragHandler::DragThreshold) {
            dragging_ = true;
            // Stays set until the next press, so dragging back to the start does not bring the
            // click back.
            clickCancelled_ = true;
            Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(data); });
        }
        // The call that begins the drag also sends its first movement.
        if (dragging_ && data.delta.Magnitude() > 0.0f) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
        lastPosition_ = position;
        return;
    }
    // Released.
    GameObject* pressed = pressed_.Get();
    GameObject* drag = dragTarget_.Get();
    // Cleared before any handler runs, so a handler that asks for the pressed object during the
    // release gets null.
    pressed_.Reset();
    dragTarget_.Reset();
    PointerEventData data{position, pressPosition_, position - lastPosition_};
    if (dragging_) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(data); });
    dragging_ = false;
    if (!pressed) return;
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The handlers just called may have destroyed the object.
    if (clickCancelled_ || !pressed->IsAlive()) return;
    // Looked up again after the up handlers, which may have moved or hidden graphics.
    Graphic* top = TopmostAt(position);
    GameObject* hit = top ? &top->GetGameObject() : nullptr;
    // Compares handler objects, not graphics, so pressing a button's picture and releasing over
    // another graphic inside the same button still clicks.
    if (HandlerUpFrom<PointerClickHandler>(hit) == pressed) {
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace platform::ui
