#pragma once

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"

// The small building blocks the match's screen looks share: placing an object at shares of the
// screen, giving it a coloured panel, and adding a caption label in it.
namespace UiLookParts {

// The screen the looks are laid out on, in the canvas's pixels (its scale factor is 1).
struct Screen {
    float w;
    float h;
};

// The running host's screen; a zero screen without a host.
Screen CurrentScreen();

// Sizes and places an object in its parent's space, at shares of the screen (x right, y up,
// from the parent's centre). Adds the rectangle when the object has none.
void Place(platform::GameObject& object, Screen s, float x, float y, float width, float height);

// Gives the object a picture of the colour (its own, when it has one).
void Panel(platform::GameObject& object, platform::Color color);

// A label's text size is a share of the screen's height.
void DressLabel(platform::ui::Label& label, Screen s, float sizeShare, platform::Color color);

// A new caption label named "Caption" under the parent, its box as wide as given and a line
// tall; the caller gives it its text (through the text table).
platform::ui::Label* Caption(platform::GameObject& parent, Screen s, float x, float y, float width, float sizeShare,
                             platform::Color color);

}  // namespace UiLookParts
