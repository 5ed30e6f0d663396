/*
 * Runs the dialog that moves an account onto this device. InputChack tests the two fields and
 * starts CheckTask, which asks the server whether the ID exists and then requests the transfer.
 * Receive judges the reply and has this device's save backed up; Complete replaces the store and
 * reports the move. The transfer overwrites the stored account uid and ID early, so CheckTask
 * remembers the old pair first and the paths that give up afterwards call RestoreRemembered.
 */
#include "server/account/SaveDataReception.h"

#include "data/SaveData.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "server/User.h"
#include "server/account/TakeOverUser.h"
#include "server/account/UsedTakeover.h"
#include "server/account/UserSaveData.h"

namespace {

std::string VersionText(int version) { return "Ver " + std::to_string(version); }

// Yields null when the reply, its account record or the record's data text is absent, so callers
// test one pointer for all three. Each call parses the text anew.
std::shared_ptr<QM::UserSaveData> ReceivedSave(const QM::TakeoverCustom::Reply& reply) {
    if (!reply || !reply->takeover || !reply->takeover->data) return nullptr;
    return QM::UserSaveData::FromJSON(*reply->takeover->data);
}

}  // namespace

void SaveDataReception::OnEnable() {
    if (versionText) versionText->SetText(VersionText(SaveData::SaveDataVer));
}

void SaveDataReception::SetOkEnabled(bool enabled) {
    if (okButton) okButton->SetInteractable(enabled);
}

void SaveDataReception::ShowMessage(int index) {
    messageIndex = index;
    messageShown = true;
    if (messageLabel) {
        messageLabel->GetGameObject().SetActive(true);
        LanguageChange();
    }
}

void SaveDataReception::HideMessage() {
    messageShown = false;
    if (messageLabel) messageLabel->GetGameObject().SetActive(false);
}

void SaveDataReception::LanguageChange() {
    if (messageLabel) messageLabel->SetText(AccountMessage(Messages, messageIndex));
}

void SaveDataReception::InputChack() {
    // The button goes off first so that a second press does not start another CheckTask; each
    // early return below has to turn it on again. An ID of "abc" with an empty password shows
    // message 1 and sends no request.
    SetOkEnabled(false);
    HideMessage();
    if (!idField || idField->Text().empty()) {
        ShowMessage(0);
        SetOkEnabled(true);
        return;
    }
    if (!passField || passField->Text().empty()) {
        ShowMessage(1);
        SetOkEnabled(true);
        return;
    }
    StartCoroutine(CheckTask());
}

platform::Coroutine SaveDataReception::CheckTask() {
    platform::Handle<SaveDataReception> self(this);
    if (loading) loading->SetActive(true);
    // Both flags are set before the request: if a callback ran inside CheckName, setting them
    // afterwards would overwrite its result and the loop below would wait forever.
    busy = true;
    checkFailed = false;
    UsedTakeover::Instance().CheckName(
        idField->Text(),
        [self](bool exists) {
            if (!self) return;
            self->inputOk = exists;
            self->busy = false;
        },
        [self] {
            if (!self) return;
            self->checkFailed = true;
            self->busy = false;
        });
    while (busy) co_await platform::WaitForSeconds{0.0f};
    // Tested before inputOk, which a failed check leaves at the value of an earlier run.
    if (checkFailed) {
        if (loading) loading->SetActive(false);
        if (completeDialog) completeDialog->SetActive(false);
        if (failureDialog) failureDialog->SetActive(true);
        GetGameObject().SetActive(false);
        co_return;
    }
    if (inputOk) {
        // Has to precede TransferData: by the time its success callback runs, the stored uid and
        // ID are already those of the received account.
        rememberedUid = QM::TakeoverCustom::Uid();
        rememberedName = QM::TakeoverCustom::Name();
        UsedTakeover::Instance().TransferData(
            SaveData::GenerateId(), idField->Text(), passField ? passField->Text() : std::string(),
            [self](QM::TakeoverCustom::Reply reply) {
                if (self) self->Receive(reply);
            },
            [self] {
                if (self) self->TransferFailed();
            });
    } else {
        ShowMessage(2);
        SetOkEnabled(true);
    }
    if (loading) loading->SetActive(false);
    co_await platform::WaitForSeconds{0.0f};
}

