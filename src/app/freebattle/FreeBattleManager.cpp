/*
 * Runs the free-battle screen. Initialize settles the group size and the chosen row, then builds
 * the group entries, the match-length options and the opponent buttons. Two numbers drive the
 * display: selectCpuNumber, a row of the CPU table, and cpuGroupNumber, the page of rows on show.
 * Presses come back through LevelGroupSelect and CpuSelect, which refresh the existing buttons
 * instead of making new ones. BattleStart hands the choice to the match through the saved data.
 */
#include "app/freebattle/FreeBattleManager.h"

#include "app/MainManager.h"
#include "app/TitleManager.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SoundManager.h"
#include "data/StoredValue.h"
#include "match/controller/GameController.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

void FreeBattleManager::Start() {
    if (TitleManager::ScreenFix) platform::Screen::SetResolution(TitleManager::ScreenWidth, TitleManager::ScreenHeight, true);
    Initialize();
}

int FreeBattleManager::StoredCpuNumber() {
    const int stored = SaveData::FreeLastSelectNumber();
    const int rows = static_cast<int>(MstData::CpuMsts().size());
    // With 60 rows, 0 to 59 pass and 60 falls back to 0. The saved number is not changed here. An
    // empty table also gives 0, which then names no row.
    if (stored >= 0 && stored < rows) return stored;
    platform::Log::Error("FreeBattleManager: the stored opponent " + std::to_string(stored) +
                         " is not in the CPU table; the first one is chosen");
    return 0;
}

void FreeBattleManager::Initialize() {
    SoundManager::PlayBgm(SoundName::Bgm::BGM_FreeSelect);
    // PerGroup has the same fallback for calls made without Initialize; here the field itself is
    // corrected, so it agrees with the size in use.
    if (nodeMaxCount <= 0) {
        platform::Log::Error("FreeBattleManager: " + std::to_string(nodeMaxCount) + " opponents per group; using " +
                             std::to_string(DefaultNodeMaxCount));
        nodeMaxCount = DefaultNodeMaxCount;
    }
    selectCpuNumber = StoredCpuNumber();
    if (platform::GameObject* debug = debugParent.Get()) debug->SetActive(GameController::IsDebug);
    // Has to come before EnemySelectIns, because it sets cpuGroupNumber, from which the buttons
    // pick their rows. On a first run selectNodes is still empty, so the LevelGroupSelect it
    // triggers changes just the label and the frames.
    EnemyGroupLevelIns();
    if (GameTimeManager* chooser = gameTimeManager.Get()) {
        chooser->GameTimeNodeIns(true);
        selectGameTime = chooser->selectGameTime;
        // Named by their row, so a visit can tell the options apart.
        for (std::size_t i = 0; i < chooser->gameTimeNodes.size(); ++i) {
            if (FreeGameTimeNode* option = chooser->gameTimeNodes[i].Get()) option->GetGameObject().SetName("GameTimeNode" + std::to_string(i));
        }
    }
    EnemySelectIns();
    if (auto* label = allMedalText.Get()) label->SetText(std::to_string(SaveData::AllMedalCount()));
    if (RacketSet* panel = racketSet.Get()) panel->ShowEquipped();
}

std::string FreeBattleManager::GroupLabel(int group, int perGroup) {
    // Group 1 of 25 gives 1 * 25 + 1 = 26 and 25 * 2 = 50.
    return "Lv." + std::to_string(group * perGroup + 1) + "～Lv." + std::to_string(perGroup * (group + 1));
}

void FreeBattleManager::EnemyGroupLevelIns() {
    const int per = PerGroup();
    const int n = static_cast<int>(MstData::CpuMsts().size());
    // Rounds up so that leftover rows get a group: 60 rows by 25 give 2 full groups and 1 more, 3
    // in all.
    const int groups = n / per + (n % per != 0 ? 1 : 0);
    FreeLevelGroupNode* original = groupNodeOriginal.Get();
    if (!original) {
        platform::Log::Error("FreeBattleManager: the screen has no template group entry");
        return;
    }
    platform::GameObject& templateObject = original->GetGameObject();
    platform::Transform* parent = templateObject.GetTransform().Parent();
    // On only while copies are made; it is hidden after the loop so that it does not show as an
    // extra entry.
    templateObject.SetActive(true);
    groupNodes.clear();
    for (int g = 0; g < groups; ++g) {
        platform::GameObject* copy = groupNodePrefab ? groupNodePrefab->Instantiate(parent)
                                                     : platform::Object::Instantiate(&templateObject, parent);
        if (!copy) continue;
        copy->SetName("LevelGroup" + std::to_string(g));
        copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        auto* node = copy->GetComponent<FreeLevelGroupNode>();
        if (!node) continue;
        node->freeBattleManager = this;
        node->groupNumber = g;
        if (auto* label = node->levelText.Get()) label->SetText(GroupLabel(g, per));
        groupNodes.emplace_back(node);
    }
    templateObject.SetActive(false);
    // Opens the group that holds the chosen row: row 30 by 25 is group 1. The range check covers
    // an empty table, which has no groups.
    cpuGroupNumber = selectCpuNumber / per;
    if (cpuGroupNumber >= 0 && cpuGroupNumber < static_cast<int>(groupNodes.size())) {
        if (FreeLevelGroupNode* node = groupNodes[static_cast<std::size_t>(cpuGroupNumber)].Get()) node->GroupSelect();
    }
}

