#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Vector.h"

namespace platform {
class GameObject;
class Host;
}

// A scripted visit of the screen on the running host, through its pointer as a player's finger:
// "tap NAME; wait SECONDS; show; ..." where NAME is an object's name or the end of its path
// ("RacketNode3/DetailsButton"). A tap that a hidden, covered or switched-off control would
// refuse is printed as refused (and still pressed, as a finger would). "wait" steps the frames
// at the frame loop's pace while a server call is out, so its reply can arrive. "show" prints every
// shown label, control and named picture with its state, in the order they are laid out.
namespace ScreenVisit {

struct Result {
    bool ok = true;  // false for a script that cannot be read (the reason is in the text)
    std::string text;
};

Result Run(platform::Host& host, std::string_view script, double frameTime);
// What "show" prints.
std::string Show(platform::Host& host);
// How a press reaches the host: a screen point (pixels from the bottom left), held or lifted.
// Empty: straight into the host's input, as a finger on the phone's screen.
using PointerFeed = std::function<void(platform::Host&, platform::Vector2, bool held)>;

// One tap of the script: presses the first shown control of that name at the centre of its
// rectangle for a frame and lifts for one; the line it prints.
std::string Tap(platform::Host& host, std::string_view name, double frameTime, const PointerFeed& feed = {});
// The first shown object of that name (or path end) with a rectangle, or null.
platform::GameObject* FindShown(platform::Host& host, std::string_view name);

}  // namespace ScreenVisit
