/*
 * Runs a contact form that ends in the device's mail client. Initialize fills the labels and the
 * category list, and ChangeDropDown records the player's choice. OpenMailer checks the typed
 * account name, builds subject and body from the chosen category and the device facts, and opens a
 * mailto link. Input it cannot use goes to ErrorGmail, which shows the error label for a limited
 * time.
 */
#include "services/support/ContactManagerBase.h"

#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "services/support/ContactSettings.h"

namespace QM {
namespace {

// The mail client's line break.
constexpr const char* NL = "\n";

void SetLabel(platform::ui::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// The class name is part of the key, so screens with different class names store separate
// addresses.
std::string ContactManagerBase::MailAddressKey() const { return ClassName() + ".MailAddressKey"; }

std::string ContactManagerBase::MailAddress() const {
    return platform::Services::Store().GetString(MailAddressKey(), _mailAddressDfault);
}

void ContactManagerBase::SetMailAddress(const std::string& address) {
    platform::Services::Store().SetString(MailAddressKey(), address);
}

void ContactManagerBase::Initialize() {
    SetLabel(_titleText.Get(), TitleText());
    SetLabel(_descriptionText.Get(), DescriptionText());
    SetLabel(_exampleMailAddressText.Get(), ExampleMailAddress());
    if (platform::ui::Label* error = _errorText.Get()) {
        error->SetText(ErrorText());
        // The text is set in advance and the label hidden, so ErrorGmail only has to switch it on.
        error->GetGameObject().SetActive(false);
    }
    SetDropDown();
}

void ContactManagerBase::SetDropDown() { SetDropDown(Category()); }

void ContactManagerBase::SetDropDown(const std::vector<CategoryEntry>& categories) {
    platform::ui::Dropdown* dropdown = _dropdown.Get();
    // The dropdown is optional, as are the labels; a screen without one simply has no category
    // list.
    if (!dropdown) return;
    std::vector<std::string> captions;
    captions.reserve(categories.size());
    for (const auto& entry : categories) captions.push_back(entry.first);
    dropdown->ClearOptions();
    dropdown->AddOptions(captions);
    // The caption shown is the chosen entry's own.
    dropdown->SetValueWithoutNotify(_dropDownIndex);
}

void ContactManagerBase::ChangeDropDown() {
    // Remembered so that SetDropDown can restore the choice after it rebuilds the options.
    if (platform::ui::Dropdown* dropdown = _dropdown.Get()) _dropDownIndex = dropdown->Value();
}

void ContactManagerBase::ErrorGmail() {
    platform::ui::Label* error = _errorText.Get();
    // While the error is showing, another failure starts no second timer and does not extend the
    // first.
    if (!error || error->GetGameObject().ActiveSelf()) return;
    error->GetGameObject().SetActive(true);
    // The label may be destroyed during the delay, so the action holds a handle and checks it
    // before use.
    platform::Handle<platform::ui::Label> shown(error);
    DelayProcess(ErrorSeconds, [shown] {
        if (platform::ui::Label* label = shown.Get()) label->GetGameObject().SetActive(false);
    });
}

void ContactManagerBase::DelayProcess(float seconds, std::function<void()> action) {
    StartCoroutine(DelayProcessThread(seconds, std::move(action)));
}

// The parameters are taken by value because the coroutine outlives the call; references would
// dangle after the wait.
platform::Coroutine ContactManagerBase::DelayProcessThread(float seconds, std::function<void()> action) {
    if (!action) co_return;
    co_await platform::WaitForSeconds{seconds};
    action();
}

std::string ContactManagerBase::Facts(const std::string& address, const std::string* idLine, const std::string& userId) {
    const platform::DeviceInfo& device = platform::Services::Device();
    std::string facts = "Gmail    : " + address + NL;
    // A null idLine leaves the line out, while an empty one prints "null " in place of the id.
    if (idLine) facts += "ID       : " + (idLine->empty() ? std::string("null ") : *idLine) + NL;
    facts += "UserID   : " + userId + NL;
    facts += "Ver      : " + device.appVersion + NL;
    facts += "OS       : " + device.operatingSystem + NL;
    facts += "Device   : " + device.deviceModel + NL;
    facts += "Language : " + device.systemLanguage + NL;
    return facts;
}

std::string ContactManagerBase::FactLines(const std::string& address) const {
    return Facts(address, nullptr, SaveData::GenerateId());
}

void ContactManagerBase::OpenMailer() {
    platform::ui::InputField* input = _gmailInputField.Get();
    platform::ui::Label* example = _exampleMailAddressText.Get();
    // Text equal to the example counts as not filled in, just like an empty field.
    if (!input || !example || input->Text().empty() || input->Text() == example->Text()) {
        ErrorGmail();
        return;
    }
    // Only the account name counts: what follows an "@" is replaced by the service's domain,
    // so a second press gives the same address.
    std::string address = input->Text();
    const std::size_t at = address.find('@');
    // An "@" in first place leaves no account name to keep.
    if (at == 0) {
        ErrorGmail();
        return;
    }
    // For "player@abc" the "@" is at 6, so "player" remains and the domain is added; without an
    // "@" the whole text is kept.
    if (at != std::string::npos) address.resize(at);
    address += ContactSettings::WebmailDomain;
    input->SetText(address);

    platform::ui::Dropdown* dropdown = _dropdown.Get();
    // Without a dropdown the caption is empty and the subject is the product name alone.
    const std::string caption = dropdown ? dropdown->CaptionText() : std::string();
    std::string subject = platform::Services::Device().productName;
    if (dropdown) subject += " 【" + caption + "】";

    std::string body;
    // The first category whose caption matches supplies the template. If none matches, the body
    // holds just the caution and the facts.
    for (const auto& [entryCaption, entryTemplate] : Category()) {
        if (entryCaption == caption) {
            body = entryTemplate;
            break;
        }
    }
    body += std::string(NL) + NL + Caution() + NL + NL + FactLines(address);

    const std::string mailAddress = MailAddress();
    // With no recipient no mail opens, though the input field already shows the completed address.
    if (mailAddress.empty()) return;
    // Subject and body are escaped because spaces, line breaks, "&" or the 【】 brackets would
    // otherwise break the link or cut a field short.
    platform::UrlOpener::Current().Open("mailto:" + mailAddress + "?subject=" +
                                        platform::HttpClient::EscapeDataString(subject) +
                                        "&body=" + platform::HttpClient::EscapeDataString(body));
}

}  // namespace QM
