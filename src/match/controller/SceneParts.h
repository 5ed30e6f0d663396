#pragma once

#include <memory>
#include <string>

#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

// Small pieces the match scene's builders share: named objects in the tree, and the simple
// animation controllers the scene gives its banners, markers and cards.
namespace SceneParts {

// An object named name under parent (at the root when parent is null).
platform::GameObject* Child(const std::string& name, platform::GameObject* parent);
// The same, switched off until the game shows it.
platform::GameObject* HiddenChild(const std::string& name, platform::GameObject* parent);
// A pressable object named name under parent, laid out by the UI (its look comes later).
platform::ui::Button* Button(const std::string& name, platform::GameObject* parent);
// A controller that plays its first state for seconds, then rests in a looping second state.
std::shared_ptr<const platform::AnimatorController> PlayThenRest(const char* first, float seconds, const char* rest);

}  // namespace SceneParts
