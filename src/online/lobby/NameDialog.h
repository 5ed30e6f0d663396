#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

// Sets the player's name: checked on the device, stored, then registered with the ranking
// server. One per screen that uses it; the screen builds it hidden with Build.
class NameDialog : public platform::Component {
public:
    // A name holds 1 to this many UTF-16 code units.
    static constexpr int MaxNameLength = 10;
    // Seconds an accepted change waits, by the server clock, before the next one.
    static constexpr int ChangeIntervalSeconds = 86'400;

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
    // Stores an accepted name and registers it with the ranking server.
    void NameChangeSend(const std::string& nameCheck, platform::DateTime nowTime);
    void Close();

    // How a name is registered: the ranking server's 0-point post by default; tests put a
    // double in its place (empty puts the default back).
    using Register = std::function<void(std::function<void()> success, std::function<void()> failure)>;
    static void SetRegister(Register send);

private:
    void ShowError(const std::string& text);
};
