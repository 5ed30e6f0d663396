#include "server/account/ChackUidReturn.h"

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
        // One wipe per run: a second one would throw away whatever the player did since the
        // first, registered or not; a registration that did not land is tried at the next start.
        if (!UsedTakeover::WipedThisRun()) UsedTakeover::DeleteAll();
    }
}

void ChackUidReturn::SendData() {
    if (!QM::TakeoverCustom::Uid()) return;
    auto& saved = *QM::UsedUserSaveData::Instance().userSaveData;
    saved.Save();
    if (QM::TakeoverCustom::Uid() && QM::TakeoverCustom::Name()) UsedTakeover::Instance().UpdateData(saved.ToJSON());
}
