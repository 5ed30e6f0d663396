/*
 * Turns the pointer, touch and key state fed between frames into per-frame presses, releases and
 * touch phases, and lets game code read them through the current host. The setters store raw
 * state; Latch compares it with what the previous Latch kept. It therefore has to run once per
 * frame, after the feeding and before the down, up and touch readers are used.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/Host.h"

namespace platform {

void InputState::SetTouches(const Touch* touches, int count) {
    // A negative count becomes 0 and 12 becomes 10; with 0 the pointer is not read, so
    // ClearTouches may pass null.
    fedCount_ = std::clamp(count, 0, MaxTouches);
    for (int i = 0; i < fedCount_; ++i) fed_[i] = touches[i];
}

void InputState::Latch() {
    // Touches: phases from comparing finger ids with the last frame; lifted fingers are
    // reported once as Ended.
    int count = 0;
    for (int i = 0; i < fedCount_ && count < MaxTouches; ++i) {
        Touch t = fed_[i];
        t.phase = TouchPhase::Began;
        for (int j = 0; j < previousCount_; ++j) {
            // A finger id that ended last frame and is fed again counts as a new touch, so it
            // stays Began.
            if (previous_[j].fingerId == t.fingerId && previous_[j].phase != TouchPhase::Ended) {
                t.phase = previous_[j].position == t.position ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        touches_[count++] = t;
    }
    for (int j = 0; j < previousCount_ && count < MaxTouches; ++j) {
        if (previous_[j].phase == TouchPhase::Ended) continue;
        bool still = false;
        for (int i = 0; i < fedCount_; ++i) still = still || fed_[i].fingerId == previous_[j].fingerId;
        if (!still) {
            // The copy keeps the finger's last known position, since nothing is fed for a lifted
            // finger.
            Touch t = previous_[j];
            t.phase = TouchPhase::Ended;
            touches_[count++] = t;
        }
    }
    if (!multiTouch_) count = std::min(count, 1);
    touchCount_ = count;
    previous_ = touches_;
    previousCount_ = count;
    if (fedCount_ > 0) {
        pointerPosition_ = fed_[0].position;
        pointerHeld_ = true;
    } else if (count > 0 && touches_[0].phase == TouchPhase::Ended) {
        // With no touches fed and none ending, this branch is skipped too, so a pointer set
        // through SetPointer keeps its state.
        pointerPosition_ = touches_[0].position;
        pointerHeld_ = false;
    }

    pointerDown_ = pointerHeld_ && !pointerWasHeld_;
    pointerUp_ = !pointerHeld_ && pointerWasHeld_;
    pointerWasHeld_ = pointerHeld_;

    for (int k = 0; k < KeyCount; ++k) {
        // A tap counts as held for one latch only: a key tapped but not held reads down in this
        // frame and up in the next.
        bool now = keysHeld_[k] || keysTapped_[k];
        keyDown_[k] = now && !keyWas_[k];
        keyUp_[k] = !now && keyWas_[k];
        keyNow_[k] = now;
        keyWas_[k] = now;
        keysTapped_[k] = false;
    }
}

namespace {

// Null when there is no current host; the readers then answer false, zero or a default value.
InputState* State() {
    Host* host = Host::Current();
    return host ? &host->GetInput() : nullptr;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    auto* s = State();
    return s && button == 0 && s->PointerHeld();
}
bool Input::GetMouseButtonDown(int button) {
    auto* s = State();
    return s && button == 0 && s->PointerDown();
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = State();
    return s && button == 0 && s->PointerUp();
}
Vector3 Input::MousePosition() {
    auto* s = State();
    return s ? Vector3(s->PointerPosition()) : Vector3{};
}
int Input::TouchCount() {
    auto* s = State();
    return s ? s->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
    auto* s = State();
    // TouchAt indexes its array unchecked, so the range is tested here.
    if (!s || index < 0 || index >= s->TouchCount()) return {};
    return s->TouchAt(index);
}
bool Input::GetKey(KeyCode key) {
    auto* s = State();
    return s && s->KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    auto* s = State();
    return s && s->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    auto* s = State();
    return s && s->KeyUp(key);
}
bool Input::MultiTouchEnabled() {
    auto* s = State();
    return s && s->MultiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool enabled) {
    if (auto* s = State()) s->SetMultiTouchEnabled(enabled);
}

}  // namespace platform
