#pragma once

#include <string>

#include "platform/Color.h"

namespace platform {
class GameObject;
namespace ui {
class Label;
}
}  // namespace platform

// The pieces the match's screen looks are laid out with: positions and sizes as shares of the
// screen (x right, y up, from the parent's centre), panels as coloured pictures, and label text
// sizes as shares of the screen's height, so a layout reads the same on any phone.
namespace UiLookParts {

struct Screen {
    float w = 0.0f;
    float h = 0.0f;
};

// The running host's screen, in the canvas's pixels (its scale factor is 1); empty without a host.
Screen CurrentScreen();

void Place(platform::GameObject& object, Screen s, float x, float y, float width, float height);
void Panel(platform::GameObject& object, platform::Color color);
void DressLabel(platform::ui::Label& label, Screen s, float sizeShare, platform::Color color);
// A label placed and dressed, for a text the game writes.
void PlaceLabel(platform::ui::Label* label, Screen s, float x, float y, float width, float sizeShare, platform::Color color);
// A fixed caption the look adds under parent.
platform::ui::Label* Caption(platform::GameObject* parent, const std::string& text, Screen s, float x, float y, float width,
                             float sizeShare, platform::Color color);

}  // namespace UiLookParts
