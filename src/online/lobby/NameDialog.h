#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

// Sets the player's name: checked on the device, stored, then registered with the ranking
// server. One per screen that uses it; the screen builds it hidden with Build.
class NameDialog : public platform::Component {
public:
    platform::Handle<platform::ui::InputField> nameInputField;
    platform::Handle<platform::ui::Label> nameErrorText;
    platform::Handle<platform::GameObject> communicationFailureDialog;
    std::function<void()> firstNameSetSuccessAction;
    std::function<void()> nameChangeEndAction;

    // Builds the dialog, hidden, under the screen's root.
    static NameDialog* Build(platform::GameObject& screen);

    // Opens the dialog with the stored name; either action may be empty.
    void NameDialogActive(std::function<void()> firstNameSetSuccess, std::function<void()> nameChangeEnd);
    // Checks the typed name and sends it (the confirm button).
    void NameChange();
};
