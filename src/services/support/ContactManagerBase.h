#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace platform::ui {
class Dropdown;
class InputField;
class Label;
}  // namespace platform::ui

namespace QM {

// The contact screen's framework part: the player picks a category and types the account
// name of their webmail address; send opens the device's mail client with the support
// address, a subject and a body already filled (the category's question template and the
// facts support needs). Nothing is sent by the game itself. A game class supplies the texts.
class ContactManagerBase : public platform::Component {
public:
    // A category: its caption (the drop-down entry) and its body template.
    using CategoryEntry = std::pair<std::string, std::string>;

    // How long the error label stays, in game seconds.
    static constexpr float ErrorSeconds = 2.0f;

    // The support address used when none is stored.
    std::string _mailAddressDfault;
    platform::Handle<platform::ui::Dropdown> _dropdown;
    platform::Handle<platform::ui::InputField> _gmailInputField;
    platform::Handle<platform::ui::Label> _titleText;
    platform::Handle<platform::ui::Label> _descriptionText;
    platform::Handle<platform::ui::Label> _exampleMailAddressText;
    platform::Handle<platform::ui::Label> _errorText;
    // The last toggle index the scene reported (not used further).
    int _nowSelectToggleIndex = 0;
    // The category chosen, kept while the object lives.
    int _dropDownIndex = 0;

    // The stored support address's key: the class's name + ".MailAddressKey".
    virtual std::string MailAddressKey() const;
    virtual std::string MailAddress() const;
    virtual void SetMailAddress(const std::string& address);
    virtual std::string TitleText() const = 0;
    virtual std::string DescriptionText() const = 0;
    virtual std::string ErrorText() const = 0;
    virtual std::string ExampleMailAddress() const = 0;
    virtual std::string GenerateId() const = 0;
    virtual std::string PublicId() const = 0;
    virtual std::string Caution() const = 0;
    virtual std::vector<CategoryEntry> Category() const = 0;

    // Fills the labels, hides the error label and fills the drop-down.
    virtual void Initialize();
    // Shows the error label for ErrorSeconds; a label already shown keeps its timer.
    virtual void ErrorGmail();
    virtual void DelayProcess(float seconds, std::function<void()> action);
    virtual platform::Coroutine DelayProcessThread(float seconds, std::function<void()> action);
    // The send button: checks and completes the address, then opens the mail client.
    virtual void OpenMailer();
    virtual void OnValueChangedDropDown() {}
    virtual void OnValueChangedInputField() {}
    virtual void SetDropDown();
    virtual void SetDropDown(const std::vector<CategoryEntry>& categories);
    // The drop-down's change hook: keeps the category chosen.
    virtual void ChangeDropDown();
    void OnValueChengeToggle(int index) { _nowSelectToggleIndex = index; }

protected:
    // The class's own name, for the stored address's key.
    virtual std::string ClassName() const { return "ContactManagerBase"; }
    // The fact lines of the body after the template and the caution, each ending in a line break.
    virtual std::string FactLines(const std::string& address) const;
    // The fact lines with the player's id, and with the extra "ID" line when one is given.
    static std::string Facts(const std::string& address, const std::string* idLine, const std::string& userId);

    void OnEnable() override { Initialize(); }
};

}  // namespace QM
