#pragma once

#include "platform/Rect.h"
#include "platform/Vector.h"

namespace platform {
class Host;
namespace ui {
class Dropdown;
}
}  // namespace platform

namespace desktop {

// Where the open list of a drop-down lies on the screen: one entry per option, each as tall as
// the drop-down, first option on top, below the drop-down (above it when there is no room
// below). The UI renderer draws the list there and the desktop input picks from it; the open
// state and the value stay in the drop-down.
class DropdownList {
public:
    static platform::Rect ListRect(const platform::ui::Dropdown& dropdown);
    static platform::Rect EntryRect(const platform::ui::Dropdown& dropdown, int index);
    // The entry under the point, or -1.
    static int EntryAt(const platform::ui::Dropdown& dropdown, platform::Vector2 point);
    // The open drop-down of an active object, or null.
    static platform::ui::Dropdown* FindOpen(platform::Host& host);
};

}  // namespace desktop
