/*
 * Runs the change-ID dialog: each finished edit blocks the update again, tests the input locally,
 * then asks the server about the ID and the password in turn. Only two good answers lift the
 * cover, and the button then sends the change.
 */
#include "server/account/SaveDataIDDialog.h"

#include "server/account/UsedTakeover.h"

void SaveDataIDDialog::OnEnable() {
    if (const auto name = QM::TakeoverCustom::Name()) {
        if (inputFields[0]) inputFields[0]->SetTextWithoutNotify(*name);
        if (idText) idText->SetText(*name);
    }
    if (inputFields[1]) inputFields[1]->SetTextWithoutNotify("");
    ErrerMessageOff();
    Show(cover, true);
}

void SaveDataIDDialog::Chack() {
    ErrerMessageOff();
    Show(cover, true);
    if (FieldText(0).empty() || FieldText(1).empty()) return;
    // The stored ID would be reported as taken, so an unchanged one stops here. Without a stored
    // ID the fallback is empty, which the line above has already excluded.
    if (FieldText(0) == QM::TakeoverCustom::Name().value_or("")) return;
    for (auto& limit : inputLimits)
        if (limit) limit->Check();
    if (inputLimits[0] && inputLimits[0]->GetOK() && inputLimits[1] && inputLimits[1]->GetOK()) StartCoroutine(CheckTask());
}

platform::Coroutine SaveDataIDDialog::CheckTask() {
    platform::Handle<SaveDataIDDialog> self(this);
    // A check that did not get an answer keeps the update blocked: an answer from an earlier
    // check says nothing about the ID and password typed now.
    checkFailed = false;
    const auto failed = [self] {
        if (!self) return;
        self->checkFailed = true;
        self->busy = false;
    };
    Show(loading, true);
    ErrerMessageOff();
    Show(cover, true);
    // Set before the call, so an answer that arrives at once is not overwritten and waited for
    // forever.
    busy = true;
    UsedTakeover::Instance().CheckName(FieldText(0), [self](bool taken) {
        if (!self) return;
        self->inputOk[0] = taken;
        self->busy = false;
    }, failed);
    while (busy) co_await platform::WaitForSeconds{0.0f};
    busy = true;
    UsedTakeover::Instance().CheckPassword(FieldText(1), [self](bool matches) {
        if (!self) return;
        self->inputOk[1] = matches;
        self->busy = false;
    }, failed);
    while (busy) co_await platform::WaitForSeconds{0.0f};
    if (checkFailed) {
        Show(loading, false);
        co_return;
    }
    // True means taken, the reverse of inputOk[1]. A taken ID is reported first, even when the
    // password is wrong too.
    if (inputOk[0]) {
        ShowMessage(0);
    } else if (inputOk[1]) {
        Show(cover, false);
        Show(loading, false);
    } else {
        ShowMessage(1);
    }
}

void SaveDataIDDialog::UpdateNameButton() {
    platform::Handle<SaveDataIDDialog> self(this);
    // The password goes first and the new ID second, the reverse of the field order.
    UsedTakeover::Instance().UpdateName(FieldText(1), FieldText(0), [self](QM::TakeoverCustom::Reply reply) {
        if (self) self->UpdateReplied(reply);
    });
}
