/*
 * Checks one input of the register dialog when its editing ends. The result is kept in ok and
 * shown as a message, and the register dialog is told after each completed check so it can look at
 * its inputs again.
 */
#include "server/account/SaveDataInputChack.h"

#include "server/account/SaveDataSend.h"
#include "server/account/UsedTakeover.h"

void SaveDataInputChack::Awake() {
    // The field itself stops at 8 characters, which is why EndChack tests only the lower bound.
    if (inputField) inputField->SetCharacterLimit(MaxNum);
}

void SaveDataInputChack::Start() {
    ok = false;
    ShowMessage(0);
    if (imageRect) imageRect->SetActive(false);
}

void SaveDataInputChack::ShowMessage(int index) {
    // The index is kept so that LanguageChange can write the same message again in another
    // language.
    messageIndex = index;
    LanguageChange();
}

void SaveDataInputChack::LanguageChange() {
    if (messageLabel) messageLabel->SetText(AccountMessage(Messages, messageIndex));
}

void SaveDataInputChack::EndChack() {
    // An earlier success must not outlive an edit. After that, 0 characters give message 0, 3 give
    // message 1, and 4 start the check.
    ok = false;
    const int count = inputField ? inputField->CharacterCount() : 0;
    if (count == 0) {
        ShowMessage(0);
    } else if (count >= MinNum) {
        StartCoroutine(CheckTask());
    } else {
        ShowMessage(1);
    }
}

platform::Coroutine SaveDataInputChack::CheckTask() {
    if (loadingPicture) loadingPicture->SetActive(true);
    busy = true;
    // Locked during the check, so the answer belongs to the text still in the field.
    if (inputField) inputField->SetInteractable(false);
    // A password needs no server call: its length was already tested, so busy is cleared and the
    // wait below ends at once.
    if (inputType == InputType::Pass) {
        ShowMessage(3);
        ok = true;
        busy = false;
    } else {
        platform::Handle<SaveDataInputChack> self(this);
        UsedTakeover::Instance().CheckName(
            inputField ? inputField->Text() : std::string(),
            [self](bool taken) {
                if (!self) return;
                if (taken) {
                    self->ShowMessage(2);
                } else {
                    self->ShowMessage(3);
                    self->ok = true;
                }
                self->busy = false;
            },
            [self] {
                // Only ends the wait; ok stays false from EndChack, so an unanswered check does
                // not count as passed.
                if (self) self->busy = false;
            });
    }
    while (busy) co_await platform::WaitForSeconds{0.0f};
    if (loadingPicture) loadingPicture->SetActive(false);
    if (inputField) inputField->SetInteractable(true);
    if (registerDialog) registerDialog->InputChack();
    co_await platform::WaitForSeconds{0.0f};
}
