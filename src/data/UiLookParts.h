#pragma once

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"

// The small building blocks the match's screen looks and the menus share: placing an object at
// shares of the screen, giving it a coloured panel, and adding a caption label in it.
namespace UiLookParts {

// The colours every match screen shares: panels are opaque wherever they hold text, so nothing
// of the court shows through; buttons in the game's blue; the filter that dims the match behind
// a dialog that waits for an answer.
inline constexpr platform::Color kPanelColor{0.97f, 0.96f, 0.92f, 1.0f};
inline constexpr platform::Color kButtonColor{0.26f, 0.55f, 0.90f, 1.0f};
inline constexpr platform::Color kFilterColor{0.0f, 0.0f, 0.0f, 0.55f};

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

// A label the game writes, placed a line tall and dressed; nothing for a missing label.
void PlaceLabel(platform::ui::Label* label, Screen s, float x, float y, float width, float sizeShare, platform::Color color);

// A dialog that opens and closes through its "Frame" and "Back Filter" children: the filter
// dims the whole screen under everything else in the dialog, the frame is the panel of the
// given size in the middle. Returns the frame, or null when the dialog has none.
platform::GameObject* DialogFrame(platform::GameObject& dialog, Screen s, float width, float height, platform::Color panel,
                                  platform::Color filter);

// A new caption label named "Caption" under the parent, its box as wide as given and a line
// tall; the caller gives it its text (through the text table).
platform::ui::Label* Caption(platform::GameObject& parent, Screen s, float x, float y, float width, float sizeShare,
                             platform::Color color);

}  // namespace UiLookParts
