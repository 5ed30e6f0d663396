/*
 * Fills the goal list by copying one template row per entry of the master table, then keeps those
 * rows current. Initialize makes all the copies first and binds them to table rows afterwards. A
 * claim made in a row comes back through RewardCheck, which redraws the list and opens the reward
 * dialog. Update passes each frame on to the rows that are shown, so they can switch their content
 * by position.
 */
#include "app/achievement/AchievementManager.h"

#include "app/MainManager.h"
#include "data/DialogOpenClose.h"
#include "data/MstData.h"
#include "data/SceneChange.h"
#include "match/controller/GameController.h"
#include "platform/Log.h"
#include "platform/Transform.h"

void AchievementManager::Initialize() {
    if (platform::GameObject* debug = debugParent.Get()) debug->SetActive(GameController::IsDebug);
    AchievementNode* original = achievementNodeOriginal.Get();
    if (!original) {
        platform::Log::Error("AchievementManager: the screen has no template row");
        return;
    }
    platform::GameObject& templateObject = original->GetGameObject();
    platform::Transform* parent = templateObject.GetTransform().Parent();
    // The template is switched on while it is copied, so that copies of it start active, and is
    // hidden again after the loop. It never enters achievementNodes, so later redraws leave it
    // hidden.
    templateObject.SetActive(true);
    achievementNodes.clear();
    const int rows = static_cast<int>(MstData::AchievementMsts().size());
    for (int i = 0; i < rows; ++i) {
        platform::GameObject* copy = achievementNodePrefab ? achievementNodePrefab->Instantiate(parent)
                                                           : platform::Object::Instantiate(&templateObject, parent);
        if (!copy) continue;
        copy->SetName("AchievementNode" + std::to_string(MstData::AchievementMsts()[static_cast<std::size_t>(i)].id));
        copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        auto* node = copy->GetComponent<AchievementNode>();
        if (!node) continue;
        // The row needs this link to report a claim; without it the reward would be paid but no
        // dialog or redraw would follow.
        node->achievementManager = this;
        achievementNodes.emplace_back(node);
    }
    templateObject.SetActive(false);
    // Binding waits until every copy exists because it also reorders siblings: claimed rows go to
    // the end and reached ones to the front. With row 0 claimed, row 1 reached and row 2 in
    // progress, the rows end up as 1, 2, 0.
    for (std::size_t i = 0; i < achievementNodes.size(); ++i) {
        if (AchievementNode* node = achievementNodes[i].Get()) node->AchieveNodeSet(static_cast<int>(i));
    }
}

void AchievementManager::RewardCheck(const std::string& rewardSprite, bool volumeActive, int volume) {
    if (auto* icon = rewardIcon.Get()) icon->SetSprite(rewardSprite);
    if (auto* label = rewardVolume.Get()) {
        label->GetGameObject().SetActive(volumeActive);
        label->SetText(std::to_string(volume));
    }
    // Redrawing all rows, not just the claimed one, matters because a claim can reveal the next
    // goal of the same measure.
    AchieveStateUpdate();
    if (platform::GameObject* dialog = rewardReceivedDialog.Get()) {
        if (auto* motion = dialog->GetComponent<DialogOpenClose>()) {
            motion->Open();
        } else {
            dialog->SetActive(true);
        }
    }
}

void AchievementManager::AchieveStateUpdate() {
    for (const auto& handle : achievementNodes) {
        AchievementNode* node = handle.Get();
        if (!node || !node->GetAchievementMst()) continue;
        // The row number is looked up again from the goal's id, so it does not depend on the
        // node's place in the list or among its siblings.
        node->AchieveNodeSet(MstData::AchievementMstNumberFromId(node->GetAchievementMst()->id));
    }
}

void AchievementManager::BackMove() {
    const MainManager* root = MainManager::Instance();
    // Without a running root there is no recorded previous scene, so the way back leads to the
    // title.
    SceneChange::FadeInOut(root ? root->backSceneName : SceneName::Title);
}

void AchievementManager::Update() {
    for (const auto& handle : achievementNodes) {
        AchievementNode* node = handle.Get();
        if (node && node->CheckOn()) node->NodeUpdate();
    }
}
