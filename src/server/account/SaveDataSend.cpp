/*
 * Gates and performs the registration of this device's save. InputChack combines the results of
 * both inputs and uncovers the send button; SaveDataSendButton takes the ID from input 0 and the
 * password from input 1 and uploads them with the save text.
 */
#include "server/account/SaveDataSend.h"

#include "data/SaveData.h"
#include "server/account/SaveDataDialogManager.h"
#include "server/account/SaveDataInputChack.h"
#include "server/account/UsedTakeover.h"
#include "server/account/UserSaveData.h"

void SaveDataSend::InputChack() {
    ok = true;
    // A missing input counts as failed, and one failure keeps ok false for the rest of the loop.
    for (const auto& input : inputChacks) ok = ok && input && input->GetOK();
    if (sendCover) sendCover->SetActive(!ok);
}

void SaveDataSend::SaveDataSendButton() {
    const auto text = [](const platform::Handle<SaveDataInputChack>& input) {
        return input && input->inputField ? input->inputField->Text() : std::string();
    };
    const std::string name = text(inputChacks[0]);
    QM::TakeoverCustom::SetName(name);
    auto& saved = *QM::UsedUserSaveData::Instance().userSaveData;
    // Save comes before ToJSON, so the uploaded text reflects the object as Save leaves it.
    saved.Save();
    platform::Handle<SaveDataSend> self(this);
    UsedTakeover::Instance().InsertData(SaveData::GenerateId(), name, text(inputChacks[1]), saved.ToJSON(),
                                        [self](QM::TakeoverCustom::Reply) {
                                            if (!self) return;
                                            if (self->menuEntry) self->menuEntry->ChangeText();
                                            if (self->completeDialog) self->completeDialog->SetActive(true);
                                            if (self->failureDialog) self->failureDialog->SetActive(false);
                                            self->GetGameObject().SetActive(false);
                                        });
}
