#pragma once

#include <array>
#include <cstdint>

#include "platform/Vector.h"

namespace platform {

enum class KeyCode : std::uint8_t { None = 0, Escape, Return, Space, Count };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// What the device reports, fed by the desktop window or by a test before each Step; the host
// latches presses and releases at the start of the frame. Screen positions are pixels from the
// bottom left. When touches are fed, the first touch is also the pointer (as on a phone).
class InputState {
public:
    static constexpr int MaxTouches = 10;

    void SetPointer(Vector2 position, bool held) {
        pointerPosition_ = position;
        pointerHeld_ = held;
    }
    void MovePointer(Vector2 position) { pointerPosition_ = position; }
    void SetPointerHeld(bool held) { pointerHeld_ = held; }
    // Replaces the active touches (at most MaxTouches; the rest are ignored).
    void SetTouches(const Touch* touches, int count);
    void ClearTouches() { SetTouches(nullptr, 0); }
    void SetKey(KeyCode key, bool held) { keysHeld_[static_cast<int>(key)] = held; }
    // Down in this frame and up again before the next (the Android back button).
    void TapKey(KeyCode key) { keysTapped_[static_cast<int>(key)] = true; }

    // Host side.
    void Latch();

    bool PointerHeld() const { return pointerHeld_; }
    bool PointerDown() const { return pointerDown_; }
    bool PointerUp() const { return pointerUp_; }
    Vector2 PointerPosition() const { return pointerPosition_; }
    int TouchCount() const { return touchCount_; }
    const Touch& TouchAt(int index) const { return touches_[index]; }
    bool KeyHeld(KeyCode key) const { return keyNow_[static_cast<int>(key)]; }
    bool KeyDown(KeyCode key) const { return keyDown_[static_cast<int>(key)]; }
    bool KeyUp(KeyCode key) const { return keyUp_[static_cast<int>(key)]; }
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

private:
    static constexpr int KeyCount = static_cast<int>(KeyCode::Count);
    Vector2 pointerPosition_;
    bool pointerHeld_ = false;
    bool pointerWasHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    std::array<Touch, MaxTouches> fed_{};
    int fedCount_ = 0;
    std::array<Touch, MaxTouches> touches_{};
    std::array<Touch, MaxTouches> previous_{};
    int touchCount_ = 0;
    int previousCount_ = 0;
    bool multiTouch_ = true;
    std::array<bool, KeyCount> keysHeld_{};
    std::array<bool, KeyCount> keysTapped_{};
    std::array<bool, KeyCount> keyNow_{};
    std::array<bool, KeyCount> keyWas_{};
    std::array<bool, KeyCount> keyDown_{};
    std::array<bool, KeyCount> keyUp_{};
};

// Game-side reading of this frame's input (the current host's).
class Input {
public:
    // Button 0 is the pointer (first touch); other buttons read as not pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace platform
