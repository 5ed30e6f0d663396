#pragma once

#include "platform/GameObject.h"
#include "platform/Vector.h"

class RacketSet;

// The equipped racket's panel of the selection screens: icon, level, stars, skill name and
// the four stat meters.
namespace RacketSetPanel {

inline constexpr platform::Vector2 Size{1000.0f, 250.0f};

RacketSet* Build(platform::GameObject& parent, platform::Vector2 position);

}  // namespace RacketSetPanel
