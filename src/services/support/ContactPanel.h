#pragma once

namespace platform {
class GameObject;
}
class ContactManager;

// The contact panel of the settings screen: the category drop-down, the example address, the
// address input with its error line, and the send and close buttons. Enabling the panel fills
// its texts in the player's language.
namespace ContactPanel {

// Builds the panel, hidden, under parent and returns its manager (on the panel's object).
ContactManager* Build(platform::GameObject& parent);

}  // namespace ContactPanel
