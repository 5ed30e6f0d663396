#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "server/account/AccountTexts.h"
#include "server/account/InputLimit.h"
#include "server/account/TakeoverCustom.h"

// What the change-ID and change-password dialogs share: the current ID's label, two fields
// with their length rules, the message under them, the loading mark, the cover that blocks
// the update button, and the complete and failure dialogs an update leads to.
class AccountChangeDialog : public platform::Component {
public:
    platform::Handle<platform::ui::Label> idText;
    std::array<platform::Handle<platform::ui::InputField>, 2> inputFields;
    std::array<platform::Handle<InputLimit>, 2> inputLimits;
    platform::Handle<platform::GameObject> messageObject;
    platform::Handle<platform::ui::Label> messageLabel;
    platform::Handle<platform::ui::RectTransform> messageFrame;
    platform::Handle<platform::GameObject> loading;
    platform::Handle<platform::GameObject> cover;
    platform::Handle<platform::GameObject> completeDialog;
    platform::Handle<platform::GameObject> failureDialog;
    // Width of the message frame per character of the message.
    float oneSize = 27.0f;

    // Hides the message.
    void ErrerMessageOff();
    void LanguageChange();
    bool Busy() const { return busy; }
    int MessageIndex() const { return messageIndex; }
    bool MessageShown() const { return messageObject && messageObject->ActiveSelf(); }

protected:
    virtual std::span<const AccountText> Messages() const = 0;
    std::string FieldText(int i) const { return inputFields[i] ? inputFields[i]->Text() : std::string(); }
    void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
        if (object) object->SetActive(shown);
    }
    // Shows message i, its frame sized to the text, the loading mark beside it, the cover kept.
    void ShowMessage(int index);
    // An update's reply: the complete dialog when it carries the account and its save text.
    void UpdateReplied(const QM::TakeoverCustom::Reply& reply);

    bool busy = false;
    int messageIndex = 0;
};
