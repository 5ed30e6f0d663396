#pragma once

#include "platform/Vector.h"

namespace platform::ui {

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the last drag event (drags only).
    Vector2 delta;
};

// Components that take pointer events implement these. A press goes to the first object, from
// the topmost graphic under the pointer up through its parents, that has a down handler (or
// else a click handler); the release goes to the same object; a click follows when the release
// is over that same object's click handler.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A drag starts once a held pointer has moved DragThreshold pixels from where it went down; it
// goes to the first object up from the pressed graphic with a drag handler, and the press then
// gives no click.
class DragHandler {
public:
    static constexpr float DragThreshold = 10.0f;
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace platform::ui
