// The title's debug panel: shown only while the debug switch is on (never in the shipped game).
#include <algorithm>
#include <string>

#include "app/LoginBonusManager.h"
#include "app/MainManager.h"
#include "app/TitleManager.h"
#include "app/title/BonusModeManager.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "online/lobby/LifeManager.h"
#include "app/title/ShowObject.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "services/AdReward.h"

using TitleParts::Show;

namespace {

// Writes the store out at once; the resets below that end with it do not wait for a later save.
void Flush() { platform::Services::Store().Save(); }

}  // namespace

void TitleManager::ShowExp() {
    if (platform::ui::Label* l = nowExp.Get()) l->SetText(std::to_string(SaveData::BattleBoardPlayerExp()));
}

// With the switch off the panel is hidden and nothing else is prepared. With it on, the inner part
// takes the state held in DebugInnerActive.
void TitleManager::DebugInitizlie() {
    Show(debugParent, GameController::IsDebug);
    if (!GameController::IsDebug) return;
    Show(debugInner, DebugInnerActive);
    ShowExp();
}

void TitleManager::CoinAdd() {
    if (MainManager::Instance()) SaveData::CoinAdd(addCoin);
}

void TitleManager::DiamondAdd() {
    if (MainManager::Instance()) SaveData::DiamondAdd(addDiamod);
}

void TitleManager::CoinReset() { SaveData::SetCoin(0); }

void TitleManager::DiamondReset() { SaveData::SetDiamond(0); }

// The player's id outlives the wipe: it is read before DeleteAll empties the store and written
// back afterwards. Racket 1 is put back at level 1, since AllRacketOpen and AllRacketReset treat
// level 0 as not owned.
void TitleManager::GameReset() {
    const std::string id = SaveData::GenerateId();
    if (MainManager* main = MainManager::Instance()) main->PlayTimeReset();
    platform::Services::Store().DeleteAll();
    SaveData::SetGenerateId(id);
    SaveData::SetRacketLevel(1, 1);
    Flush();
}

void TitleManager::DebugActiveChange() {
    DebugInnerActive = !DebugInnerActive;
    Show(debugInner, DebugInnerActive);
}

void TitleManager::DebugModeChange() {
    GameController::IsDebug = !GameController::IsDebug;
    // DebugInnerActive itself is left alone, so switching debug off hides the inner part and
    // switching it on again brings back the state it had.
    Show(debugInner, GameController::IsDebug && DebugInnerActive);
    Show(debugActiveChangeButton, GameController::IsDebug);
}

void TitleManager::AllRacketOpen() {
    const int count = static_cast<int>(MstData::RacketMsts().size());
    for (int id = 1; id <= count; ++id) {
        // Ids are taken to run from 1 to the number of master rows. Only a zero is raised, so a
        // racket at level 5 keeps it; level and skill are tested apart.
        if (SaveData::GetRacketLevel(id) == 0) SaveData::SetRacketLevel(id, 1);
        if (SaveData::GetRacketSkillLevel(id) == 0) SaveData::SetRacketSkillLevel(id, 1);
    }
}

void TitleManager::AllRacketReset() {
    const int count = static_cast<int>(MstData::RacketMsts().size());
    for (int id = 1; id <= count; ++id) {
        if (SaveData::GetRacketLevel(id) == 0) continue;
        SaveData::SetRacketLevel(id, 0);
        SaveData::SetRacketSkillLevel(id, 0);
    }
    // The loop has zeroed racket 1 as well, so it is given back here.
    SaveData::SetRacketLevel(1, 1);
    SaveData::SetSelectRacketNumber(0);
    Flush();
}

void TitleManager::UserLevelUp() {
    const std::vector<int>& need = MstData::BattleBoardNeedExp();
    const int level = SaveData::BattleBoardPlayerLevel();
    if (level < static_cast<int>(need.size())) {
        // The table is indexed from 0 and levels from 1: going from level 3 to 4 stores need[3],
        // so level N starts at need[N - 1]. The test above stops the climb at level need.size().
        SaveData::SetBattleBoardPlayerExp(need[static_cast<std::size_t>(level)]);
        SaveData::SetBattleBoardPlayerLevel(level + 1);
    }
    ShowExp();
}

void TitleManager::UserLevelDown() {
    const std::vector<int>& need = MstData::BattleBoardNeedExp();
    const int level = SaveData::BattleBoardPlayerLevel();
    if (level >= 2 && level - 2 < static_cast<int>(need.size())) {
        SaveData::SetBattleBoardPlayerLevel(level - 1);
        // From level 4 this gives level 3 and need[2], the same exp UserLevelUp stores on arriving
        // there. Level 1 is the floor.
        SaveData::SetBattleBoardPlayerExp(need[static_cast<std::size_t>(level - 2)]);
    }
    ShowExp();
}

void TitleManager::UserExpUp() {
    const std::vector<int>& need = MstData::BattleBoardNeedExp();
    const int cap = need.empty() ? 0 : need.back();
    // Exp stops at the table's last value: if that is 9000, 8500 becomes 9000, not 10500. An empty
    // table gives 0. The level is not touched.
    SaveData::SetBattleBoardPlayerExp(std::min(SaveData::BattleBoardPlayerExp() + 2000, cap));
    ShowExp();
}

void TitleManager::OnlineBattleDataReset() {
    for (int slot = 0; slot < SaveData::MaxBattleData; ++slot) SaveData::SetOnlineBattleData(slot, "");
}

void TitleManager::DebugOnlineLifeRecovery() {
    SaveData::SetOnlineLifeCount(SaveData::OnlineLifeCount() + 100);
    SaveData::SetOnlineLifeCounter(0.0f);
}

void TitleManager::DebugUseLife() {
    if (LifeManager* life = LifeManager::Instance()) life->UseLife(ServerSave::OnlineLifeUseCount());
    // Outside debug mode LifeCheck returns early while lifeMax is set; clearing it lets the count
    // and countdown be drawn again after the spend.
    lifeMax = false;
}

void TitleManager::DebugAdReward() {
    if (AdReward* reward = AdReward::Instance())
        reward->RewardStart([] { platform::Log::Info("Reward: 呼び出しテスト終了"); }, {}, {});
}

void TitleManager::DebugResetNewsButton() {
    SaveData::SetLastShowNewsNum(0);
    Flush();
}

void TitleManager::DebugBonusTimeReset() {
    if (BonusModeManager* gate = bonusModeManager.Get()) gate->BonusTimeReset();
}

void TitleManager::DebugLogin() {
    if (LoginBonusManager* bonus = loginBonusManager.Get()) bonus->DebugLogin();
}
