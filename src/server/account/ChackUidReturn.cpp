#include "server/account/ChackUidReturn.h"

#include "data/SaveData.h"
#include "platform/Log.h"
#include "server/account/UsedTakeover.h"
#include "server/account/UserSaveData.h"

void ChackUidReturn::CheckUID() {
    using State = UsedTakeover::UidState;
    if (QM::TakeoverCustom::Uid()) {
        UsedTakeover::Instance().LoadData([](QM::TakeoverCustom::Reply) {
            if (UsedTakeover::State() == State::UidMismatch) {
                UsedTakeover::SetState(State::None);
                return;
            }
            SendData();
        });
        return;
    }
    if (UsedTakeover::State() == State::UidMismatch) {
        UsedTakeover::SetState(State::None);
        platform::Log::Info("ChackUidREturnで戻る");
        // Wiping again only helps when the first wipe's registration did not land; with a new
        // player registered, another wipe would throw that player away.
        if (SaveData::GenerateId().empty()) UsedTakeover::DeleteAll();
    }
}

void ChackUidReturn::SendData() {
    if (!QM::TakeoverCustom::Uid()) return;
    auto& saved = *QM::UsedUserSaveData::Instance().userSaveData;
    saved.Save();
    if (QM::TakeoverCustom::Uid() && QM::TakeoverCustom::Name()) UsedTakeover::Instance().UpdateData(saved.ToJSON());
}
