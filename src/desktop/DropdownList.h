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
// the drop-down, first option on top, below the drop-down (above it when there is more room
// there). A list longer than the room on its side shows as many entries as fit inside the
// screen and scrolls through the rest (the drop-down keeps how far, see Dropdown::ListScroll).
// The UI renderer draws the list there and the desktop input picks from it and scrolls it; the
// open state, the value and the scroll stay in the drop-down.
class DropdownList {
public:
    static platform::Rect ListRect(const platform::ui::Dropdown& dropdown);
    // Where the entry lies, inside the list or outside it when scrolled out of view.
    static platform::Rect EntryRect(const platform::ui::Dropdown& dropdown, int index);
    // The shown entry under the point, or -1.
    static int EntryAt(const platform::ui::Dropdown& dropdown, platform::Vector2 point);
    // How many entries the list shows at once.
    static int VisibleCount(const platform::ui::Dropdown& dropdown);
    // The drop-down's scroll, kept between 0 and the last full page.
    static float Scroll(const platform::ui::Dropdown& dropdown);
    // Scrolls by a number of entries (positive towards the last), stopping at either end.
    static void ScrollBy(platform::ui::Dropdown& dropdown, float entries);
    // The open drop-down of an active object, or null.
    static platform::ui::Dropdown* FindOpen(platform::Host& host);
};

}  // namespace desktop
