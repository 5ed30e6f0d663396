#pragma once

namespace platform {
class GameObject;
}

namespace QM::Ad {

// What the application root's object carries for ads: the second network's manager with the
// build's app key, and the banner placement's object, inactive until the root starts it.
// Returns the banner's object.
platform::GameObject* AttachAdRootParts(platform::GameObject& root);

}  // namespace QM::Ad
