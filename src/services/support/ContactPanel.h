#pragma once

#include <string>

#include "platform/GameObject.h"
#include "services/support/ContactManagerBase.h"

// The contact panel: the category drop-down, the example address, the address input with its
// error line, and the send and close buttons. Enabling the panel fills its texts in the
// player's language. The settings screen shows it with the game's texts (ContactManager); the
// sample scene with the twin base's sample.
namespace ContactPanel {

// The sample scene of the twin base's screen.
inline constexpr const char* SampleSceneName = "ContactManagerUiSample";
inline constexpr int SampleBuildIndex = 97;

// Builds the panel, hidden, under parent with a manager of type Manager on the panel's object.
template <typename Manager>
Manager* Build(platform::GameObject& parent);

// The panel object, hidden, and its parts wired to the manager already on it.
platform::GameObject& MakeDialog(platform::GameObject& parent);
void Wire(QM::ContactManagerBase& contact);

template <typename Manager>
Manager* Build(platform::GameObject& parent) {
    platform::GameObject& dialog = MakeDialog(parent);
    auto* contact = dialog.AddComponent<Manager>();
    Wire(*contact);
    return contact;
}

// The sample scene: the sample's panel, open, over a plain backdrop.
void BuildSampleScene();

}  // namespace ContactPanel
