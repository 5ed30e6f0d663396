// The title's online entry: the availability check after the season reward, the online info it
// brings, the buttons it shows, the beta badge and the life display.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "app/TitleManager.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/OnlineInfoJson.h"
#include "online/room/Room.h"
#include "app/title/ShowObject.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"

using TitleParts::Show;

// Works in three steps: reset the friend and reconnect state, wait for the room's shutdown, then
// ask for the online info. An exception in the first step ends the check before any request; one
// in the last is logged and the buttons stay as they were.
platform::Coroutine TitleManager::OnlineCheck() {
    try {
        OnlineManager::FriendReset();
        Room::Instance()->autoReconnecting = false;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("オンライン初期化失敗: ") + e.what());
        co_return;
    }
    // A named step: the room's shutdown runs to its end before the check goes on.
    platform::Coroutine shutdown = Room::Shutdown(0);
    co_await shutdown;
    try {
        OnlineManager* manager = OnlineManager::Instance();
        if (!manager) throw std::runtime_error("no online manager in the scene");
        // The reply may come after the title is gone, so the callback holds a handle and then does
        // nothing.
        platform::Handle<TitleManager> self(this);
        manager->CheckOnlineHold([self](std::shared_ptr<Redezoriv::OnlineInfoJson> reply) {
            if (TitleManager* t = self.Get()) t->OnlineInfoReceived(std::move(reply));
        });
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("オンライン初期化失敗: ") + e.what());
    }
}

void TitleManager::OnlineInfoReceived(std::shared_ptr<Redezoriv::OnlineInfoJson> reply) {
    const Redezoriv::OnlineInfoDto* first = reply ? reply->FirstRow() : nullptr;
    if (!first) {
        HideOnlineEntries();
        // SetOnlineUI also hides the entries for 2, so a later redraw agrees with what was just
        // hidden.
        ServerSave::SetOnlineButton(2);
        return;
    }
    if (!SaveData::RoomIdSave().empty()) OnlineManager::Initialize();
    ServerSave::SetOnlineButton(first->button);
    ServerSave::SetOnlineInfoType(first->info_type);
    platform::Services::Store().Save();
    // An active value of 1 opens the beta to everyone, 2 only while the debug switch is on; other
    // values, or no beta block, leave it closed.
    const bool beta = reply->beta && (reply->beta->active == 1 || (reply->beta->active == 2 && GameController::IsDebug));
    OnlineManager::SetIsBeta(beta);
    if (beta) OnlineManager::BetaEndDateTime = reply->beta->EndDateTime();
    // The redraw reads back the button, info type, beta flag and end time, so all of them are
    // stored before it.
    SetOnlineUI();
    IsTitleOnlineReceiveSuccess = true;
}

std::string TitleManager::BetaRestText(double seconds) {
    // Zero or less counts as no time left. 100000.7 seconds floors to 100000: one day leaves
    // 13600, which is 3 hours, 46 minutes and 40 seconds, so the text is 1日03:46:40.
    const long long total = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%lld日%02lld:%lld:%02lld", total / 86400, total / 3600 % 24, total / 60 % 60, total % 60);
    return text;
}

void TitleManager::SetOnlineUI() {
    const bool beta = OnlineManager::IsBeta();
    Show(betaIcon, beta);
    Show(helpButton, beta);
    if (beta) platform::Log::Info("β終了まで: " + BetaRestText(OnlineManager::BetaRestTimeSpan()));
    // Info type 1 outside a beta overrides the server's button value: the switch below is not
    // reached.
    if (ServerSave::OnlineInfoType() == 1 && !beta) {
        Show(onlineButton, false);
        Show(helpButton, false);
        Show(betaIcon, false);
        Show(userPageButton, false);
        return;
    }
    switch (ServerSave::OnlineButton()) {
        case 1: {
            Show(userPageButton, true);
            const LifeManager* life = LifeManager::Instance();
            // The battle entry needs more than the server's 1: play must not be barred in the
            // save, and the life manager must exist with its last server check successful. The
            // user page needs neither.
            Show(onlineButton, SaveData::OnlinePlayNg() == 0 && life && life->lastServerCheckSuccess);
            break;
        }
        case 2:
        case 3:
            HideOnlineEntries();
            break;
        default:
            // The server's own meaning: the entry stays as it is.
            break;
    }
}

void TitleManager::BetaCheck() {
    if (!IsTitleOnlineReceiveSuccess || !OnlineManager::IsBeta() || OnlineManager::BetaRestTimeSpan() > 0.0) return;
    // The flag is cleared before the redraw, which reads it. It also makes the guard above return
    // on later calls, so the end is handled once.
    OnlineManager::SetIsBeta(false);
    SetOnlineUI();
    if (GameController::IsDebug) platform::Log::Info("β終了");
}

void TitleManager::LifeCheck() {
    // Once the lives are full lifeMax stops further work until something clears it; in debug mode
    // the display is refreshed on every call.
    if (lifeMax && !GameController::IsDebug) return;
    if (platform::ui::Label* l = lifeText.Get()) l->SetText(std::to_string(SaveData::OnlineLifeCount()));
    if (SaveData::OnlineLifeCount() < ServerSave::OnlineLifeMax()) {
        // lifeTimeCount marks a countdown already on show, so the objects are switched on once
        // while the text is renewed on each call.
        if (!lifeTimeCount) {
            if (platform::ui::Label* l = lifeTimeText.Get()) l->GetGameObject().SetActive(true);
            Show(lifeRecoveryButton, true);
            lifeTimeCount = true;
        }
        const LifeManager* life = LifeManager::Instance();
        if (platform::ui::Label* l = lifeTimeText.Get(); l && life) l->SetText(life->RecoveryTimeCheck());
        return;
    }
    if (platform::ui::Label* l = lifeTimeText.Get()) l->GetGameObject().SetActive(false);
    Show(lifeRecoveryButton, false);
    lifeTimeCount = false;
    lifeMax = true;
}
