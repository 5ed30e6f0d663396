/*
 * Runs the online lobby screen. Start fills the panels, asks for the online data and lets
 * OnlineReset close the previous room, while Update keeps the life and recovery labels current.
 * Both start buttons first write the static friend mode, password and rule on OnlineManager, then
 * go through StartMatching. Its gates either stop the attempt or lead to ConfirmMatching, which
 * hands over to OnlineManager. Callbacks that may arrive late hold a Handle and do nothing once
 * the lobby is gone.
 */
#include "online/lobby/OnlineSetUpManager.h"

#include <exception>
#include <string>
#include <utility>

#include "app/MainManager.h"
#include "app/TitleManager.h"
#include "app/rackets/RacketSet.h"
#include "data/GameTimeManager.h"
#include "data/Localization.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "data/Utf16Length.h"
#include "match/controller/GameController.h"
#include "online/IOnlineRoom.h"
#include "online/OnlineManager.h"
#include "online/lobby/BattleDataManager.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "online/lobby/NameDialog.h"
#include "platform/Log.h"
#include "platform/StaticState.h"
#include "server/RankingCommunication.h"
#include "server/RateRankingRewardJson.h"

namespace {

// Kept inside a function so that it is constructed at first use, whatever order the static
// initialisers run in.
OnlineSetUpManager::SeasonCheck& CurrentSeasonCheck() {
    static OnlineSetUpManager::SeasonCheck check;
    return check;
}

const bool g_registered = platform::StaticState::Register([] { CurrentSeasonCheck() = nullptr; });

void AskSeasonReward(std::function<void(std::shared_ptr<RateRankingRewardJson>)> success, std::function<void()> failure) {
    if (const OnlineSetUpManager::SeasonCheck& check = CurrentSeasonCheck()) {
        check(std::move(success), std::move(failure));
        return;
    }
    RankingCommunication::RateRewardCheck(std::move(success), std::move(failure));
}

// A handle that yields no object is passed over, so callers need no null check of their own.
void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void OnlineSetUpManager::SetSeasonCheck(SeasonCheck check) { CurrentSeasonCheck() = std::move(check); }

void OnlineSetUpManager::Start() {
    Show(debugObject, GameController::IsDebug);
    if (RacketSet* racket = racketSetting.Get()) racket->RacketDataSet(MstData::RacketMstAt(SaveData::SelectRacketNumber()));
    StartCoroutine(OnlineReset());
    // A history that cannot be set up is only logged. Without the catch, the exception would leave
    // Start before the life label and the online data check.
    try {
        if (BattleDataManager* history = battleDataManager.Get()) history->Initialize();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Error battleDataManager.Initialize: ") + e.what());
    }
    if (GameTimeManager* length = gameTimeManager.Get()) length->GameTimeNodeIns(false);
    if (platform::ui::Label* label = useLifeText.Get()) label->SetText(std::to_string(ServerSave::OnlineLifeUseCount()));
    platform::Handle<OnlineSetUpManager> self(this);
    if (MainManager* root = MainManager::Instance()) {
        // Until this callback sets lifeCheckStart, Update leaves the recovery button alone, so it
        // is not judged on a life count from before the check.
        root->OnlineDataCheck([self] {
            if (OnlineSetUpManager* lobby = self.Get()) {
                lobby->lifeCheckStart = true;
                lobby->LifeButtonUpdate();
            }
        });
    }
    Show(betaIcon, OnlineManager::IsBeta());
}

platform::Coroutine OnlineSetUpManager::OnlineReset() {
    IOnlineRoom* room = nullptr;
    try {
        OnlineManager::FriendReset();
        if (OnlineManager* manager = OnlineManager::Instance()) {
            manager->updateDialog = updateDialog.Get();
            manager->maintenanceDialog = maintenanceDialog.Get();
        }
        room = OnlineManager::Room();
        // Switched off before the shutdown below, so that closing the room on purpose does not
        // lead to a reconnect.
        if (room) room->SetAutoReconnecting(false);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("オンライン初期化失敗: ") + e.what());
        // A failure here ends the whole reset: neither the shutdown nor the return to a stored
        // room is tried.
        co_return;
    }
    if (room) co_await room->Shutdown(0);
    try {
        // A stored room id means there may be a match to go back to. This waits until the old room
        // has shut down.
        if (!SaveData::RoomIdSave().empty())
            if (OnlineManager* manager = OnlineManager::Instance()) manager->InitializeMatching();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("オンライン初期化失敗: ") + e.what());
    }
}

void OnlineSetUpManager::Update() {
    if (lifeCheckStart) LifeButtonUpdate();
    if (platform::ui::Label* label = lifeText.Get())
        label->SetText(std::to_string(SaveData::OnlineLifeCount()) + " / " + std::to_string(ServerSave::OnlineLifeMax()));
    if (platform::ui::Label* label = recoveryTimeText.Get()) {
        const LifeManager* life = LifeManager::Instance();
        const std::string left = life ? life->RecoveryTimeCheck() : std::string();
        // An empty time blanks the whole label, caption included, so no caption is left standing
        // without a time.
        label->SetText(left.empty() ? std::string() : Localization::GetText("10276") + " " + left);
    }
}

