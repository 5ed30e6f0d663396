#pragma once

#include <deque>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Object.h"
#include "platform/Vector.h"

namespace platform {
class Host;
namespace ui {
class Dropdown;
}
}  // namespace platform

namespace desktop {

// The desktop's mouse and keyboard as a phone's input. The left button is the first touch
// (press, drag, release) and so also the pointer; Escape is the back key; typed text goes to
// the focused input field. Events are queued as they come and handed to the host once per frame
// (Apply, before each Step), one press or release a frame, so a click quicker than a frame is
// never lost and the host sees a press, drag and release just as a test's own presses are seen.
// A press while a drop-down's list is open picks from the list (or closes it), as the toolkit's
// pop-up list does, and does not reach what lies below; a drag on the list, the wheel and the
// arrow keys scroll it, and Escape closes it (instead of being the back key). Without an open
// list the wheel and the arrow keys scroll the scroll view under the mouse.
class DesktopInput {
public:
    // The window in points and the host's screen in pixels, which the window shows whole (drawn
    // scaled when the game renders at another size); mouse points map onto the host's screen
    // (pixels from the bottom left).
    void SetWindowSize(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    // Mouse, key and text events; others are ignored.
    void HandleEvent(const SDL_Event& event);
    // This frame's touch, pointer, back key and typing, into the host.
    void Apply(platform::Host& host);

    platform::Vector2 ToScreen(int windowX, int windowY) const;

private:
    struct Sample {
        platform::Vector2 position;
        bool held;
    };

    void ApplyPointer(platform::Host& host);
    void ApplyTyping(platform::Host& host);
    // The wheel's and the arrow keys' scrolling, and Escape on an open list.
    void ApplyScrolling(platform::Host& host);
    // A press edge: true when an open drop-down list takes it.
    bool PressTakenByList(platform::Host& host, platform::Vector2 position);
    void ReleaseOnList(platform::Vector2 position);
    void DragOnList(platform::Vector2 position);

    int windowWidth_ = 1;
    int windowHeight_ = 1;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;

    std::deque<Sample> pending_;
    bool queuedHeld_ = false;
    bool held_ = false;
    platform::Vector2 position_;
    platform::Vector2 hostPosition_;

    bool listPress_ = false;
    platform::Handle<platform::ui::Dropdown> listDropdown_;
    int listEntry_ = -1;
    platform::Vector2 listPressAt_;
    float listPressScroll_ = 0.0f;
    bool listDragging_ = false;

    // The mouse's last place, where the wheel scrolls.
    platform::Vector2 mouse_;
    // Wheel notches (positive away from the player) and arrow-key steps (positive down) since
    // the last frame.
    float wheel_ = 0.0f;
    int keySteps_ = 0;

    struct Edit {
        enum class Kind { Text, Backspace, Enter } kind;
        std::string text;
    };
    bool backPending_ = false;
    std::vector<Edit> edits_;
};

}  // namespace desktop
