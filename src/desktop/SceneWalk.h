#pragma once

#include <functional>

namespace platform {
class GameObject;
class Host;
}  // namespace platform

namespace desktop {

// Visits every live, active object of the host's scene: root by root, each object before its
// children, children in sibling order (the order the UI draws in). A visit that returns true
// stops the walk; the object it stopped at is returned (null when the walk went through).
platform::GameObject* WalkActiveObjects(platform::Host& host, const std::function<bool(platform::GameObject&)>& visit);

}  // namespace desktop