void SaveDataReception::TransferFailed() {
    // A wrong password (or no answer) must not leave the OK button dead: say so and let the
    // player try again.
    RestoreRemembered();
    ShowMessage(2);
    SetOkEnabled(true);
}

void SaveDataReception::RestoreRemembered() {
    QM::TakeoverCustom::SetUid(rememberedUid);
    QM::TakeoverCustom::SetName(rememberedName);
    // A removed key is only removed on disk once saved.
    platform::Services::Store().Save();
}

void SaveDataReception::FailureEnding() {
    if (loading) loading->SetActive(false);
    if (completeDialog) completeDialog->SetActive(false);
    if (failureDialog) failureDialog->SetActive(true);
    GetGameObject().SetActive(false);
}

void SaveDataReception::Receive(const QM::TakeoverCustom::Reply& reply) {
    SetOkEnabled(true);
    const auto received = ReceivedSave(reply);
    // A save from a newer version is refused; an equal or older one goes on. With SaveDataVer at
    // 5, a reply of 6 would restore the old pair and end in the failure dialog, while 5 would
    // continue.
    if (reply->savedata_ver > SaveData::SaveDataVer) {
        RestoreRemembered();
        if (receivedVersionText) receivedVersionText->SetText(VersionText(reply->savedata_ver));
        FailureEnding();
        return;
    }
    if (!received) {
        // The received uid left stored would upload this device's save over the account at
        // the next scene start: put this device's own back instead.
        RestoreRemembered();
        FailureEnding();
        return;
    }
    platform::Handle<SaveDataReception> self(this);
    // The lambda holds its own copy of reply, which keeps the record alive until the backup is
    // answered; only then may Complete empty the store.
    UsedTakeover::Instance().SaveBeforeTakeOver(
        [self, reply](auto) {
            if (self) self->Complete(reply);
        },
        [self] {
            // The store stays this device's own, and so do its account uid and ID.
            if (self) self->RestoreRemembered();
        });
}

void SaveDataReception::Complete(const QM::TakeoverCustom::Reply& reply) {
    const auto received = ReceivedSave(reply);
    if (!received) {
        RestoreRemembered();
        FailureEnding();
        return;
    }
    // Read before DeleteAll, which removes these two keys along with the rest.
    const auto uid = QM::TakeoverCustom::Uid();
    const auto name = QM::TakeoverCustom::Name();
    auto& store = platform::Services::Store();
    // One save for the whole replacement, right after it and before anything else can fail:
    // the file then holds either this device's data or the account's, never an emptied store
    // or a half-written one.
    QM::User::NoteSeenGenerateId(SaveData::GenerateId());
    store.DeleteAll();
    // Written straight to the store, since SetUid and SetName would each flush it while it is
    // still half replaced.
    if (uid) store.SetString(QM::TakeoverCustom::UidKey, *uid);
    if (name) store.SetString(QM::TakeoverCustom::NameKey, *name);
    received->Load();
    QM::User::NoteSeenGenerateId(SaveData::GenerateId());
    QM::UsedUserSaveData::Instance().userSaveData = received;
    if (!store.Save()) platform::Log::Error("SaveDataReception: the received save could not be written");
    platform::Log::Info("SaveDataReception: the account was moved onto this device");
    platform::Handle<SaveDataReception> self(this);
    QM::TakeOverUser::InsertTakeOverUser([self](auto) {
        if (!self) return;
        if (self->loading) self->loading->SetActive(false);
        if (self->completeDialog) self->completeDialog->SetActive(true);
        if (self->failureDialog) self->failureDialog->SetActive(false);
        self->GetGameObject().SetActive(false);
    });
}
