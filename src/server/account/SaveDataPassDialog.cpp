/*
 * Runs the change-password dialog: an edit blocks the update, both lengths are tested locally, and
 * the server is asked only about the current password. A match lifts the cover, and the button
 * then sends both passwords.
 */
#include "server/account/SaveDataPassDialog.h"

#include "server/account/UsedTakeover.h"

void SaveDataPassDialog::OnEnable() {
    if (const auto name = QM::TakeoverCustom::Name())
        if (idText) idText->SetText(*name);
    // Both fields start empty at each opening, so no password typed earlier is carried over.
    for (auto& field : inputFields)
        if (field) field->SetTextWithoutNotify("");
    ErrerMessageOff();
    Show(cover, true);
}

void SaveDataPassDialog::Chack() {
    ErrerMessageOff();
    Show(cover, true);
    if (FieldText(0).empty() || FieldText(1).empty()) return;
    for (auto& limit : inputLimits)
        if (limit) limit->Check();
    // Both inputs need 4 to 8 characters before a request is made; a current password of 3 never
    // reaches the server.
    if (inputLimits[0] && inputLimits[0]->GetOK() && inputLimits[1] && inputLimits[1]->GetOK()) StartCoroutine(CheckTask());
}

platform::Coroutine SaveDataPassDialog::CheckTask() {
    platform::Handle<SaveDataPassDialog> self(this);
    Show(loading, true);
    busy = true;
    // Cleared for each run, or one failed request would block later checks that do get an answer.
    checkFailed = false;
    UsedTakeover::Instance().CheckPassword(
        FieldText(0),
        [self](bool matches) {
            if (!self) return;
            self->inputOk = matches;
            self->busy = false;
        },
        [self] {
            // No answer keeps the update blocked (see the change-ID dialog).
            if (!self) return;
            self->checkFailed = true;
            self->busy = false;
        });
    while (busy) co_await platform::WaitForSeconds{0.0f};
    if (checkFailed) {
        Show(loading, false);
        co_return;
    }
    // The new password's length result is looked at again after the wait. The dialog has a single
    // message, so either reason shows the mismatch text.
    if (!inputOk || !inputLimits[1] || !inputLimits[1]->GetOK())
        ShowMessage(0);
    else
        Show(cover, false);
    Show(loading, false);
}

void SaveDataPassDialog::UpdatePassButton() {
    platform::Handle<SaveDataPassDialog> self(this);
    // The current password goes first and the new one second, matching the field order.
    UsedTakeover::Instance().UpdatePassword(FieldText(0), FieldText(1), [self](QM::TakeoverCustom::Reply reply) {
        if (self) self->UpdateReplied(reply);
    });
}