void OnlineSetUpManager::LifeButtonUpdate() {
    // With a maximum of 5, the button shows at 4 and hides at 5 or above.
    Show(lifeRecoveryButton, SaveData::OnlineLifeCount() < ServerSave::OnlineLifeMax());
}

void OnlineSetUpManager::GameStartButton() {
    // These are statics that outlive the lobby, so the values of an earlier friend match must be
    // cleared.
    OnlineManager::FriendMode = false;
    OnlineManager::FriendPassword.clear();
    OnlineManager::Rule = RandomRule;
    StartMatching();
}

void OnlineSetUpManager::FriendGameStartButton() {
    platform::ui::InputField* field = friendPasswordInputField.Get();
    const std::string password = field ? field->Text() : std::string();
    platform::ui::Label* error = friendPassErrorText.Get();
    // Three units are refused and four pass. The count is in UTF-16 units, so a character outside
    // the basic plane counts as two. With no input field the password is empty and is refused too.
    if (Utf16Length::Of(password) <= FriendPasswordMinExclusive) {
        if (error) {
            error->SetText(Localization::GetText("231"));
            error->GetGameObject().SetActive(true);
        }
        return;
    }
    if (error) error->GetGameObject().SetActive(false);
    OnlineManager::FriendMode = true;
    OnlineManager::FriendPassword = password;
    const FreeBattleMst& row = MstData::FreeBattleMstAt(SaveData::FrendLastSelectGameTime());
    // Same form as RandomRule, points then games: a row of 5 points and 3 games gives "5_3".
    OnlineManager::Rule = std::to_string(row.pointCount) + "_" + std::to_string(row.gameCount);
    StartMatching();
}

void OnlineSetUpManager::StartMatching() {
    if (SaveData::OnlineMaintenance() == 1 || SaveData::SendHistoryCheck()) {
        Show(maintenanceDialog, true);
        return;
    }
    // Equal versions pass: with the server at 7, a local 7 goes on and a local 6 gets the update
    // dialog.
    if (SaveData::OnlineLocalVersion < SaveData::OnlineServerVersion()) {
        Show(updateDialog, true);
        return;
    }
    const LifeManager* life = LifeManager::Instance();
    // The life count is not judged after a failed server check. With no LifeManager, this gate is
    // passed over.
    if (life && !life->lastServerCheckSuccess) {
        platform::Log::Error("ライフ取得失敗");
        return;
    }
    if (!LifeManager::LifeCheck(ServerSave::OnlineLifeUseCount())) {
        if (LifeRecoveryDialog* dialog = lifeRecoveryDialog.Get()) dialog->Active(true, false);
        return;
    }
    platform::Handle<OnlineSetUpManager> self(this);
    if (SaveData::UserName().empty()) {
        if (NameDialog* dialog = nameDialog.Get()) {
            // Once the name is entered the callback goes straight to ConfirmMatching, so this path
            // does not ask for the season reward.
            dialog->NameDialogActive(
                [self] {
                    if (OnlineSetUpManager* lobby = self.Get()) lobby->ConfirmMatching();
                },
                nullptr);
        }
        return;
    }
    AskSeasonReward(
        [self](std::shared_ptr<RateRankingRewardJson> reply) {
            OnlineSetUpManager* lobby = self.Get();
            if (!lobby) return;
            // Only a season change that also brings diamonds diverts the player to the title. A
            // change with 0 diamonds, or a null reply, goes on to pairing. The reply is handed to
            // TitleManager before the dialog shows, so it is there when the title opens.
            if (reply && reply->season_change == 1 && reply->get_diamond > 0) {
                TitleManager::SetRateRankingRewardJson(std::move(reply));
                Show(lobby->rewardTitleMoveDialog, true);
                return;
            }
            lobby->ConfirmMatching();
        },
        [self] {
            if (OnlineSetUpManager* lobby = self.Get()) Show(lobby->communicationFailureDialog, true);
        });
}

// Expects the friend mode, password and rule to be set already, and repeats none of the gates.
void OnlineSetUpManager::ConfirmMatching() {
    SoundManager::PlaySe(SoundName::Se::SE_OnlineBattle_Button);
    SaveData::SetOnlineContinuousBattleCount(1);
    GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
    if (OnlineManager* manager = OnlineManager::Instance()) {
        manager->FindInternetMatch(false);
    } else {
        platform::Log::Error("OnlineSetUpManager: no online manager in the scene");
    }
}

void OnlineSetUpManager::NameChange() {
    if (NameDialog* dialog = nameDialog.Get()) dialog->NameChange();
}

void OnlineSetUpManager::LifeRecoveryDialogActive() {
    if (LifeRecoveryDialog* dialog = lifeRecoveryDialog.Get()) dialog->Active(false, false);
}

void OnlineSetUpManager::RacketSelectMove() {
    // Set before the scene changes, so that the racket screen can lead back to the lobby.
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::OnlineSetUp;
    SceneChange::FadeInOut(SceneName::RacketSelect);
}

void OnlineSetUpManager::TitleMove() { SceneChange::FadeInOut(SceneName::Title); }