void FreeBattleManager::EnemySelectIns() {
    FreeEnemySelectNode* original = selectNodeOriginal.Get();
    if (!original) {
        platform::Log::Error("FreeBattleManager: the screen has no template opponent button");
        return;
    }
    platform::GameObject& templateObject = original->GetGameObject();
    platform::Transform* parent = templateObject.GetTransform().Parent();
    templateObject.SetActive(true);
    selectNodes.clear();
    // A full group's worth of buttons is made whatever the table holds; changing groups refills
    // them and hides those without a row.
    for (int k = 0; k < PerGroup(); ++k) {
        platform::GameObject* copy = selectNodePrefab ? selectNodePrefab->Instantiate(parent)
                                                      : platform::Object::Instantiate(&templateObject, parent);
        if (!copy) continue;
        copy->SetName("EnemyNode" + std::to_string(k));
        copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        auto* node = copy->GetComponent<FreeEnemySelectNode>();
        if (!node) continue;
        node->freeBattleManager = this;
        selectNodes.emplace_back(node);
        EnemyNodeUpdate(*node, k);
    }
    templateObject.SetActive(false);
}

void FreeBattleManager::EnemyNodeUpdate(FreeEnemySelectNode& node, int k) {
    const auto& rows = MstData::CpuMsts();
    // Button 5 in group 1 of 25 shows row 5 + 25 * 1 = 30. The product is taken in long long so
    // that it cannot overflow an int.
    const long long index = static_cast<long long>(k) + static_cast<long long>(PerGroup()) * cpuGroupNumber;
    if (index >= 0 && index < static_cast<long long>(rows.size())) {
        node.NodeSet(rows[static_cast<std::size_t>(index)], k, selectCpuNumber);
        node.GetGameObject().SetActive(true);
    } else {
        node.GetGameObject().SetActive(false);
    }
}

void FreeBattleManager::CpuSelect(int cpuNumber) {
    if (cpuNumber < 0 || cpuNumber >= static_cast<int>(MstData::CpuMsts().size())) {
        platform::Log::Error("FreeBattleManager: opponent " + std::to_string(cpuNumber) + " is not in the CPU table");
        return;
    }
    selectCpuNumber = cpuNumber;
    // Saved at once, so Initialize finds the choice on the next visit even if no match was
    // started.
    SaveData::SetFreeLastSelectNumber(cpuNumber);
    for (const auto& handle : selectNodes) {
        if (FreeEnemySelectNode* node = handle.Get()) node->SelectCheck(selectCpuNumber);
    }
}

void FreeBattleManager::LevelGroupSelect(int groupNumber, const std::string& label) {
    // Set before the loop, since EnemyNodeUpdate reads it. The chosen opponent stays as it is:
    // another group just shows other rows, and the mark is seen again when its group is reopened.
    cpuGroupNumber = groupNumber;
    if (auto* text = levelText.Get()) text->SetText(label);
    for (std::size_t k = 0; k < selectNodes.size(); ++k) {
        if (FreeEnemySelectNode* node = selectNodes[k].Get()) EnemyNodeUpdate(*node, static_cast<int>(k));
    }
    for (const auto& handle : groupNodes) {
        FreeLevelGroupNode* node = handle.Get();
        if (!node) continue;
        if (platform::GameObject* frame = node->selectFrame.Get()) frame->SetActive(node->groupNumber == groupNumber);
    }
}

void FreeBattleManager::GameSettingHierarchySet(platform::GameObject* object) {
    // Index 1 is the second place among the parent's children; without a parent there is no order
    // to change.
    if (object && object->GetTransform().Parent()) object->GetTransform().SetSiblingIndex(1);
}

void FreeBattleManager::BattleStart() {
    // The match reads the opponent from the store: one it could not find plays the first row,
    // which is what this screen showed as chosen.
    if (SaveData::FreeLastSelectNumber() != selectCpuNumber) SaveData::SetFreeLastSelectNumber(selectCpuNumber);
    // Static, so it outlasts this screen; set before the change to the Game scene is asked for.
    GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
    stored_value::Raise(SaveData::FreeBattleCount, SaveData::SetFreeBattleCount);
    stored_value::Raise(SaveData::BattleAllCount, SaveData::SetBattleAllCount);
    stored_value::Raise(SaveData::DailyFreeBattleCount, SaveData::SetDailyFreeBattleCount);
    SceneChange::FadeInOut(SceneName::Game);
}

void FreeBattleManager::RacketSelectMove() {
    // Recorded before the change is requested. With no MainManager the move still happens, but no
    // way back is noted.
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::FreeBattle;
    SceneChange::FadeInOut(SceneName::RacketSelect);
}

void FreeBattleManager::AchieveMove() {
    if (MainManager* root = MainManager::Instance()) root->backSceneName = SceneName::FreeBattle;
    SceneChange::FadeInOut(SceneName::Achievement);
}
